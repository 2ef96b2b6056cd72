#pragma once

#include "faces/core/clock_face.h"
#include "faces/phase/phase_face_state.h"
#include "kit/views/view.h"
#include "settings/background_preset.h"

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace kit {
class ShapeLayer;
} // namespace kit

// The container the Phase face gives its hosts: a layer-backed view (y up) whose layer holds the moon's
// shape layers and whose subview is the text overlay. It tells the face of every new positive size.
class PhaseFaceContainerView final : public kit::View
{
public:
    PhaseFaceContainerView();

    // Called from layout() with the bounds' size when both sides are positive and the size differs from
    // the last one reported; a zero or unchanged size calls nothing.
    std::function<void(QSizeF)> onLayout;
    QSizeF lastLayoutSize() const { return m_lastLayoutSize; }

    void layout() override;

private:
    QSizeF m_lastLayoutSize;
};

// The face "lunar-phase": the moon in its current phase, a faint orbit ring and disc under the lit part,
// with a right-aligned column to its left holding the date slot "dateLabel" over the time
// (PhaseFaceTextOverlay).
//
// update() publishes into the state only what changed (PhaseFaceUpdateCoordinator) and takes the
// phase angle at most once a minute, when the minute component differs from the last one; the lit
// shape's path is rebuilt only then or after a new size, and its change takes the layer's
// implicit animation, blending point by point. The moon's colours are set on every update in one 0.3 s
// ease-out transaction (at once under Reduce Motion), which changes nothing while they stay; layer
// shadows follow the transparency when it changes. Labels published by a host's tick arrive one
// main-queue turn later. The display is taken from the render context whenever one is pushed.
// Main thread only.
class PhaseFace final : public ClockFace
{
public:
    static constexpr double colorDuration = 0.3;

    static QString faceId();

    PhaseFace();
    ~PhaseFace() override;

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

    // Stores the moon's geometry for a w × h canvas and sets the orbit and disc paths and the three
    // layers' colours, at once.
    void layoutMoon(qreal width, qreal height);
    // Rebuilds the lit shape from cachedPhaseAngle() and the stored geometry.
    void redrawTerminator();

    const std::shared_ptr<PhaseFaceState> &state() const { return m_state; }
    std::optional<QString> displayId() const { return m_displayId; }
    // The layers of the last makeView; none before.
    const std::shared_ptr<kit::ShapeLayer> &orbitLayer() const { return m_orbitLayer; }
    const std::shared_ptr<kit::ShapeLayer> &moonDiscLayer() const { return m_moonDiscLayer; }
    const std::shared_ptr<kit::ShapeLayer> &terminatorLayer() const { return m_terminatorLayer; }
    int lastMinute() const { return m_lastMinute; }
    double cachedPhaseAngle() const { return m_cachedPhaseAngle; }
    qreal moonRadius() const { return m_moonRadius; }
    qreal moonCenterX() const { return m_moonCenterX; }
    qreal moonCenterY() const { return m_moonCenterY; }
    qreal orbitRadius() const { return m_orbitRadius; }

private:
    void refreshDisplayId();
    void update(const QDateTime &date, bool deferLabels);

    QString m_tagline;
    QStringList m_badges;
    std::shared_ptr<PhaseFaceState> m_state;
    std::optional<QString> m_displayId;
    std::shared_ptr<kit::ShapeLayer> m_orbitLayer;
    std::shared_ptr<kit::ShapeLayer> m_moonDiscLayer;
    std::shared_ptr<kit::ShapeLayer> m_terminatorLayer;
    int m_lastMinute = -1;
    double m_cachedPhaseAngle = 0;
    // The side the lit shape shows (waxing: the right), once it has been drawn.
    std::optional<bool> m_shownWaxing;
    qreal m_moonRadius = 0;
    qreal m_moonCenterX = 0;
    qreal m_moonCenterY = 0;
    qreal m_orbitRadius = 0;
    std::optional<bool> m_lastTransparent;
    // Lets the container's layout closure find out whether the face still exists.
    std::shared_ptr<PhaseFace *> m_self;
};
