// The clock colour swatches: rings and hover by selection and pointer, the automatic swatch ignoring the
// pointer, the placeholder, the names read out, and "Copy Color".
#include "content_color_picker_test_support.h"

#include "pickers/content_color_swatch_button.h"
#include "ui/tovira_colors.h"
#include "ui_snapshot.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

using M = ContentColorMode;

// Checks swatch buttons as the picker wires them, because hover and selection show both on the
// button and on the picker that holds it. Pointer events and clicks go in at the button, and the
// tests read back ring, hover progress, names and menu. The ring and shadow ease with the test
// clock, so final values are read after settle(). The host starts on black, which gives one
// selected solid swatch and leaves the others to show the unselected look.
class ContentColorSwatchButtonTest : public ::testing::Test
{
protected:
    ContentColorPickerHost host { M::black };
};

TEST_F(ContentColorSwatchButtonTest, RingsAndShadowsFollowSelectionAndHover)
{
    auto picker = host.picker(true);
    ContentColorSwatchButton *black = picker->solidSwatchButton(M::black);
    ContentColorSwatchButton *teal = picker->solidSwatchButton(M::appleTeal);
    // Ring colours depend on the appearance, so it is read from a live swatch and not assumed; the
    // other swatches compared with it sit in the same picker.
    const kit::Appearance::Name appearance = ToviraColors::appearanceOf(teal);

    EXPECT_EQ(black->ringWidth(), 2);
    EXPECT_EQ(black->ringColor(), ToviraColors::accent(black));
    EXPECT_EQ(teal->ringWidth(), 1);
    // An unselected ring is the primary colour at 0.15 and rises to 0.35 under the pointer; a
    // selected one is twice as wide and takes the accent.
    EXPECT_EQ(teal->ringColor(), ToviraColors::primary(appearance, 0.15));

    hoverEnter(*teal);
    // The picker knows the hovered swatch at once, before the clock moves; only the button's look
    // is eased.
    EXPECT_EQ(picker->hoveredSwatch(), M::appleTeal);
    host.clock.advance(ContentColorSwatchButton::hoverDuration / 2);
    EXPECT_GT(teal->hoverProgress(), 0);
    EXPECT_LT(teal->hoverProgress(), 1) << "eased";
    host.settle();
    EXPECT_EQ(teal->ringColor(), ToviraColors::primary(appearance, 0.35));
    hoverLeave(*teal);
    host.settle();
    EXPECT_EQ(picker->hoveredSwatch(), std::nullopt);
    EXPECT_EQ(teal->hoverProgress(), 0);

    hoverEnter(*black);
    host.settle();
    EXPECT_EQ(black->ringColor(), ToviraColors::accent(black)) << "selected stays accent while hovered";
    EXPECT_EQ(black->hoverProgress(), 1) << "its shadow still rises";
    hoverLeave(*black);

    ContentColorSwatchButton *custom = picker->customSwatchButton();
    EXPECT_FALSE(custom->showsColor()) << "the plus placeholder";
    hoverEnter(*custom);
    host.settle();
    // The custom swatch reports hover through its own flag, apart from hoveredSwatch().
    EXPECT_TRUE(picker->hoveredCustom());
    EXPECT_EQ(custom->ringColor(), ToviraColors::primary(appearance, 0.35))
        << "the placeholder's ring hovers too";
    hoverLeave(*custom);

    ContentColorSwatchButton *automatic = picker->autoSwatchButton();
    hoverEnter(*automatic);
    host.settle();
    // The same enter and settle brought black to 1, so 0 here means the event was ignored and not
    // merely unfinished.
    EXPECT_EQ(automatic->hoverProgress(), 0) << "the automatic swatch ignores the pointer";
    EXPECT_EQ(automatic->ringColor(), ToviraColors::primary(appearance, 0.15));
    hoverLeave(*automatic);
}

TEST_F(ContentColorSwatchButtonTest, NamesAndTooltipsAreTheirOwn)
{
    auto picker = host.picker(false);
    EXPECT_EQ(
        picker->solidSwatchButton(M::appleTeal)->accessibleName(), QStringLiteral("Content color Teal"));
    EXPECT_EQ(picker->solidSwatchButton(M::appleTeal)->toolTip(), QStringLiteral("Teal"));
    EXPECT_EQ(picker->customSwatchButton()->accessibleName(), QStringLiteral("Content color Custom"));
    EXPECT_EQ(picker->customSwatchButton()->toolTip(), QStringLiteral("Custom"));
    // The automatic swatch carries neither name nor tooltip, even in the full form, where the
    // others have both.
    EXPECT_TRUE(picker->autoSwatchButton()->accessibleName().isEmpty());
    EXPECT_TRUE(picker->autoSwatchButton()->toolTip().isEmpty());

    auto compact = host.picker(true);
    EXPECT_TRUE(compact->solidSwatchButton(M::appleTeal)->toolTip().isEmpty())
        << "no tooltips in the compact form";

    // Qt owns the returned interface, so the test must not delete it.
    QAccessibleInterface *black = QAccessible::queryAccessibleInterface(picker->solidSwatchButton(M::black));
    ASSERT_NE(black, nullptr);
    // The selected state is exposed to assistive tools too: black is the host's mode, paper is
    // not.
    EXPECT_TRUE(black->state().selected);
    EXPECT_FALSE(
        QAccessible::queryAccessibleInterface(picker->solidSwatchButton(M::paper))->state().selected);
}

TEST_F(ContentColorSwatchButtonTest, CopyColorLeavesTheSwatchesHexOnTheClipboard)
{
    auto picker = host.picker(true);
    // Puts known text on the clipboard so that earlier contents cannot pass for a copied colour.
    QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
    const struct
    {
        M mode;
        const char *text;
    } cases[] = { { M::black, "#000000" }, { M::paper, "#F7F5EF" }, { M::appleRed, "#F06A62" } };
    for (const auto &c : cases) {
        // Made without a parent, the menu belongs to the caller, and the unique_ptr frees it on
        // each pass.
        std::unique_ptr<QMenu> menu(picker->solidSwatchButton(c.mode)->copyColorMenu(nullptr));
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("Copy Color"));
        // Triggering the action runs the copy without opening the menu, which would wait for
        // input.
        menu->actions().first()->trigger();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromLatin1(c.text));
    }
    // Only solid swatches offer the menu; the other two return null, so callers must check before
    // showing it.
    EXPECT_EQ(picker->customSwatchButton()->copyColorMenu(nullptr), nullptr);
    EXPECT_EQ(picker->autoSwatchButton()->copyColorMenu(nullptr), nullptr);
}

} // namespace
