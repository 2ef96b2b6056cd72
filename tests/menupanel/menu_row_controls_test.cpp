// The key caps and the angle dial: layout of caps and separators, the dial's pointer input around the
// track and at its seam, its accessible value and steps, and their looks. The shortcut rows: their
// highlight per state on pixels, the cursor they push and pop, and clicks anywhere in them.
#include "pickers/menu_row_controls.h"

#include "kit/test_clock.h"
#include "kit/widgets/cursor_stack.h"
#include "ui/tovira_colors.h"
#include "ui_snapshot.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QScrollArea>
#include <QScroller>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

// n keys need n − 1 separators, except that no keys need 0 and not −1, hence the case of its own
// for the empty list.
TEST(ShortcutKeyCapsTest, DrawsOneCapPerKeyWithAPlusBetweenNeighbours)
{
    const struct
    {
        const char *name;
        QStringList keys;
        int separators;
    } cases[] = {
        { "none", {}, 0 },
        { "one", { QStringLiteral("esc") }, 0 },
        { "two", { QStringLiteral("Ctrl"), QStringLiteral("O") }, 1 },
        { "three", { QStringLiteral("Ctrl"), QStringLiteral("Shift"), QStringLiteral("F") }, 2 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ShortcutKeyCaps caps(c.keys);
        caps.resize(caps.sizeHint());
        const QList<QRectF> capRects = caps.capRects();
        const QList<QRectF> separators = caps.separatorRects();
        ASSERT_EQ(capRects.size(), c.keys.size());
        ASSERT_EQ(separators.size(), c.separators);
        // The checks below use first() and last(), which must not be called on an empty list.
        if (c.keys.isEmpty()) {
            EXPECT_EQ(caps.sizeHint().width(), 0) << "no keys take no room";
            continue;
        }
        // Every cap and "+" is a child of one row, 2 points apart, in key order.
        for (qsizetype i = 0; i < separators.size(); ++i) {
            // Follows the chain from left to right: cap, gap, "+", gap, next cap. Index i + 1
            // stays in range because there is one separator fewer than there are caps, as asserted
            // above.
            EXPECT_NEAR(separators[i].left(), capRects[i].right() + ShortcutKeyCaps::spacing, 1e-6);
            EXPECT_NEAR(capRects[i + 1].left(), separators[i].right() + ShortcutKeyCaps::spacing, 1e-6);
        }
        EXPECT_DOUBLE_EQ(capRects.first().left(), 0);
        // The hint is in whole points while the caps have fractional widths, so the last cap has
        // to fit within the hint but need not end exactly on it.
        EXPECT_LE(capRects.last().right(), caps.sizeHint().width());
        // A cap is the key text padded 4 points each side: a longer key makes a wider cap.
        if (c.keys.size() == 2) {
            EXPECT_GT(capRects[0].width(), capRects[1].width());
        }
    }
}

// A dial bound to a plain number, with a log of what it writes. The log shows what the angle alone
// cannot: that a value was written again, or that nothing was written. The binding's functions
// hold `this`, so the object must stay where it was built.
struct Dial
{
    explicit Dial(double initial, QSize size = QSize(56, 56))
        : angle(initial)
    {
        dial = std::make_unique<AngleDial>(ToviraBinding<double> { [this] { return angle; }, [this](const double &v) {
            angle = v;
            writes.append(v);
        } });
        dial->resize(size);
        dial->show();
    }

    // The order of the members matters: the clock, the angle and the log exist before the dial and
    // outlive it, so the binding never reaches a destroyed member.
    kit::TestClock clock;
    double angle;
    QList<double> writes;
    std::unique_ptr<AngleDial> dial;
};

// Checks the angle arithmetic with exact points first, then the same places through a real press
// on the widget.
TEST(AngleDialTest, APressSetsTheAngleOfThePointerAroundTheCentre)
{
    // 56 × 56 points: the centre at (28, 28); y points down, so angles grow clockwise from 3 o'clock.
    const double hair = 26 * std::tan(0.3 * std::numbers::pi / 180);
    const struct
    {
        const char *name;
        QPointF at;
        double expected;
    } cases[] = {
        { "right", { 54, 28 }, 0 },
        { "down", { 28, 54 }, 90 },
        { "left", { 2, 28 }, 180 },
        { "up", { 28, 2 }, 270 },
        { "a hair above 3 o'clock rounds up to the seam's far side", { 54, 28 - hair }, 360 },
        { "a hair below 3 o'clock", { 54, 28 + hair }, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AngleDial::angleAt(QSizeF(56, 56), c.at), c.expected);
        // 123 is none of the expected angles, so each press has to change the value.
        Dial d(123);
        mousePress(d.dial.get(), c.at.toPoint());
        // Pressing already writes, before any movement; the widget takes whole points.
        ASSERT_EQ(d.writes.size(), 1);
        // The expected value comes from the rounded point, not from `c.expected`. The point a hair
        // above the axis, (54, 27.86), becomes (54, 28) and gives 0 where the exact point gave
        // 360.
        EXPECT_EQ(d.writes.first(), AngleDial::angleAt(QSizeF(56, 56), c.at.toPoint()));
    }
}

TEST(AngleDialTest, ADragFollowsThePointerAndTheReleaseWritesNothing)
{
    Dial d(0);
    mousePress(d.dial.get(), QPoint(54, 28));
    mouseMove(d.dial.get(), QPoint(28, 54));
    mouseMove(d.dial.get(), QPoint(2, 28));
    mouseRelease(d.dial.get(), QPoint(2, 28));
    // The dial began at 0 and the press at 3 o'clock still logs a 0: a press writes even when the
    // angle stays the same. The release at the last point adds no second 180.
    EXPECT_EQ(d.writes, (QList<double> { 0, 90, 180 }));
    mouseMove(d.dial.get(), QPoint(28, 2));
    EXPECT_EQ(d.writes.size(), 3) << "moves after the release change nothing";

    // Outside the dial's circle (the frame's corner) the pointer is not the dial's.
    Dial corner(10);
    // (1, 1) is about 38 points from the centre, beyond the 28 from the centre to a side. The move
    // that follows does lie inside the circle, which shows that a drag has to begin there and
    // cannot be picked up on the way.
    mousePress(corner.dial.get(), QPoint(1, 1));
    mouseMove(corner.dial.get(), QPoint(28, 54));
    EXPECT_TRUE(corner.writes.isEmpty());
}

TEST(AngleDialTest, LaysOutInTheSquareOfTheShorterSide)
{
    const QSizeF wide(100, 56);
    // The shorter side is 56, so the square sits at the left edge with its centre at (28, 28), not
    // at the frame's middle (50, 28).
    EXPECT_EQ(AngleDial::center(wide), QPointF(28, 28));
    EXPECT_DOUBLE_EQ(AngleDial::trackRadius(wide), 21);
    const QPointF knob = AngleDial::knobCenter(wide, 90);
    // At 90 degrees the knob is straight below the centre: 28 + 21 = 49. The tolerance is there
    // because the cosine of 90 degrees does not come out as exactly 0 in floating point.
    EXPECT_NEAR(knob.x(), 28, 1e-9);
    EXPECT_NEAR(knob.y(), 49, 1e-9);
    Dial d(0, QSize(100, 56));
    mousePress(d.dial.get(), QPoint(28, 2));
    // (28, 2) is straight above the square's centre, hence 270. Measured from the frame's middle
    // it would be about 230.
    EXPECT_EQ(d.writes, QList<double> { 270 }) << "the centre is that of the square, not of the frame";
}

TEST(AngleDialTest, AssistiveTechnologiesReadTheRoundedAngleAndStepByFiveWithinTheCircle)
{
    // 359.5 reads as 360 and does not wrap to 0, in line with the dial's range, which includes
    // both ends. The value that is not a number needs a reading of its own because rounding it
    // gives no usable integer.
    const struct
    {
        const char *name;
        double angle;
        const char *value;
    } readings[] = {
        { "ninety", 90, "90 degrees" },
        { "zero", 0, "0 degrees" },
        { "a half rounds up", 359.5, "360 degrees" },
        { "below a half rounds down", 44.4, "44 degrees" },
        { "not finite reads as zero", std::nan(""), "0 degrees" },
    };
    for (const auto &r : readings) {
        SCOPED_TRACE(r.name);
        Dial d(r.angle);
        // The interface belongs to Qt's accessibility cache, so the test must not delete it.
        QAccessibleInterface *element = QAccessible::queryAccessibleInterface(d.dial.get());
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->text(QAccessible::Name), QStringLiteral("Gradient angle"));
        EXPECT_EQ(element->text(QAccessible::Value), QString::fromUtf8(r.value));
        EXPECT_EQ(element->childCount(), 0);
        EXPECT_TRUE(d.writes.isEmpty()) << "reading writes nothing";
    }

    // Steps are 5 degrees and stop at the ends instead of going round: 357 + 5 = 362 becomes 360,
    // and 3 − 5 = −2 becomes 0.
    const struct
    {
        const char *name;
        double angle;
        bool increase;
        double expected;
    } steps[] = {
        { "up to the end", 357, true, 360 },
        { "at the end", 360, true, 360 },
        { "down to the start", 3, false, 0 },
        { "at the start", 0, false, 0 },
        { "an ordinary step", 90, true, 95 },
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.name);
        Dial d(s.angle);
        QAccessibleInterface *element = QAccessible::queryAccessibleInterface(d.dial.get());
        ASSERT_NE(element, nullptr);
        QAccessibleActionInterface *actions = element->actionInterface();
        ASSERT_NE(actions, nullptr);
        actions->doAction(s.increase ? QAccessibleActionInterface::increaseAction()
                                     : QAccessibleActionInterface::decreaseAction());
        // One write is expected at the ends too: a step up from 360 writes 360 again.
        EXPECT_EQ(d.writes, QList<double> { s.expected });

        // The value interface steps the same way, whatever value is asked for.
        Dial v(s.angle);
        QAccessibleValueInterface *value = QAccessible::queryAccessibleInterface(v.dial.get())->valueInterface();
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->minimumStepSize().toDouble(), 5);
        // The requests lie far outside the range on purpose. From 90, asking for 1000 gives 95,
        // not 360: the request only sets the direction of a single step.
        value->setCurrentValue(s.increase ? 1000.0 : -1000.0);
        EXPECT_EQ(v.writes, QList<double> { s.expected });
    }
}

