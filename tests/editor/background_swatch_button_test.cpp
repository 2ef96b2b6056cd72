// The background picker's swatches: the gradient lines of their faces, a click selecting, hover (cursor
// and the eased ring), their accessible names and selected state, and how every face looks.
#include "background_picker_test_support.h"

#include "kit/widgets/cursor_stack.h"
#include "pickers/background_swatch_button.h"
#include "pickers/background_swatch_strip.h"
#include "ui/tovira_colors.h"
#include "ui_snapshot.h"

#include <QAccessible>
#include <QPainter>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using P = BackgroundPreset;

// Each test gets a fresh host, so the write counters start at zero and the selection at
// gradientSunset. A picker's bindings reach back into the host, so it has to be destroyed first.
// Pickers held as locals of a test body are, because the fixture outlives the body.
class BackgroundSwatchButtonTest : public ::testing::Test
{
protected:
    std::unique_ptr<BackgroundPaletteSwatches> shownPicker(bool compact)
    {
        auto picker = host.picker(compact);
        picker->resize(420, picker->sizeHint().height());
        picker->show();
        return picker;
    }

    // The tile is smaller than its widget, which keeps a margin for the shadow, so a click is
    // aimed at the tile and not at the widget's own centre. The result is in the button's
    // coordinates, rounded to whole pixels.
    static QPoint tileCentre(const BackgroundSwatchButton &button)
    {
        return button.tileRect().center().toPoint();
    }

    BackgroundPickerHost host;
};

// Points lie in a unit square with y growing downwards. The expected values fit start = (0.5 −
// cos/2, 0.5 − sin/2), with end mirrored through the centre: at 315 degrees cos is 0.7071 and sin
// −0.7071, giving a start of (0.146, 0.854).
TEST_F(BackgroundSwatchButtonTest, TheCustomGradientLineFollowsTheAngleKeepingTheRemaindersSign)
{
    const struct
    {
        double degrees;
        QPointF start;
        QPointF end;
    } cases[] = {
        { 0, { 0, 0.5 }, { 1, 0.5 } }, // leading to trailing
        { 90, { 0.5, 0 }, { 0.5, 1 } }, // top to bottom
        { 180, { 1, 0.5 }, { 0, 0.5 } },
        { 315, { 0.14644660940672632, 0.8535533905932738 }, { 0.8535533905932737, 0.14644660940672616 } },
        { -45, { 0.14644660940672632, 0.8535533905932738 }, { 0.8535533905932737, 0.14644660940672616 } },
        { 450, { 0.5, 0 }, { 0.5, 1 } }, // beyond a turn
        { -450, { 0.5, 1 }, { 0.5, 0 } }, // a negative remainder stays negative: -90
        { -720, { 0, 0.5 }, { 1, 0.5 } },
    };
    for (const auto &c : cases) {
        const auto [start, end] = BackgroundSwatchButton::customGradientPoints(c.degrees);
        EXPECT_NEAR(start.x(), c.start.x(), 1e-9) << c.degrees;
        EXPECT_NEAR(start.y(), c.start.y(), 1e-9) << c.degrees;
        EXPECT_NEAR(end.x(), c.end.x(), 1e-9) << c.degrees;
        EXPECT_NEAR(end.y(), c.end.y(), 1e-9) << c.degrees;
    }
    // Presets share the custom line at 315 degrees. The two coordinates compared, the start's x
    // and the end's y, are both about 0.146.
    const auto [presetStart, presetEnd] = BackgroundSwatchButton::presetGradientPoints();
    const auto [at315Start, at315End] = BackgroundSwatchButton::customGradientPoints(315);
    EXPECT_NEAR(presetStart.x(), at315Start.x(), 1e-12);
    EXPECT_NEAR(presetEnd.y(), at315End.y(), 1e-12);
}

// All clicks go to one picker, so each case starts from the selection the previous one left. The
// first starts from gradientSunset, which is not among the cases, so every click is a real change.
TEST_F(BackgroundSwatchButtonTest, AClickOnASwatchSelectsItOnce)
{
    auto picker = shownPicker(true);
    const struct
    {
        P preset;
    } cases[] = { { P::appleRed }, { P::gradientOcean }, { P::dynamic }, { P::customSolid } };
    for (const auto &c : cases) {
        BackgroundSwatchButton *button = picker->swatchButton(c.preset);
        ASSERT_NE(button, nullptr);
        // The host's counter runs on across the loop, so one write per click is checked as a
        // difference.
        const int before = host.selectionWrites;
        mouseClick(button, tileCentre(*button));
        EXPECT_EQ(host.selection.get(), c.preset);
        EXPECT_EQ(host.selectionWrites, before + 1) << rawValue(c.preset).toStdString();
        // The loop does not drain the clock before this, so a button has to show its own click as
        // selected without waiting for the main queue.
        EXPECT_TRUE(button->isSelected());
    }
    // The shadow's margin around the tile takes no click.
    BackgroundSwatchButton *red = picker->swatchButton(P::appleRed);
    // The last case left customSolid selected. Had this click counted, the selection would have
    // become appleRed.
    mouseClick(red, QPoint(1, 1));
    EXPECT_EQ(host.selection.get(), P::customSolid);
}

