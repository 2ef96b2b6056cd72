#pragma once

#include "faces/core/clock_face.h"
#include "settings/background_preset.h"

#include <QPointF>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace kit {
class Layer;
class ShapeLayer;
} // namespace kit

// The analog face "minimal-analog": hour, minute and second hands and a centre dot, with no dial, ticks
// or numerals. Every tick moves each hand with a short, fast-settling "path" animation, also when the
// desktop asks to reduce motion: the motion is the face's character and lasts a quarter of a second.
//
// Drawn by its layer tree, in y-up space: a fraction f of a turn clockwise from 12 o'clock is the angle
// π/2 − 2π·f. Colours and shadows are restyled only when the foreground colour or the transparency
// changes. Main thread only.
class PuraFace final : public ClockFace
{
public:
    static QString faceId();

    PuraFace();
    ~PuraFace() override;

    QString id() const override;
    QString name() const override;
    FaceCategory category() const override;
    QString tagline() const override;
    BackgroundPreset preferredPreviewBackground() const { return BackgroundPreset::charcoal; }
    QStringList galleryBadges() const;

    std::shared_ptr<kit::Layer> makeLayer(QSizeF size) override;
    void update(const QDateTime &date) override;

private:
    // Points the hands at `date`; animated with the face's curve, else set at once.
    void animateHands(const QDateTime &date, bool animate, bool showsSeconds);
    // Recolours hands and dot when the foreground colour changed; whether it did.
    bool refreshColors();
    void applyShadows(bool enabled);
    void setHandPath(kit::ShapeLayer &hand, qreal length, qreal fraction, bool animate, double duration);

    QString m_tagline;
    QStringList m_badges;

    std::shared_ptr<kit::Layer> m_rootLayer;
    std::shared_ptr<kit::ShapeLayer> m_hourHand;
    std::shared_ptr<kit::ShapeLayer> m_minuteHand;
    std::shared_ptr<kit::ShapeLayer> m_secondHand;
    std::shared_ptr<kit::Layer> m_centerDot;
    QPointF m_center;
    qreal m_hourLength = 0;
    qreal m_minuteLength = 0;
    qreal m_secondLength = 0;
    std::optional<bool> m_lastTransparent;
    std::optional<bool> m_lastShowsSeconds;
    std::optional<QString> m_lastForegroundHex;
};
