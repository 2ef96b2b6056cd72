// The background picker's two forms: the full form's accordion (header clicks, the section following the
// selection) and its strips scrolling the selection to the centre, and how both forms look.
#include "background_picker_test_support.h"

#include "kit/widgets/cursor_stack.h"
#include "pickers/background_custom_color_editor.h"
#include "pickers/background_palette_section.h"
#include "pickers/background_swatch_button.h"
#include "pickers/background_swatch_strip.h"
#include "ui_snapshot.h"

#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

using P = BackgroundPreset;
using Category = BackgroundPaletteSwatches::PaletteCategory;

// Fixture for tests in which time moves by hand: delays and animations run as host.clock is
// advanced, so a test can stop halfway through one. A host built without arguments starts on a
// gradient preset, which is why several tests find the gradient section open without setting a
// selection.
class BackgroundPaletteFormTest : public ::testing::Test
{
protected:
    // Width matters to the strips: at 300 the gradient strip is narrower than its swatches and has
    // somewhere to scroll. The height is a plain 600, and tests that compare pictures resize
    // again.
    std::unique_ptr<BackgroundPaletteSwatches> shownPicker(bool compact, int width = 360)
    {
        auto picker = host.picker(compact);
        picker->resize(width, 600);
        picker->show();
        return picker;
    }

    // Runs the pending work first, then lets the clock move on. The order counts: a selection
    // change is noticed in drain(), and the scroll it starts needs the time that follows.
    void settle()
    {
        host.clock.drain();
        host.clock.advance(1.0);
    }

    BackgroundPickerHost host;
};