TEST_F(BackgroundSwatchButtonTest, HoverPushesOneCursorAndEasesTheRingAndShadow)
{
    auto picker = shownPicker(true);
    BackgroundSwatchButton *button = picker->swatchButton(P::appleBlue);
    const kit::Appearance::Name appearance = ToviraColors::appearanceOf(button);
    // The cursor stack is shared by the whole process, not held by the fixture. A cursor left
    // behind by an earlier test stops this one here instead of confusing the depths below.
    ASSERT_EQ(kit::CursorStack::depth(), 0);
    hoverEnter(*button);
    EXPECT_EQ(kit::CursorStack::depth(), 1);
    EXPECT_EQ(picker->hoveredSwatch(), P::appleBlue);
    // Halfway through, the progress is only held strictly between its ends, so the test does not
    // depend on the shape of the easing curve.
    host.clock.advance(BackgroundSwatchButton::hoverDuration / 2);
    EXPECT_GT(button->hoverProgress(), 0.0);
    EXPECT_LT(button->hoverProgress(), 1.0);
    // One and a half durations have now passed, so the ring has reached its hovered colour and can
    // be compared exactly.
    host.clock.advance(BackgroundSwatchButton::hoverDuration);
    EXPECT_EQ(button->ringColor(), ToviraColors::primary(appearance, 0.35));
    EXPECT_EQ(button->ringWidth(), 1);

    hoverLeave(*button);
    EXPECT_EQ(kit::CursorStack::depth(), 0);
    EXPECT_EQ(picker->hoveredSwatch(), std::nullopt);
    // The small extra step takes the clock clearly past the end of the easing, where progress must
    // be exactly 0 and not merely close to it.
    host.clock.advance(BackgroundSwatchButton::hoverDuration + 0.01);
    EXPECT_EQ(button->hoverProgress(), 0.0);
    EXPECT_EQ(button->ringColor(), ToviraColors::primary(appearance, 0.15));

    // Selected: the accent ring at 2 points, hovered or not.
    mouseClick(button, tileCentre(*button));
    hoverEnter(*button);
    host.clock.advance(BackgroundSwatchButton::hoverDuration + 0.01);
    EXPECT_EQ(button->ringColor(), ToviraColors::accent(button));
    EXPECT_EQ(button->ringWidth(), 2);
    EXPECT_EQ(button->hoverProgress(), 1.0) << "a hovered selected swatch still raises its shadow";
    hoverLeave(*button);
    EXPECT_EQ(kit::CursorStack::depth(), 0);
}

TEST_F(BackgroundSwatchButtonTest, APickerGoingAwayUnderThePointerPutsTheCursorBack)
{
    for (const bool compact : { true, false }) {
        auto picker = shownPicker(compact);
        hoverEnter(*picker->swatchButton(compact ? P::appleBlue : P::gradientSunset));
        ASSERT_EQ(kit::CursorStack::depth(), 1);
        // No leave event is sent before the picker is destroyed, so its teardown has to pop the
        // cursor. Otherwise the compact pass would leave a depth of 1 and the full pass would find
        // 2 after its own hover.
        picker.reset();
        EXPECT_EQ(kit::CursorStack::depth(), 0) << (compact ? "compact" : "full");
    }
}

TEST_F(BackgroundSwatchButtonTest, AssistiveTechnologiesReadTheNameAndTheSelectedState)
{
    // Set before the picker is built, so the selected state is read from the binding at the start
    // and needs no main-queue turn.
    host.selection.set(P::customSolid);
    auto picker = shownPicker(true);
    const struct
    {
        P preset;
        const char *name;
        bool selected;
    } cases[] = {
        { P::customSolid, "Background Color", true },
        { P::gradientSunset, "Background Sunset", false },
        { P::dynamic, "Background Sky", false },
    };
    for (const auto &c : cases) {
        QAccessibleInterface *accessible
            = QAccessible::queryAccessibleInterface(picker->swatchButton(c.preset));
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromLatin1(c.name));
        // Qt keeps this state as a one-bit integer field; the conversion lets it be compared with
        // a bool.
        EXPECT_EQ(bool(accessible->state().selected), c.selected) << c.name;
    }
}

