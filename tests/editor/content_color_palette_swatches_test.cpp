// The clock colour picker: its list and sections, what each tap writes (the custom colour seeded from a
// solid colour, from the automatic one, never over an existing one), the colour well, the custom row, the
// full form's accordion and its solid row scrolling, header hover, and how both forms look.
#include "content_color_picker_test_support.h"

#include "kit/widgets/color_panel.h"
#include "pickers/content_color_palette_section.h"
#include "pickers/content_color_swatch_button.h"
#include "pickers/content_color_swatch_row.h"
#include "pickers/content_color_well.h"
#include "settings/color_functions.h"
#include "ui/tovira_setting_row.h"
#include "ui_snapshot.h"

#include <QColorDialog>

#include <gtest/gtest.h>

namespace {

using M = ContentColorMode;
using Category = ContentColorPaletteSwatches::ContentPaletteCategory;

// Drives ContentColorPaletteSwatches through ContentColorPickerHost, whose bindings give the
// picker a mode and an optional colour and count the writes that come back. A tap is therefore
// judged by the stored value and by its count, while a set made directly on an observable skips
// the counters and plays the part of another screen. Such a change has to be drained before the
// picker is read, and animations are stepped with the test clock, so cases build a picker, act,
// drain or settle, and compare. Many cases run in both the compact and the full form, which share
// swatches but differ in sections and scrolling.
QColor hex(const char *text)
{
    return colorFromHex(QString::fromLatin1(text));
}

TEST(ContentColorPaletteListsTest, SolidSwatchesRunInTheirOwnOrderAndModesFallIntoSections)
{
    // QList equality compares position by position, so a mode that is missing, repeated or moved
    // fails here. The automatic and custom modes are left out because they have sections of their
    // own.
    const QList<M> expected { M::black, M::charcoal, M::slate, M::mist, M::paper, M::appleRed, M::appleOrange,
        M::appleYellow, M::appleGreen, M::appleTeal, M::appleMint, M::appleCyan, M::appleBlue, M::appleIndigo,
        M::appleBrown, M::applePurple, M::applePink };
    EXPECT_EQ(ContentColorPaletteSwatches::solidModes(), expected);
    for (const M mode : allCases<M>()) {
        // Whatever is neither automatic nor custom counts as solid, so a mode added to the enum is
        // expected to be solid without an edit here.
        const Category category = mode == M::automatic ? Category::automatic
            : mode == M::custom                        ? Category::custom
                                                       : Category::solid;
        EXPECT_EQ(ContentColorPaletteSwatches::paletteCategory(mode), category)
            << rawValue(mode).toStdString();
        EXPECT_EQ(ContentColorPaletteSwatches::isSolidSwatch(mode), category == Category::solid);
    }
    // English has no table of its own: the default text shows under the key.
    EXPECT_EQ(ContentColorPaletteSwatches::autoDescription(),
        QStringLiteral("Automatically matches the background color"));
}

class ContentColorPaletteSwatchesTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so the counters start at 0, the mode at
    // automatic and the custom colour empty. Tests that loop over cases make a local host instead,
    // to get the same clean start on each pass.
    ContentColorPickerHost host;
};

TEST_F(ContentColorPaletteSwatchesTest, TheCustomSwatchSeedsItsColourOnlyWhenThereIsNone)
{
    const struct
    {
        const char *name;
        M before;
        std::optional<QColor> existing;
        QColor expected;
        // Tells a kept colour from one rewritten with the same value: #123456 must survive with 0
        // writes, while a seeded colour takes exactly 1.
        int colorWrites;
    } cases[] = {
        { "from a solid colour", M::appleRed, std::nullopt, hex("#F06A62"), 1 },
        { "from the automatic colour: white", M::automatic, std::nullopt, QColor(Qt::white), 1 },
        { "an existing colour is kept", M::appleRed, hex("#123456"), hex("#123456"), 0 },
    };
    for (const bool compact : { true, false }) {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            ContentColorPickerHost local(c.before, c.existing);
            // The bindings capture the host's address, so the host is declared before the picker
            // and is destroyed after it.
            auto picker = local.picker(compact);
            EXPECT_EQ(picker->customSwatchButton()->showsColor(), c.existing.has_value())
                << "the placeholder shows until a colour exists";
            picker->customSwatchButton()->click();
            EXPECT_EQ(local.mode.get(), M::custom);
            EXPECT_EQ(local.custom.get(), c.expected);
            EXPECT_EQ(local.colorWrites, c.colorWrites);
            EXPECT_EQ(local.modeWrites, 1);
            // Read without draining: the picker reflects its own write at once, even in the two
            // cases that began with the placeholder.
            EXPECT_TRUE(picker->customSwatchButton()->showsColor());
        }
    }
}

