// The two pickers' colour wells share the one colour panel: the well that opened it last, of either
// picker, takes the colours it reports, and no other well does.
#include "background_picker_test_support.h"

#include "kit/widgets/color_panel.h"
#include "pickers/background_color_well.h"
#include "pickers/background_custom_color_editor.h"
#include "pickers/content_color_palette_swatches.h"
#include "pickers/content_color_well.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorWellTest, ThePanelWritesOnlyToTheWellThatOpenedItLastAcrossPickers)
{
    BackgroundPickerHost background(BackgroundPreset::customSolid);
    auto backgroundPicker = background.picker(true);
    BackgroundColorWell *backgroundWell
        = backgroundPicker->customEditor()->well(BackgroundPaletteSwatches::Well::color);
    ASSERT_NE(backgroundWell, nullptr);

    // The picker keeps none of this state: it reads and writes these locals through its getters
    // and setters, so they are declared before it and outlive it.
    ContentColorMode mode = ContentColorMode::custom;
    std::optional<QColor> contentColor = QColor(Qt::red);
    // Counting writes catches a stray one that happens to store the same colour.
    int contentWrites = 0;
    ContentColorPaletteSwatches contentPicker(
        { [&mode] { return mode; }, [&mode](const ContentColorMode &next) { mode = next; } },
        { [&contentColor] { return contentColor; },
            [&contentColor, &contentWrites](const std::optional<QColor> &next) {
                ++contentWrites;
                contentColor = next;
            } },
        true);
    kit::ColorPanel &panel = kit::ColorPanel::shared();

    backgroundWell->openColorPanel();
    // The panel is still open for the background well here, so this call has to take it over
    // without a close in between.
    contentPicker.colorWell()->openColorPanel();
    panel.setColor(QColor(10, 20, 30));
    EXPECT_EQ(contentColor, QColor(10, 20, 30));
    EXPECT_EQ(background.colorWrites(), 0) << "the background well gave the panel up";

    backgroundWell->openColorPanel();
    panel.setColor(QColor(40, 50, 60));
    EXPECT_EQ(background.solid, QColor(40, 50, 60));
    EXPECT_EQ(background.solidWrites, 1);
    // The count is still 1 from the first colour; a second write would mean both wells were
    // listening.
    EXPECT_EQ(contentWrites, 1) << "the content well gave the panel up";
    EXPECT_EQ(BackgroundColorWell::activeWell(), backgroundWell);
    // The panel is one object for the whole process, so it is hidden again for the tests that
    // follow.
    panel.hide();
}

} // namespace
