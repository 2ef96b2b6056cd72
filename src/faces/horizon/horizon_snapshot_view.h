#pragma once

#include "faces/core/face_canvas_layer.h"
#include "kit/subscription.h"
#include "kit/views/view.h"

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class HorizonState;
class HorizonTextOverlay;
class QPainter;

// The whole Horizon face as one view, for still images: the ring, arc, hand and dot painted in a
// canvas (y down) as the face's layers show them at the state's date, without their shadows, and the
// text overlay over it (no slot highlight). It evaluates again when the state publishes. Flipped (y down).
// Main thread only.
class HorizonSnapshotView final : public kit::View
{
public:
    // What the canvas paints for a view of some size at a date.
    struct Ring
    {
        QPointF center; // (w / 2, h / 2)
        qreal radius = 0; // 0.3 × the smaller side
        qreal progress = 1; // second / 60 with seconds shown, else 1
        bool showsSeconds = false; // the hand and the dot are painted
        QColor color; // textPrimary at alpha 1

        friend bool operator==(const Ring &, const Ring &) = default;
    };
    // Paints `ring` with `painter` in y-down space: the track, the arc from 12 o'clock clockwise, and
    // with seconds the hand (a line fading in from the centre) and the dot at its tip.
    static void paintRing(QPainter &painter, const Ring &ring);

    HorizonSnapshotView(std::shared_ptr<HorizonState> state, std::optional<QString> displayId);
    ~HorizonSnapshotView() override;

    // Of the last layout; none before.
    std::optional<Ring> ring() const;
    HorizonTextOverlay *overlay() const { return m_overlay; }

    void layout() override;

private:
    std::shared_ptr<HorizonState> m_state;
    std::optional<QString> m_displayId;
    std::shared_ptr<FaceCanvasLayer<Ring>> m_canvas;
    kit::View *m_canvasView = nullptr;
    HorizonTextOverlay *m_overlay = nullptr;
    // The radius the overlay was made for.
    qreal m_overlayRadius = -1;
    std::vector<kit::Subscription> m_subscriptions;
};