TEST_F(ContentColorPaletteSwatchesTest, TapsWriteTheModeOnlyAndAChosenCustomColourSurvivesOtherModes)
{
    auto picker = host.picker(true);
    picker->solidSwatchButton(M::appleTeal)->click();
    EXPECT_EQ(host.mode.get(), M::appleTeal);
    EXPECT_EQ(host.colorWrites, 0);
    picker->customSwatchButton()->click();
    // The seed comes from the mode selected at the moment of the tap, here teal with #0F9D8A, not
    // from the automatic mode the host started with.
    EXPECT_EQ(host.custom.get(), hex("#0F9D8A"));
    picker->autoSwatchButton()->click();
    EXPECT_EQ(host.mode.get(), M::automatic);
    EXPECT_EQ(host.custom.get(), hex("#0F9D8A")) << "the picker never clears the custom colour";
    EXPECT_TRUE(picker->customSwatchButton()->showsColor()) << "a colour exists";
    // One write for each tap: teal, custom, automatic.
    EXPECT_EQ(host.modeWrites, 3);
}

TEST_F(ContentColorPaletteSwatchesTest, TheColourRowShowsForCustomOnlyAndItsWellWritesTheColourNotTheMode)
{
    for (const bool compact : { true, false }) {
        ContentColorPickerHost local(M::black);
        auto picker = local.picker(compact);
        // isVisibleTo asks whether the row would show if the picker did, so the result does not
        // depend on the window being on screen.
        EXPECT_FALSE(picker->customColorRow()->isVisibleTo(picker.get()));
        // Set on the observable and not through the binding, so modeWrites stays 0 and the check
        // after the panel's change counts only what the well did.
        local.mode.set(M::custom);
        local.clock.drain();
        EXPECT_TRUE(picker->customColorRow()->isVisibleTo(picker.get())) << "follows a change made elsewhere";

        picker->colorWell()->openColorPanel();
        kit::ColorPanel &panel = kit::ColorPanel::shared();
        EXPECT_FALSE(panel.showsAlpha()) << "colours are chosen opaque";
        EXPECT_EQ(local.colorWrites, 0) << "opening the panel writes nothing";
        panel.setColor(QColor(10, 200, 30));
        EXPECT_EQ(local.custom.get(), QColor(10, 200, 30));
        EXPECT_EQ(picker->lastSelectedCustomColor(), QColor(10, 200, 30));
        EXPECT_EQ(local.modeWrites, 0);
        // The panel is shared and outlives this pass, so it is hidden and detached from its owner
        // while the picker still exists; the next pass then starts with a free panel.
        panel.hide();
        panel.setOwner(nullptr);
    }
}

TEST_F(ContentColorPaletteSwatchesTest, TheFullFormOpensTheSectionOfTheModeAndFollowsIt)
{
    const struct
    {
        M mode;
        Category open;
    } cases[] = { { M::automatic, Category::automatic }, { M::appleTeal, Category::solid },
        { M::custom, Category::custom } };
    for (const auto &c : cases) {
        ContentColorPickerHost local(c.mode);
        auto picker = local.picker(false);
        // Exactly one section is open, and it is right from construction, before the clock has
        // moved.
        for (const Category category : { Category::automatic, Category::solid, Category::custom })
            EXPECT_EQ(picker->section(category)->isOpen(), category == c.open)
                << rawValue(c.mode).toStdString();
    }

    host.mode.set(M::black);
    auto picker = host.picker(false);
    // Brings the solid section for black to rest first, so the progress measured below belongs
    // only to the switch to custom.
    host.settle();
    host.mode.set(M::custom);
    host.clock.drain();
    // The expanded category changes as soon as the change is delivered; only the reveal takes
    // time.
    EXPECT_EQ(picker->expandedCategory(), Category::custom);
    host.clock.advance(ContentColorPaletteSwatches::accordionDuration / 2);
    const qreal halfway = picker->section(Category::custom)->revealProgress();
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 1);
    // The opening and closing sections mirror each other: with custom at 0.6, solid must lie
    // within 0.05 of 0.4, which keeps their combined height steady.
    EXPECT_NEAR(picker->section(Category::solid)->revealProgress(), 1 - halfway, 0.05) << "one animation";
    host.settle();
    EXPECT_TRUE(picker->customColorRow()->isVisibleTo(picker.get()));
    EXPECT_EQ(host.modeWrites, 0) << "following the host writes nothing back";
}

TEST_F(ContentColorPaletteSwatchesTest, HeaderClicksOpenAnotherSectionButNeverCloseTheOpenOne)
{
    auto picker = host.picker(false);
    ContentColorSectionHeader *autoHeader = picker->section(Category::automatic)->header();
    // The host starts on automatic, so this section is already open and the click must not act as
    // a toggle.
    autoHeader->click();
    EXPECT_EQ(picker->expandedCategory(), Category::automatic);
    EXPECT_TRUE(picker->section(Category::automatic)->isOpen());
    EXPECT_EQ(autoHeader->chevronSymbol(), QStringLiteral("chevron.down"));
    picker->section(Category::solid)->header()->click();
    EXPECT_EQ(picker->expandedCategory(), Category::solid);
    EXPECT_FALSE(picker->section(Category::automatic)->isOpen());
    EXPECT_EQ(autoHeader->chevronSymbol(), QStringLiteral("chevron.right"));
    EXPECT_EQ(host.modeWrites, 0) << "opening a section chooses nothing";
}