TEST_F(BackgroundPaletteFormTest, TheFullFormOpensTheSectionOfTheSelection)
{
    const struct
    {
        P selection;
        Category open;
    } cases[] = {
        { P::gradientOcean, Category::gradient },
        { P::transparent, Category::solid },
        { P::dynamic, Category::dynamic },
        { P::customGradient, Category::custom },
    };
    for (const auto &c : cases) {
        // A fresh host and picker per row, because the section is opened while the picker is
        // built; neither showing it nor advancing the clock is needed.
        BackgroundPickerHost local(c.selection);
        auto picker = local.picker(false);
        EXPECT_EQ(picker->expandedCategory(), c.open);
        for (const Category category :
            { Category::dynamic, Category::solid, Category::gradient, Category::custom }) {
            EXPECT_EQ(picker->section(category)->isOpen(), category == c.open);
            EXPECT_EQ(picker->section(category)->header()->chevronSymbol(),
                category == c.open ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"));
        }
    }
}

TEST_F(BackgroundPaletteFormTest, HeaderClicksOpenAnotherSectionButNeverCloseTheOpenOne)
{
    auto picker = shownPicker(false);
    ASSERT_EQ(picker->expandedCategory(), Category::gradient);
    BackgroundPaletteSection *gradient = picker->section(Category::gradient);
    BackgroundPaletteSection *solid = picker->section(Category::solid);

    mouseClick(gradient->header(), QPoint(20, 5));
    EXPECT_EQ(picker->expandedCategory(), Category::gradient);
    EXPECT_TRUE(gradient->isOpen());
    // Moving the clock gives a wrongly started closing time to show up; without it the progress
    // could still read 1.0.
    host.clock.advance(1);
    EXPECT_EQ(gradient->revealProgress(), 1.0) << "the open section stays open";

    mouseClick(solid->header(), QPoint(20, 5));
    EXPECT_EQ(picker->expandedCategory(), Category::solid);
    // Halfway through, one section opens while the other closes, so both still show a part.
    host.clock.advance(BackgroundPaletteSwatches::accordionDuration / 2);
    EXPECT_GT(solid->revealProgress(), 0.0);
    EXPECT_LT(solid->revealProgress(), 1.0);
    EXPECT_GT(gradient->revealProgress(), 0.0);
    host.clock.advance(BackgroundPaletteSwatches::accordionDuration);
    EXPECT_EQ(solid->revealProgress(), 1.0);
    EXPECT_EQ(gradient->revealProgress(), 0.0);
    EXPECT_EQ(host.selectionWrites, 0) << "opening a section selects nothing";
}

TEST_F(BackgroundPaletteFormTest, HoveringAHeaderMarksItAndShowsThePointingHand)
{
    auto picker = shownPicker(false);
    BackgroundPaletteSectionHeader *header = picker->section(Category::custom)->header();
    hoverEnter(*header);
    EXPECT_EQ(picker->hoveredCategory(), Category::custom);
    EXPECT_EQ(kit::CursorStack::depth(), 1);
    hoverLeave(*header);
    EXPECT_EQ(picker->hoveredCategory(), std::nullopt);
    EXPECT_EQ(kit::CursorStack::depth(), 0);
}

TEST_F(BackgroundPaletteFormTest, AShownStripScrollsTheSelectionToTheCentreAfterTheDelay)
{
    host.selection.set(P::gradientOcean);
    auto picker = shownPicker(false, 300);
    BackgroundSwatchStrip *strip = picker->strip(Category::gradient);
    // The target is asked of the strip, and it has to exist and be positive: with an offset of 0
    // the checks below could not tell a scroll from none.
    const std::optional<int> target = strip->centringOffset(P::gradientOcean);
    ASSERT_TRUE(target.has_value());
    ASSERT_GT(*target, 0) << "the strip must be narrower than its swatches for this case";
    // Stops 0.02 short of the delay; the next step adds those 0.02 plus half the scroll, which
    // lands in mid-movement.
    host.clock.advance(BackgroundPaletteSwatches::scrollDelay - 0.02);
    EXPECT_EQ(strip->scrollOffset(), 0) << "nothing moves before the delay";
    host.clock.advance(0.02 + BackgroundPaletteSwatches::scrollDuration / 2);
    EXPECT_GT(strip->scrollOffset(), 0);
    EXPECT_LT(strip->scrollOffset(), *target);
    host.clock.advance(BackgroundPaletteSwatches::scrollDuration);
    EXPECT_EQ(strip->scrollOffset(), *target);
    const BackgroundSwatchButton *ocean = strip->button(P::gradientOcean);
    // The swatch's centre in the strip's content, less the scroll offset, is its place in the
    // viewport. The centre of an integer rectangle is rounded, hence the tolerance of one pixel.
    EXPECT_NEAR(
        ocean->geometry().center().x() - strip->scrollOffset(), strip->viewport()->width() / 2.0, 1.0);
}

TEST_F(BackgroundPaletteFormTest, TheDelayedScrollReadsTheSelectionWhenItRuns)
{
    // A host value nobody observes: the picker hears of the change only when its delayed scroll reads it.
    P plain = P::gradientOcean;
    // The lambdas refer to plain, which is declared before the picker so that it outlives it. The
    // remaining bindings are those of the host.
    BackgroundPaletteSwatches picker(
        ToviraBinding<P> { [&plain] { return plain; }, [&plain](const P &p) { plain = p; } },
        host.colorBinding(host.solid, host.solidWrites), host.colorBinding(host.start, host.startWrites),
        host.colorBinding(host.end, host.endWrites), host.angleBinding(), false, host.settings);
    picker.resize(300, 600);
    picker.show();
    BackgroundSwatchStrip *strip = picker.strip(Category::gradient);
    // Changed after the picker is shown but before the delay ends, so a target worked out when the
    // scroll was scheduled would still be the ocean's.
    plain = P::gradientCandy;
    host.clock.advance(
        BackgroundPaletteSwatches::scrollDelay + BackgroundPaletteSwatches::scrollDuration + 0.05);
    EXPECT_EQ(strip->scrollOffset(), *strip->centringOffset(P::gradientCandy));
    // Guards the check above: with equal offsets it would pass for either preset.
    EXPECT_NE(*strip->centringOffset(P::gradientCandy), *strip->centringOffset(P::gradientOcean));
}

TEST_F(BackgroundPaletteFormTest, ASelectionFromElsewhereOpensItsSectionAndScrollsToIt)
{
    auto picker = shownPicker(false, 300);
    settle();
    ASSERT_EQ(picker->expandedCategory(), Category::gradient);
    host.selection.set(P::appleRed);
    // The change is made on the host, so the picker hears of it through pending work; draining
    // opens the section without advancing the clock.
    host.clock.drain();
    EXPECT_EQ(picker->expandedCategory(), Category::solid);
    settle();
    BackgroundSwatchStrip *strip = picker->strip(Category::solid);
    EXPECT_EQ(strip->scrollOffset(), *strip->centringOffset(P::appleRed));
    EXPECT_EQ(host.selectionWrites, 0) << "following the host writes nothing back";
}

TEST_F(BackgroundPaletteFormTest, TurningTheWallpaperOnOpensTheSolidSection)
{
    auto picker = shownPicker(false);
    // This change goes through the picker itself, and the section follows at once, with no drain.
    // Transparent counts as solid although no solid swatch stands for it.
    picker->showsWallpaper().set(true);
    EXPECT_EQ(host.selection.get(), P::transparent);
    EXPECT_EQ(picker->expandedCategory(), Category::solid);
    for (const BackgroundSwatchButton *button : picker->strip(Category::solid)->buttons())
        EXPECT_FALSE(button->isSelected()) << "the wallpaper has no swatch";
}

TEST_F(BackgroundPaletteFormTest, CompactStripsNeverScrollByThemselves)
{
    // Candy is the last gradient in the strip, so a strip that centred its selection would have to
    // move at this width.
    host.selection.set(P::gradientCandy);
    auto picker = shownPicker(true, 300);
    settle();
    EXPECT_EQ(picker->strip(Category::gradient)->scrollOffset(), 0);
    picker->select(P::gradientMagenta);
    settle();
    EXPECT_EQ(picker->strip(Category::gradient)->scrollOffset(), 0);
}

TEST_F(BackgroundPaletteFormTest, TheCustomEditorShowsOnlyForTheCustomPresets)
{
    const struct
    {
        P selection;
        bool shown;
        bool colorWell;
        bool gradientWells;
    } cases[] = {
        { P::gradientSunset, false, false, false },
        { P::customSolid, true, true, false },
        { P::customGradient, true, false, true },
    };
    for (const bool compact : { true, false }) {
        for (const auto &c : cases) {
            BackgroundPickerHost local(c.selection);
            auto picker = local.picker(compact);
            BackgroundCustomColorEditor *editor = picker->customEditor();
            // isHidden() is asked because the picker is never shown here, and isVisible() would be
            // false for any child.
            EXPECT_EQ(!editor->isHidden(), c.shown) << rawValue(c.selection).toStdString();
            // well() and angleDial() return null for controls the selected preset does not use.
            EXPECT_EQ(editor->well(BackgroundPaletteSwatches::Well::color) != nullptr, c.colorWell);
            EXPECT_EQ(editor->well(BackgroundPaletteSwatches::Well::start) != nullptr, c.gradientWells);
            EXPECT_EQ(editor->well(BackgroundPaletteSwatches::Well::end) != nullptr, c.gradientWells);
            EXPECT_EQ(editor->angleDial() != nullptr, c.gradientWells);
        }
    }
}

TEST_F(BackgroundPaletteFormTest, TheCompactFormLooksAsApproved)
{
    host.selection.set(P::gradientSunset);
    auto picker = shownPicker(true, 372);
    picker->resize(372, picker->sizeHint().height());
    settle();
    expectMatchesApprovedInBothAppearances(*picker, QStringLiteral("background-picker-compact"));
}

TEST_F(BackgroundPaletteFormTest, TheFullFormLooksAsApproved)
{
    host.selection.set(P::gradientOcean);
    auto picker = shownPicker(false, 420);
    // Settles before measuring, so sizeHint() does not catch the layout in mid-change, and again
    // after the resize, before the picture is compared.
    settle();
    picker->resize(420, picker->sizeHint().height());
    settle();
    expectMatchesApprovedInBothAppearances(*picker, QStringLiteral("background-picker-full"));
}

TEST_F(BackgroundPaletteFormTest, TheCustomEditorLooksAsApproved)
{
    host.selection.set(P::customGradient);
    // Set on the host before the picker is built, so the wells start from these colours. The angle
    // of 44.5 is shown as 45°, since halves round away from zero.
    host.start = QColor(0x23, 0x7A, 0x5A);
    host.end = QColor(0xC9, 0x55, 0x3D);
    host.angle = 44.5;
    auto picker = shownPicker(true, 372);
    picker->resize(372, picker->sizeHint().height());
    settle();
    expectMatchesApprovedInBothAppearances(*picker, QStringLiteral("background-picker-custom-editor"));
}

} // namespace