TEST_F(BackgroundSwatchButtonTest, CaptionedTilesAreAtLeast64PointsWideWithTheirNames)
{
    auto picker = shownPicker(true);
    for (const P preset : BackgroundPaletteSwatches::customPresets()) {
        BackgroundSwatchButton *button = picker->swatchButton(preset);
        EXPECT_TRUE(button->showsCaption());
        EXPECT_GE(button->tileRect().width(), BackgroundSwatchButton::minimumCaptionedWidth);
        EXPECT_EQ(button->toolTip(), QString()) << "the compact strips have no tooltips";
    }
    EXPECT_FALSE(picker->swatchButton(P::appleRed)->showsCaption());
    // The captioned strip is 20 points taller than the plain one: 54 against 34.
    EXPECT_EQ(picker->strip(BackgroundPaletteSwatches::PaletteCategory::custom)->sizeHint().height(), 54);
    EXPECT_EQ(picker->strip(BackgroundPaletteSwatches::PaletteCategory::solid)->sizeHint().height(), 34);

    // This picker is neither resized nor shown, so the tooltips must be in place once it is built.
    auto full = host.picker(false);
    EXPECT_EQ(full->swatchButton(P::gradientOcean)->toolTip(), QStringLiteral("Ocean"));
}

// Every face at 22 points on one sheet: the presets, the custom faces empty, half-set and set, at three
// angles, and a hovered and a selected swatch.
class FaceSheet : public QWidget
{
public:
    explicit FaceSheet(BackgroundPickerHost &host)
        : m_host(host)
    {
        // Twelve columns and five rows of 28-point cells make 336 × 140, room for 60 faces. The
        // custom faces take 12, so up to 48 other presets fit before the drawing runs off the
        // sheet.
        resize(12 * 28, 5 * 28);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        int index = 0;
        // Each call hands out the next cell and moves the index on, so call it exactly once per
        // face. Index 12 starts the second row at (3, 31); a 22-point face leaves 6 points to its
        // neighbour.
        const auto at = [&index] {
            const QRectF cell(3 + (index % 12) * 28, 3 + (index / 12) * 28, 22, 22);
            ++index;
            return cell;
        };
        for (const P preset : allCases<P>()) {
            // These two depend on the custom values, so they are drawn further down, once for each
            // set.
            if (preset == P::customSolid || preset == P::customGradient)
                continue;
            BackgroundSwatchButton::drawFace(painter, at(), preset, {}, this);
        }
        const QColor red(Qt::red);
        const QColor blue(Qt::blue);
        // The order is solid colour, the two gradient colours, then the angle in degrees. Only the
        // second set has a solid colour, so customSolid is drawn without one in the other five.
        const BackgroundSwatchButton::CustomValues customs[] = {
            {},
            { red, std::nullopt, std::nullopt, 0 },
            { std::nullopt, red, std::nullopt, 0 }, // one gradient colour: still the "+"
            { std::nullopt, red, blue, 0 },
            { std::nullopt, red, blue, 90 },
            { std::nullopt, red, blue, 315 },
        };
        for (const auto &custom : customs) {
            BackgroundSwatchButton::drawFace(painter, at(), P::customSolid, custom, this);
            BackgroundSwatchButton::drawFace(painter, at(), P::customGradient, custom, this);
        }
        Q_UNUSED(m_host);
    }

private:
    BackgroundPickerHost &m_host;
};

TEST_F(BackgroundSwatchButtonTest, EveryFaceLooksAsApproved)
{
    FaceSheet sheet(host);
    expectMatchesApprovedInBothAppearances(sheet, QStringLiteral("background-swatch-faces"));
}

TEST_F(BackgroundSwatchButtonTest, HoveredAndSelectedSwatchesLookAsApproved)
{
    host.selection.set(P::appleBlue);
    auto picker = host.picker(true);
    BackgroundSwatchStrip *strip = picker->strip(BackgroundPaletteSwatches::PaletteCategory::solid);
    // Without a parent the strip becomes a window of its own and can be captured alone. The picker
    // no longer owns it meanwhile, and Qt hides a widget whose parent changes, so show() has to
    // follow.
    strip->setParent(nullptr);
    strip->resize(220, strip->sizeHint().height());
    strip->show();
    // A scroll bar clamps its value to its range, which follows the strip's width, so this comes
    // after the resize. The dereference needs appleBlue to be in the solid strip.
    strip->horizontalScrollBar()->setValue(*strip->centringOffset(P::appleBlue));
    hoverEnter(*picker->swatchButton(P::appleCyan));
    host.clock.advance(BackgroundSwatchButton::hoverDuration + 0.01);
    expectMatchesApprovedInBothAppearances(*strip, QStringLiteral("background-swatch-hovered-selected"));
    hoverLeave(*picker->swatchButton(P::appleCyan));
    // Hands ownership back, so that the strip is deleted together with the picker.
    strip->setParent(picker.get());
}

} // namespace