TEST(MenuRowControlsLookTest, KeyCapsAndDial)
{
    kit::TestClock clock;
    ShortcutKeyCaps caps({ QStringLiteral("Ctrl"), QStringLiteral("O") });
    caps.resize(caps.sizeHint());
    expectMatchesApprovedInBothAppearances(caps, QStringLiteral("key-caps"));

    // Declared before the dial because the binding refers to it. With angles growing clockwise
    // from 3 o'clock, 135 puts the knob at the lower left.
    double angle = 135;
    AngleDial dial(ToviraBinding<double> { [&angle] { return angle; }, [&angle](const double &v) { angle = v; } });
    dial.resize(56, 56);
    expectMatchesApprovedInBothAppearances(dial, QStringLiteral("angle-dial"));
}

// ---- MenuShortcutRow ------------------------------------------------------------------------------------------

struct Row
{
    // The action holds `this`, so the object must not be moved. The light appearance is fixed
    // because the pixel test works out its expected alphas from the light primary colour.
    Row()
        : row(QStringLiteral("Find…"), QStringLiteral("magnifyingglass"), { QStringLiteral("Ctrl"), QStringLiteral("F") },
              [this] { ++clicks; })
    {
        // 300 points leave empty space between the title and the caps, which the tests below
        // sample and click half way across.
        row.resize(300, row.sizeHint().height());
        ToviraColors::setAppearance(&row, kit::Appearance::Name::light);
    }

