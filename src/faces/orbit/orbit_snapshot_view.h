#pragma once

#include "faces/core/face_canvas_layer.h"
#include "kit/subscription.h"
#include "kit/views/view.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class OrbitState;
class OrbitTextOverlay;
class QPainter;
struct ThemePalette;

// The whole Orbit face as one view, for still images: the tracks and arcs painted in a canvas (y down)
// as the face's layers show them at the state's date, without their shadows, and the text overlay over
// it. It evaluates again when the state publishes. Flipped (y down). Main thread only.
class OrbitSnapshotView final : public kit::View
{
public:
    // One arc the canvas paints, over its track.
    struct Arc
    {
        qreal radius = 0;
        double fraction = 0; // of a turn clockwise from 12 o'clock
        double alpha = 1;
        QColor baseColor; // alpha 1

        friend bool operator==(const Arc &, const Arc &) = default;
    };
    // The arcs at `date` (its time in `timeZone`) on a canvas of `size`, outermost first: the seconds
    // only when shown, then the minutes and the hours.
    static QList<Arc> arcs(const QDateTime &date, const QTimeZone &timeZone, bool showsSeconds,
        const ThemePalette &palette, QSizeF size);
    // Paints `arcs` around the centre of a canvas of `size` with `painter` (y down): every track, then
    // every arc above 0 with round caps.
    static void paintArcs(QPainter &painter, QSizeF size, const QList<Arc> &arcs);

    OrbitSnapshotView(std::shared_ptr<OrbitState> state, std::optional<QString> displayId);
    ~OrbitSnapshotView() override;

    // Of the last layout; empty before.
    QList<Arc> currentArcs() const;
    OrbitTextOverlay *overlay() const { return m_overlay; }

    void layout() override;

private:
    // What the canvas paints: the arcs on a canvas of its size.
    struct Drawing
    {
        QSizeF size;
        QList<Arc> arcs;

        friend bool operator==(const Drawing &, const Drawing &) = default;
    };
    static void paintDrawing(QPainter &painter, const Drawing &drawing);

    std::shared_ptr<OrbitState> m_state;
    std::optional<QString> m_displayId;
    std::shared_ptr<FaceCanvasLayer<Drawing>> m_canvas;
    kit::View *m_canvasView = nullptr;
    OrbitTextOverlay *m_overlay = nullptr;
    // The font size the overlay was made for.
    qreal m_overlayFontSize = -1;
    std::vector<kit::Subscription> m_subscriptions;
};
