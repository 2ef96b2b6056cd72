#pragma once

#include "faces/core/clock_face.h"
#include "settings/background_preset.h"

#include <QPointF>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace kit {
class Layer;
class ShapeLayer;
class TextLayer;
} // namespace kit

// The analog face "bauhaus": an hour hand, a minute hand and a centre dot over 60 graduation ticks that
// show the running second in place of a seconds hand. The tick at the current second is longer and
// brighter, its neighbours up to four seconds away are lengthened with a raised-cosine falloff (wrapping
// across 0), and each change of the emphasis animates; the hands jump. Twelve numerals in "Futura-Medium"
// complete the dial when that font exists.
//
// Drawn by its layer tree, in y-up space: a fraction f of a turn clockwise from 12 o'clock is the angle
// π/2 − 2π·f. Main thread only.
class DessauFace final : public ClockFace
{
public:
    static QString faceId();
    static constexpr int tickCount = 60;
    static constexpr int tickSpread = 4;
    static constexpr qreal tickOuterFraction = 0.96;
    static constexpr qreal tickInnerRest = 0.93;
    static constexpr qreal tickInnerActive = 0.88;
    static constexpr qreal tickRestAlpha = 0.25;
    static constexpr qreal tickActiveAlpha = 0.9;
    static constexpr double tickAnimationDuration = 0.45;

    // The inner end of tick `tick` (as a fraction of the dial radius) while `second` is emphasised.
    static qreal tickInner(int tick, int second);

    // `numeralFontName` is the PostScript name the numerals are set in; without such a font the dial has
    // no numerals.
    explicit DessauFace(const QString &numeralFontName = QStringLiteral("Futura-Medium"));
    ~DessauFace() override;

    QString id() const override;
    QString name() const override;
    FaceCategory category() const override;
    QString tagline() const override;
    BackgroundPreset preferredPreviewBackground() const { return BackgroundPreset::black; }
    QStringList galleryBadges() const;

    std::shared_ptr<kit::Layer> makeLayer(QSizeF size) override;
    void update(const QDateTime &date) override;

    // The second whose emphasis is drawn; -1 when none is.
    int lastSecond() const { return m_lastSecond; }

private:
    void buildTicks(kit::Layer &root);
    void buildNumerals(kit::Layer &root);
    void applyTime(const QDateTime &date, bool animate, bool showsSeconds, bool force);
    bool refreshColors();
    void animateTicks(int second, bool secondsHidden, bool animate, bool force);
    void applyShadows(bool enabled);

    QString m_numeralFontName;
    QString m_tagline;
    QStringList m_badges;

    std::shared_ptr<kit::Layer> m_rootLayer;
    std::shared_ptr<kit::ShapeLayer> m_hourHand;
    std::shared_ptr<kit::ShapeLayer> m_minuteHand;
    std::shared_ptr<kit::Layer> m_centerDot;
    std::vector<std::shared_ptr<kit::ShapeLayer>> m_tickLayers;
    std::vector<std::shared_ptr<kit::TextLayer>> m_numeralLayers;
    std::vector<qreal> m_tickAngles;
    QPointF m_center;
    qreal m_hourLength = 0;
    qreal m_minuteLength = 0;
    qreal m_dialRadius = 0;
    qreal m_tickRestWidth = 0;
    qreal m_tickActiveWidth = 0;
    int m_lastSecond = -1;
    std::optional<bool> m_lastTransparent;
    std::optional<bool> m_lastShowsSeconds;
    std::optional<QString> m_lastForegroundHex;
};
