#pragma once

#include "faces/core/clock_face.h"
#include "settings/background_preset.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class ClockFaceRollingDigitGroup;

namespace kit {
class Layer;
class TextLayer;
} // namespace kit

// The face "type-blocks": hours, minutes and (when shown) small seconds in bold monospaced digits that
// roll like the wheels of a mechanical counter, with a colon between hours and minutes that fades to
// 0.22 on odd seconds while seconds are shown.
//
// Layer tree, in y-up layer space: root > hour group, colon text layer, minute group, seconds group
// (ClockFaceRollingDigitGroup containers). The block is centred when the tree is built, with the seconds
// group counted only when seconds are shown then; later toggles show or hide the seconds in place. A
// build forgets the last values, so its first update sets the digits without rolling. Main thread only.
class FoundryFace final : public ClockFace
{
public:
    static constexpr qreal colonAlpha = 0.8;
    static constexpr qreal dimmedColonAlpha = 0.22;
    static constexpr qreal builtColonOpacity = 0.3;
    static constexpr qreal secondsAlpha = 0.55;
    static constexpr double colonFadeDuration = 0.25;

    static QString faceId();
    // The key under which the colon's fade is added.
    static QString colonAnimationKey();

    FoundryFace();
    ~FoundryFace() override;

    QString id() const override;
    QString name() const override;
    FaceCategory category() const override;
    QString tagline() const override;
    BackgroundPreset preferredPreviewBackground() const { return BackgroundPreset::charcoal; }
    QStringList galleryBadges() const;

    // A fresh tree for `size` points; the previous one leaves its superlayer.
    std::shared_ptr<kit::Layer> makeLayer(QSizeF size) override;
    // Rolls the digits to `date` and sets the colon; before makeLayer it does nothing.
    void update(const QDateTime &date) override;

    // The groups and the colon of the last build; null before one.
    const ClockFaceRollingDigitGroup *hourGroup() const { return m_hourGroup.get(); }
    const ClockFaceRollingDigitGroup *minuteGroup() const { return m_minuteGroup.get(); }
    const ClockFaceRollingDigitGroup *secondGroup() const { return m_secondGroup.get(); }
    const kit::TextLayer *colonLayer() const { return m_colonLayer.get(); }

private:
    void applyShadows(bool transparent);
    // Fades the colon from what is on screen to `target`; at once under Reduce Motion.
    void animateColon(qreal target, bool reduceMotion);

    QString m_tagline;
    QStringList m_badges;

    std::shared_ptr<kit::Layer> m_rootLayer;
    std::unique_ptr<ClockFaceRollingDigitGroup> m_hourGroup;
    std::unique_ptr<ClockFaceRollingDigitGroup> m_minuteGroup;
    std::unique_ptr<ClockFaceRollingDigitGroup> m_secondGroup;
    std::shared_ptr<kit::TextLayer> m_colonLayer;
    std::optional<int> m_lastHour;
    std::optional<int> m_lastMinute;
    std::optional<int> m_lastSecond;
    std::optional<bool> m_lastTransparent;
    std::optional<QString> m_lastForegroundHex;
};