TEST_F(ContentColorPaletteSwatchesTest, HeaderHoverPassesOnWhicheverOrderTheEventsArrive)
{
    auto picker = host.picker(false);
    ContentColorSectionHeader *first = picker->section(Category::automatic)->header();
    ContentColorSectionHeader *second = picker->section(Category::solid)->header();
    // Leave, then enter.
    hoverEnter(*first);
    EXPECT_EQ(picker->hoveredCategory(), Category::automatic);
    hoverLeave(*first);
    hoverEnter(*second);
    EXPECT_EQ(picker->hoveredCategory(), Category::solid);
    // Enter, then leave.
    hoverEnter(*first);
    // This late leave comes from the solid header when the hovered category is already automatic.
    // A leave may clear the value only if it still names the header being left; clearing it
    // regardless would give nullopt here.
    hoverLeave(*second);
    EXPECT_EQ(picker->hoveredCategory(), Category::automatic) << "a newly entered header keeps its highlight";
    hoverLeave(*first);
    EXPECT_EQ(picker->hoveredCategory(), std::nullopt);
}

TEST_F(ContentColorPaletteSwatchesTest, TheFullSolidRowScrollsToASolidModeAfterTheDelayOnly)
{
    host.mode.set(M::applePink);
    auto picker = host.picker(false, 300);
    ContentColorSwatchRow *row = picker->row(Category::solid);
    // The target is taken from the row itself, so the test holds no pixel numbers that depend on
    // swatch sizes. The optional is checked before it is dereferenced.
    const std::optional<int> target = row->centringOffset(picker->solidSwatchButton(M::applePink));
    ASSERT_TRUE(target.has_value());
    ASSERT_GT(*target, 0) << "the row must be narrower than its swatches for this case";
    host.clock.advance(ContentColorPaletteSwatches::scrollDelay - 0.02);
    EXPECT_EQ(row->scrollOffset(), 0) << "nothing moves before the delay";
    // Together with the step above this reaches scrollDelay plus half of scrollDuration, the
    // middle of the scroll.
    host.clock.advance(0.02 + ContentColorPaletteSwatches::scrollDuration / 2);
    EXPECT_GT(row->scrollOffset(), 0);
    host.settle();
    EXPECT_EQ(row->scrollOffset(), *target) << "as far as the range allows";

    // A later change of mode scrolls too; auto and custom do not.
    picker->solidSwatchButton(M::black)->click();
    // Black is the first swatch, so centring it brings the row back to its start at 0.
    host.settle();
    EXPECT_EQ(row->scrollOffset(), 0);
    host.mode.set(M::automatic);
    host.settle();
    EXPECT_EQ(row->scrollOffset(), 0);

    ContentColorPickerHost automatic(M::automatic);
    auto other = automatic.picker(false, 300);
    automatic.settle();
    EXPECT_EQ(other->row(Category::solid)->scrollOffset(), 0);
    EXPECT_FALSE(other->row(Category::solid)->isScrolling());
}

TEST_F(ContentColorPaletteSwatchesTest, CompactRowsNeverScrollByThemselves)
{
    // Same mode and width as the case that scrolls the full row, so an offset of 0 comes from the
    // compact form and not from a row with room to spare.
    host.mode.set(M::applePink);
    auto picker = host.picker(true, 300);
    host.settle();
    EXPECT_EQ(picker->row(Category::solid)->scrollOffset(), 0);
    picker->solidSwatchButton(M::applePurple)->click();
    host.settle();
    EXPECT_EQ(picker->row(Category::solid)->scrollOffset(), 0);
    // section() returns null in the compact form, so callers must check the form or the pointer
    // first.
    EXPECT_EQ(picker->section(Category::solid), nullptr) << "no accordion";
}

TEST_F(ContentColorPaletteSwatchesTest, TheFormsLookAsApproved)
{
    host.mode.set(M::appleTeal);
    auto compact = host.picker(true, 372);
    compact->resize(372, compact->sizeHint().height());
    host.settle();
    expectMatchesApprovedInBothAppearances(*compact, QStringLiteral("clock-color-picker-compact"));

    ContentColorPickerHost custom(M::custom, hex("#5856D6"));
    auto full = custom.picker(false, 420);
    // The first settle lets the sections come to rest before the height is taken from sizeHint();
    // the second lets the resized layout finish before the picture is compared.
    custom.settle();
    full->resize(420, full->sizeHint().height());
    custom.settle();
    expectMatchesApprovedInBothAppearances(*full, QStringLiteral("clock-color-picker-full"));
}

} // namespace