    // The row over nothing at 4 device pixels per point: what it draws itself is in the alpha.
    QImage render()
    {
        QImage image(row.size() * 4, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(4);
        image.fill(Qt::transparent);
        // Passing only DrawChildren leaves out the window background. With it the image would be
        // opaque, and the faint fill could not be read from the alpha.
        row.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    // Declared before the row, as is the click count, so that both outlive it.
    kit::TestClock clock;
    int clicks = 0;
    MenuShortcutRow row;
};

TEST(MenuRowButtonStyleTest, FillsAndRimsByStatePressedFirst)
{
    const QColor primary = ToviraColors::primary(kit::Appearance::Name::light);
    // `fill` and `rim` are shares of the primary colour's own alpha. Pressed wins over hovered:
    // with both set the fill is 0.08, neither the hover's 0.03 nor the sum.
    const struct
    {
        const char *name;
        bool pressed;
        bool hovered;
        qreal fill;
        qreal rim;
    } cases[] = {
        { "pressed and hovered", true, true, 0.08, 0.08 },
        { "pressed, not hovered", true, false, 0.08, 0.08 },
        { "hovered", false, true, 0.03, 0.04 },
        { "neither", false, false, 0, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto [fill, rim] = MenuRowButtonStyle::fillAndRim(c.pressed, c.hovered, primary);
        EXPECT_NEAR(fill.alphaF(), primary.alphaF() * c.fill, 1e-3);
        EXPECT_NEAR(rim.alphaF(), primary.alphaF() * c.rim, 1e-3);

        Row r;
        if (c.hovered)
            hoverEnter(r.row);
        // Sets the pressed look directly, without a click, so the row's action does not run.
        r.row.setDown(c.pressed);
        const QImage image = r.render();
        // In the empty space between the title and the caps only the fill shows; on the left edge, half
        // way down, the rim lies over the fill.
        const QPoint gap(image.width() / 2, image.height() / 2);
        const QPoint edge(0, image.height() / 2);
        const qreal expectedFill = fill.alphaF();
        // The usual formula for one translucent layer over another. If the primary colour were
        // opaque, a hovered row would have 0.04 + 0.03 × 0.96 = 0.0688 at the edge, about 17.5 of
        // 255.
        const qreal expectedEdge = rim.alphaF() + fill.alphaF() * (1 - rim.alphaF());
        // The tolerances allow for rounding to 8 bits, with more room on the edge, where two
        // layers are blended.
        EXPECT_NEAR(qAlpha(image.pixel(gap)), expectedFill * 255, 2.0);
        EXPECT_NEAR(qAlpha(image.pixel(edge)), expectedEdge * 255, 3.0);
        if (c.hovered)
            hoverLeave(r.row);
    }
}

TEST(MenuShortcutRowTest, HoveringRowsInTurnLeavesTheCursorStackAsItBegan)
{
    kit::TestClock clock;
    // Depths are compared with the one found at the start, so the test does not depend on an empty
    // stack.
    const int depth = kit::CursorStack::depth();
    auto rows = std::vector<std::unique_ptr<MenuShortcutRow>>();
    for (const char *label : { "Previous Face", "Next Face", "Find…" })
        rows.push_back(std::make_unique<MenuShortcutRow>(QString::fromUtf8(label), QStringLiteral("magnifyingglass"),
            QStringList { QStringLiteral("Ctrl"), QStringLiteral("F") }, [] {}));
    // Each row has to pop its cursor before the next one pushes; one missed pop would show as a
    // depth that is too high for the rest of the loop.
    for (auto &row : rows) {
        hoverEnter(*row);
        EXPECT_EQ(kit::CursorStack::depth(), depth + 1);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
        hoverLeave(*row);
        EXPECT_EQ(kit::CursorStack::depth(), depth);
    }
    // A row that goes away while hovered gives its cursor back.
    hoverEnter(*rows[1]);
    // Destroyed with no leave event before it, so the pop has to come from the row's destruction.
    rows[1].reset();
    EXPECT_EQ(kit::CursorStack::depth(), depth);
}

TEST(MenuShortcutRowTest, AClickAnywhereInTheRowRunsTheActionOnce)
{
    Row r;
    r.row.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&r.row));
    // Read after the row is on screen, when the layout has given the caps their place.
    const int caps = r.row.keyCaps()->geometry().center().x();
    const struct
    {
        const char *name;
        QPoint at;
    } cases[] = {
        { "on the title", QPoint(30, r.row.height() / 2) },
        { "in the gap between title and caps", QPoint(r.row.width() / 2, r.row.height() / 2) },
        { "on the caps", QPoint(caps, r.row.height() / 2) },
        { "in the corner padding", QPoint(2, 2) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, so that 1 means exactly one run: a click handled by both the caps
        // and the row would count 2.
        r.clicks = 0;
        QTest::mouseClick(&r.row, Qt::LeftButton, Qt::NoModifier, c.at);
        EXPECT_EQ(r.clicks, 1);
    }
}

// The panel's scroll view rubber-bands vertically only when its content is taller than the view.
TEST(ScrollBounceBehaviorModifierTest, SetsOvershootWhenScrollableVertically)
{
    kit::TestClock clock;
    QScrollArea area;
    // Created without a parent: setWidget() below hands it to the scroll area, which then deletes
    // it together with its layout and the modifier.
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    // The content is not in a scroll area yet at this point, so the modifier cannot reach the
    // viewport while it is being constructed. That is why the properties are read only after the
    // area is shown.
    layout->addWidget(new ScrollBounceBehaviorModifier(content));
    area.setWidget(content);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    const QScrollerProperties properties = QScroller::scroller(area.viewport())->scrollerProperties();
    EXPECT_EQ(properties.scrollMetric(QScrollerProperties::VerticalOvershootPolicy).value<QScrollerProperties::OvershootPolicy>(),
        QScrollerProperties::OvershootWhenScrollable);
}

TEST(MenuRowControlsLookTest, ShortcutRowAtRestHoveredAndPressed)
{
    kit::TestClock clock;
    MenuShortcutRow row(QStringLiteral("Next Face"), QStringLiteral("chevron.right.circle"),
        { QStringLiteral("Ctrl"), QStringLiteral("→") }, [] {});
    row.resize(280, row.sizeHint().height());
    expectMatchesApprovedInBothAppearances(row, QStringLiteral("shortcut-row"));
    hoverEnter(row);
    expectMatchesApprovedInBothAppearances(row, QStringLiteral("shortcut-row-hovered"));
    // The row is still hovered here, so this picture shows pressed and hovered together, where the
    // pressed look wins.
    row.setDown(true);
    expectMatchesApprovedInBothAppearances(row, QStringLiteral("shortcut-row-pressed"));
    hoverLeave(row);
}

} // namespace
