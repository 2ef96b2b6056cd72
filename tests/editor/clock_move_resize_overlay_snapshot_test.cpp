/*
 * Renders the resize chrome in four interaction states, with two stroke colours and two display
 * scales, and compares each picture with an approved image. A snapshot object owns the overlay and
 * the values its bindings read and write. It first brings the overlay into a state with synthetic
 * mouse events, then advances a test clock so the look has settled, and only then paints into an
 * image. Rendering before the clock has advanced could catch the look halfway through easing.
 */
#include "editor/clock_move_resize_overlay.h"

#include "kit/test_clock.h"
#include "support/approved_image.h"
#include "ui_snapshot.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace {

using H = ClockResizeHandle;

// The widget's own coordinates serve as both local and scene position, and only the global one is
// mapped. sendEvent delivers synchronously, so the overlay has reacted by the time this returns.
void send(QWidget &widget, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, at, widget.mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

enum class State {
    idle,
    hover,
    moving,
    resizing,
};

// The word becomes part of the approved image's file name, so changing one here means renaming its
// images too.
const char *stateName(State state)
{
    switch (state) {
    case State::idle:
        return "idle";
    case State::hover:
        return "hover";
    case State::moving:
        return "moving";
    case State::resizing:
        return "resizing";
    }
    return "";
}

// The chrome around a 240 × 120 clock in a 360 × 220 container, in white over a dark desktop or black over a
// light one, brought into a state by the pointer and left to settle.
class ChromeSnapshot
{
public:
    ChromeSnapshot(bool lightStrokes, qreal displayScale)
        : m_lightStrokes(lightStrokes)
        , m_displayScale(displayScale)
    {
        ClockMoveResizeOverlay::Configuration configuration;
        configuration.clockSize = QSizeF(240, 120);
        configuration.clockCenter = QPointF(180, 110);
        configuration.containerSize = QSizeF(360, 220);
        configuration.screenStrokeColor = lightStrokes ? QColor(Qt::white) : QColor(Qt::black);
        configuration.maximumClockScale = 1.2;
        // The bindings capture this, so a snapshot must stay where it was constructed.
        configuration.clockScale
            = { [this] { return m_scale; }, [this](const double &value) { m_scale = value; } };
        configuration.activeResizeHandle
            = { [this] { return m_active; }, [this](const std::optional<H> &value) { m_active = value; } };
        configuration.hoveredResizeHandle
            = { [this] { return m_hovered; }, [this](const std::optional<H> &value) { m_hovered = value; } };
        configuration.borderInset = 8;
        configuration.moveZoneInset = 10;
        configuration.displayScale = displayScale;
        m_chrome = std::make_unique<ClockMoveResizeOverlay>(configuration);
        m_chrome->show();
    }

    void bringInto(State state)
    {
        const QPointF centre(180, 110);
        switch (state) {
        case State::idle:
            break;
        case State::hover:
            send(*m_chrome, QEvent::MouseMove, centre, Qt::NoButton, Qt::NoButton);
            break;
        case State::moving:
            send(*m_chrome, QEvent::MouseMove, centre, Qt::NoButton, Qt::NoButton);
            send(*m_chrome, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
            // 20 points is past the 10-point threshold, so this single step is enough to engage
            // the move.
            send(*m_chrome, QEvent::MouseMove, centre + QPointF(20, 0), Qt::NoButton, Qt::LeftButton);
            break;
        case State::resizing: {
            // From 0.9, the bottom-right corner dragged 20 points up and left: the badge reads "64%".
            m_scale = 0.9;
            // m_scale is a plain member that announces nothing, so the overlay must be told before
            // its frame is read. At 0.9 the clock is 216 × 108 and the frame's bottom-right corner
            // lies at (296, 172).
            m_chrome->refresh();
            const QPointF corner = m_chrome->borderRect().bottomRight();
            send(*m_chrome, QEvent::MouseMove, corner, Qt::NoButton, Qt::NoButton);
            send(*m_chrome, QEvent::MouseButtonPress, corner, Qt::LeftButton, Qt::LeftButton);
            send(*m_chrome, QEvent::MouseMove, corner - QPointF(20, 20), Qt::NoButton, Qt::LeftButton);
            break;
        }
        }
        // Time passes only through the test clock, so every state settles by the same amount in
        // each run.
        m_clock.advance(0.5);
    }

    QImage render() const
    {
        QImage image((QSizeF(360, 220) * m_displayScale).toSize(), QImage::Format_ARGB32_Premultiplied);
        // With the ratio set, painting stays in points while the image has more pixels: 720 × 440
        // at scale 2.
        image.setDevicePixelRatio(m_displayScale);
        image.fill(m_lightStrokes ? QColor(38, 52, 78) : QColor(214, 222, 232));
        // Leaving out DrawWindowBackground keeps the desktop colour filled in above visible behind
        // the strokes.
        m_chrome->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    double scale() const { return m_scale; }

private:
    kit::TestClock m_clock;
    bool m_lightStrokes;
    qreal m_displayScale;
    double m_scale = 1;
    std::optional<H> m_active;
    std::optional<H> m_hovered;
    // Declared last so that it is destroyed first, while the values its bindings refer to still
    // exist.
    std::unique_ptr<ClockMoveResizeOverlay> m_chrome;
};

TEST(ClockMoveResizeOverlaySnapshotTest, StatesInLightAndDarkStrokesAtBothScales)
{
    for (const State state : { State::idle, State::hover, State::moving, State::resizing }) {
        for (const bool light : { true, false }) {
            for (const qreal scale : { 1.0, 2.0 }) {
                const QString name = QStringLiteral("chrome-%1-%2@%3x.png")
                                         .arg(QLatin1String(stateName(state)),
                                             light ? QStringLiteral("light") : QStringLiteral("dark"))
                                         .arg(int(scale));
                SCOPED_TRACE(name.toStdString());
                ChromeSnapshot snapshot(light, scale);
                snapshot.bringInto(state);
                EXPECT_TRUE(matchesApprovedImage(snapshot.render(), approvedUiImage(name)));
            }
        }
    }
}

} // namespace
