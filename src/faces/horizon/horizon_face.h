#pragma once

#include "faces/core/clock_face.h"
#include "settings/background_preset.h"

#include <QPainterPath>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class HorizonState;
class HorizonTextOverlay;

namespace kit {
class GradientLayer;
class ShapeLayer;
} // namespace kit

// The face "linear-sweep": a thin ring around the middle of the canvas on which a dot steps once a
// second, pulling behind it a hand that fades in from the centre, while a brighter arc grows clockwise
// from 12 o'clock up to the dot; inside the ring the time and the date slot (HorizonTextOverlay).
//
// makeView builds a container view whose layer holds, bottom to top, "horizon-track",
// "horizon-arc-progress", "horizon-sweep-gradient" (masked by the line "horizon-sweep-mask") and
// "horizon-sweep-dot", in y-up layer space, with the overlay as the top subview. update() publishes the
// date to the overlay and moves the ring once per time key: each second with seconds shown (a 0.25 s
// ease-out step from what is on screen, at once under Reduce Motion or on the first drawing update),
// each minute without, when the dot and hand are hidden and the arc is a full circle, so a tick within
// the minute touches no layer. Colours are set only when the foreground colour changes, shadows only
// when it or the transparency does. The face's display is taken from the render context by the first
// makeView or makeLayer and kept. Main thread only.
class HorizonFace final : public ClockFace
{
public:
    static constexpr double stepDuration = 0.25;

    static QString faceId();
    // The ring's radius on a canvas of `size`: 0.3 × its smaller side (points).
    static qreal ringRadius(QSizeF size);
    // The fraction of the ring the arc covers at `date`: second / 60 with seconds shown, else 1.
    static qreal progress(const QDateTime &date, bool showsSeconds);
    // The tip of the hand at progress `p` on a ring around `center`, in y-up space.
    static QPointF tip(QPointF center, qreal radius, qreal p);

    HorizonFace();
    ~HorizonFace() override;

    QString id() const override;
    QString name() const override;
    FaceCategory category() const override;
    QString tagline() const override;
    BackgroundPreset preferredPreviewBackground() const { return BackgroundPreset::black; }
    QStringList galleryBadges() const;

    std::shared_ptr<kit::Layer> makeLayer(QSizeF size) override;
    std::unique_ptr<kit::View> makeView(QSizeF size) override;
    void update(const QDateTime &date) override;
    void setActive(bool active) override;
    QImage snapshotImage(qreal width, qreal height, qreal scale) override;
    QList<ComplicationSlot> complicationSlots(QSizeF size) const override;

    const std::shared_ptr<HorizonState> &state() const { return m_state; }
    std::optional<QString> displayId() const { return m_displayId; }
    // The layers of the last makeView; none before.
    const std::shared_ptr<kit::ShapeLayer> &track() const { return m_track; }
    const std::shared_ptr<kit::ShapeLayer> &arcProgress() const { return m_arcProgress; }
    const std::shared_ptr<kit::GradientLayer> &sweepGradient() const { return m_sweepGradient; }
    const std::shared_ptr<kit::ShapeLayer> &sweepMask() const { return m_sweepMask; }
    const std::shared_ptr<kit::ShapeLayer> &sweepDot() const { return m_sweepDot; }
    qreal radius() const { return m_radius; }
    QPointF center() const { return m_center; }
    // The time key of the last update that drew: seconds since 1970 with seconds shown, else minutes.
    std::optional<qint64> lastUpdateKey() const { return m_lastUpdateKey; }

private:
    void refreshColors();
    static void setShapePath(kit::ShapeLayer *layer, const QPainterPath &path, bool animated, double duration);

    QString m_tagline;
    QStringList m_badges;
    std::shared_ptr<HorizonState> m_state;
    std::shared_ptr<kit::GradientLayer> m_sweepGradient;
    std::shared_ptr<kit::ShapeLayer> m_sweepMask;
    std::shared_ptr<kit::ShapeLayer> m_sweepDot;
    std::shared_ptr<kit::ShapeLayer> m_arcProgress;
    std::shared_ptr<kit::ShapeLayer> m_track;
    qreal m_radius = 0;
    QPointF m_center;
    QSizeF m_viewSize;
    std::optional<qint64> m_lastUpdateKey;
    std::optional<bool> m_lastShowsSeconds;
    std::optional<QString> m_lastForegroundHex;
    std::optional<bool> m_lastTransparent;
    std::optional<QString> m_displayId;
};
