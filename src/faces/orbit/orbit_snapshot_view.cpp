/*
 * The drawing goes in two stages: arcs() turns a date, a time zone and a palette into plain radii,
 * fractions and colours, and paintArcs() strokes such a list with any painter. In the view,
 * layout() joins them: it reads the state's date and the settings, hands the arcs to the canvas as
 * one value and fits the text overlay. A published date only asks for a new layout.
 */
#include "faces/orbit/orbit_snapshot_view.h"

#include "faces/core/layer_face_helpers.h"
#include "faces/orbit/orbit_face.h"
#include "faces/orbit/orbit_text_overlay.h"
#include "settings/user_settings.h"

#include <QPainter>
#include <QPainterPath>

QList<OrbitSnapshotView::Arc> OrbitSnapshotView::arcs(const QDateTime &date, const QTimeZone &timeZone,
    bool showsSeconds, const ThemePalette &palette, QSizeF size)
{
    const OrbitFace::Geometry g = OrbitFace::geometry(size);
    // Converted before the time is taken: 10:00 UTC read in a zone two hours ahead gives the arcs
    // 12:00.
    const OrbitFace::Fractions f = OrbitFace::fractions(date.toTimeZone(timeZone).time());
    const OrbitFace::RingAlphas alphas = OrbitFace::ringAlphas(palette.isTransparent);
    const QColor base = OrbitFace::ringColors(palette).base;
    QList<Arc> arcs;
    // Without this entry the seconds track goes too, as paintArcs() draws one track per arc in the
    // list.
    if (showsSeconds)
        arcs.append({ g.radius, f.second, alphas.second, base });
    arcs.append({ g.minuteRadius, f.minute, alphas.minute, base });
    arcs.append({ g.hourRadius, f.hour, alphas.hour, base });
    return arcs;
}

void OrbitSnapshotView::paintArcs(QPainter &painter, QSizeF size, const QList<Arc> &arcs)
{
    using LayerFaceHelpers::withAlpha;
    const OrbitFace::Geometry g = OrbitFace::geometry(size);
    const QPointF c = g.center;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    for (const Arc &arc : arcs) {
        painter.setPen(QPen(withAlpha(arc.baseColor, OrbitFace::RingAlphas().track), g.lineWidth));
        painter.drawEllipse(c, arc.radius, arc.radius);
    }
    for (const Arc &arc : arcs) {
        if (arc.fraction <= 0)
            continue;
        // From 12 o'clock clockwise on screen: the painter's angles turn counter-clockwise.
        const qreal r = arc.radius;
        QPainterPath path;
        path.moveTo(c.x(), c.y() - r);
        // A fraction of 0.25 sweeps −90 degrees from 90 to 0, which is 3 o'clock. The path already
        // stands at the arc's first point, so arcTo() adds no joining line.
        path.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 90, -arc.fraction * 360);
        painter.setPen(QPen(withAlpha(arc.baseColor, arc.alpha), g.lineWidth, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(path);
    }
    painter.restore();
}

// Static, so it sees nothing of the view: whatever the picture depends on has to be in the
// Drawing.
void OrbitSnapshotView::paintDrawing(QPainter &painter, const Drawing &drawing)
{
    paintArcs(painter, drawing.size, drawing.arcs);
}

OrbitSnapshotView::OrbitSnapshotView(std::shared_ptr<OrbitState> state, std::optional<QString> displayId)
    : m_state(std::move(state))
    , m_displayId(std::move(displayId))
    , m_canvas(std::make_shared<FaceCanvasLayer<Drawing>>(&paintDrawing))
{
    setFlipped(true);
    layer()->setName(QStringLiteral("orbit-snapshot"));
    layer()->setBackgroundColor(Qt::transparent);
    m_canvas->setName(QStringLiteral("orbit-snapshot-canvas"));
    auto canvas = std::make_unique<kit::View>(m_canvas);
    canvas->setFlipped(true);
    m_canvasView = addSubview(std::move(canvas));
    m_subscriptions.push_back(m_state->date.subscribe([this](const auto &) { setNeedsLayout(); }));
    setNeedsLayout();
}

OrbitSnapshotView::~OrbitSnapshotView() = default;

QList<OrbitSnapshotView::Arc> OrbitSnapshotView::currentArcs() const
{
    return m_canvas->value() ? m_canvas->value()->arcs : QList<Arc>();
}

void OrbitSnapshotView::layout()
{
    const QSizeF size = bounds().size();
    const QDateTime date = m_state->date.get();
    const UserSettings &settings = UserSettings::shared();
    const bool showsSeconds = settings.showsSecondsForFace(OrbitFace::faceId());
    const QTimeZone timeZone = QTimeZone::systemTimeZone();
    // The same size goes into both: paintArcs() works out the centre and line width from it, and
    // they must fit the radii in the arcs.
    m_canvas->setValue({ size, arcs(date, timeZone, showsSeconds, settings.themePalette(m_displayId, date), size) });
    placeSubview(*m_canvasView, bounds());

    // The overlay's font follows the canvas: made again when it changes.
    const qreal fontSize = OrbitFace::geometry(size).fontSize;
    // The size starts at −1, so the first layout makes the overlay and m_overlay is set below. A
    // pointer from overlay() is out of date once the font size changes.
    if (fontSize != m_overlayFontSize) {
        if (m_overlay)
            m_overlay->removeFromSuperview();
        m_overlayFontSize = fontSize;
        m_overlay = addSubview(std::make_unique<OrbitTextOverlay>(m_state, m_displayId, fontSize, timeZone));
    }
    placeSubview(*m_overlay, bounds());
}
