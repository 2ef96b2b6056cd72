// The custom background editor: a well opens the colour panel at its colour without writing, the panel's
// changes reach only the well that opened it last (converted to sRGB, one write each), and the dial writes
// whole degrees once per step.
#include "background_picker_test_support.h"

#include "kit/widgets/color_panel.h"
#include "pickers/background_color_well.h"
#include "pickers/background_custom_color_editor.h"
#include "pickers/background_palette_text_p.h"
#include "pickers/menu_row_controls.h"
#include "ui_snapshot.h"

#include <QColorDialog>
#include <QColorSpace>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using P = BackgroundPreset;
using Well = BackgroundPaletteSwatches::Well;

// Fixture holding the host whose selection and colours the picker is bound to. Tests keep the
// picker in a local, so it is destroyed before the host it reads from and writes to.
class BackgroundCustomColorEditorTest : public ::testing::Test
{
protected:
    // The panel is one shared object that outlives a test; left visible, it would carry over into
    // the next one.
    void TearDown() override { kit::ColorPanel::shared().hide(); }

    // Shows a picker 372 wide at its own preferred height. The selection is set on the host before
    // the picker is built, and such a direct set is not counted in selectionWrites, so tests can
    // still expect 0 there.
    std::unique_ptr<BackgroundPaletteSwatches> shownPicker(P selection)
    {
        host.selection.set(selection);
        auto picker = host.picker(true);
        picker->resize(372, picker->sizeHint().height());
        picker->show();
        return picker;
    }

    static void click(BackgroundColorWell *well) { mouseClick(well, well->rect().center()); }

    BackgroundPickerHost host;
};

TEST_F(BackgroundCustomColorEditorTest, AWellOpensThePanelAtItsColourWithoutWriting)
{
    // The settings get a colour while host.solid stays empty, so the well must show the fallback.
    host.settings.setCustomSolidColor(QColor(Qt::darkCyan));
    auto picker = shownPicker(P::customSolid);
    BackgroundColorWell *well = picker->customEditor()->well(Well::color);
    ASSERT_NE(well, nullptr);
    EXPECT_EQ(well->color(), QColor(Qt::darkCyan)) << "the global colour stands in";
    click(well);
    kit::ColorPanel &panel = kit::ColorPanel::shared();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(panel.isFloating());
    EXPECT_FALSE(panel.dialog()->testOption(QColorDialog::ShowAlphaChannel));
    EXPECT_EQ(panel.color(), QColor(Qt::darkCyan));
    EXPECT_EQ(BackgroundColorWell::activeWell(), well);
    EXPECT_EQ(host.colorWrites(), 0);
    EXPECT_EQ(host.selectionWrites, 0);
}

TEST_F(BackgroundCustomColorEditorTest, PanelChangesReachOnlyTheWellThatOpenedItLast)
{
    auto picker = shownPicker(P::customGradient);
    BackgroundCustomColorEditor *editor = picker->customEditor();
    kit::ColorPanel &panel = kit::ColorPanel::shared();

    click(editor->well(Well::start));
    panel.setColor(QColor(10, 20, 30));
    EXPECT_EQ(host.start, QColor(10, 20, 30));
    EXPECT_EQ(host.startWrites, 1);
    EXPECT_EQ(host.endWrites, 0) << "the end stays empty";
    EXPECT_EQ(picker->gradientStops(P::customGradient),
        (BackgroundPaletteSwatches::ColorPair { QColor(10, 20, 30), QColor(10, 20, 30) }));

    // The panel is still open for the start well. The click must hand it over without the start
    // well taking the end well's colour as a change, so startWrites remains 1.
    click(editor->well(Well::end));
    EXPECT_EQ(host.startWrites, 1) << "opening for the end well writes nothing";
    // Two different colours, so two writes, and the second one stays in host.end; neither may
    // touch the start.
    panel.setColor(QColor(200, 100, 50));
    panel.setColor(QColor(201, 100, 50));
    EXPECT_EQ(host.end, QColor(201, 100, 50));
    EXPECT_EQ(host.endWrites, 2) << "one write per change";
    EXPECT_EQ(host.start, QColor(10, 20, 30));
    EXPECT_EQ(host.startWrites, 1);
    EXPECT_EQ(picker->lastSelectedGradientEnd(), QColor(201, 100, 50));
    EXPECT_EQ(picker->lastSelectedGradientStart(), QColor(10, 20, 30));
    EXPECT_EQ(host.selectionWrites, 0) << "a well never changes the selection";
}

TEST_F(BackgroundCustomColorEditorTest, PickedColoursAreStoredInSrgb)
{
    auto picker = shownPicker(P::customSolid);
    BackgroundColorWell *well = picker->customEditor()->well(Well::color);
    const struct
    {
        const char *name;
        QColor picked;
        QColor stored;
    } cases[] = {
        { "sRGB as it is", QColor(12, 34, 56), QColor(12, 34, 56) },
        { "HSV converted", QColor::fromHsv(0, 255, 255), QColor(255, 0, 0) },
        { "CMYK converted", QColor::fromCmykF(0, 1, 1, 0), QColor(255, 0, 0) },
    };
    for (const auto &c : cases) {
        well->takeColor(c.picked);
        ASSERT_TRUE(host.solid.has_value());
        // rgba() converts from other colour models, so an unconverted HSV red would pass the next
        // check; spec() is what shows that the stored value really is RGB.
        EXPECT_EQ(host.solid->spec(), QColor::Rgb) << c.name;
        EXPECT_EQ(host.solid->rgba(), c.stored.rgba()) << c.name;
        EXPECT_EQ(picker->lastSelectedSolidColor(), *host.solid) << c.name;
    }
}

TEST_F(BackgroundCustomColorEditorTest, ADialDragWritesWholeDegreesOncePerStep)
{
    auto picker = shownPicker(P::customGradient);
    AngleDial *dial = picker->customEditor()->angleDial();
    ASSERT_NE(dial, nullptr);
    EXPECT_EQ(dial->size(), QSize(56, 56));
    const QPointF centre = AngleDial::center(dial->size());
    // A point on the dial at a given direction and distance from its centre. Widget y grows
    // downwards, so 90 degrees with radius 20 lies 20 pixels below the centre and 180 lies to its
    // left. toPoint() rounds to whole pixels, which is why the final angle is checked within 1
    // degree.
    const auto at = [&centre](double degrees, double radius) {
        const double theta = degrees * M_PI / 180;
        return QPointF(centre.x() + radius * std::cos(theta), centre.y() + radius * std::sin(theta))
            .toPoint();
    };
    mousePress(dial, at(90, 20));
    mouseMove(dial, at(90, 15)); // the same direction: no new degree
    mouseMove(dial, at(90, 10));
    // The press wrote once; the two moves stayed on the same ray, nearer the centre, and added
    // nothing.
    const int afterPress = host.angleWrites;
    EXPECT_EQ(afterPress, 1);
    mouseMove(dial, at(135, 20));
    mouseMove(dial, at(180, 20));
    mouseRelease(dial, at(180, 20));
    // The moves to 135 and 180 add one write each, and the release at the point already reached
    // adds none: 1 + 2 = 3.
    EXPECT_EQ(host.angleWrites, afterPress + 2);
    EXPECT_EQ(host.angle, std::round(host.angle)) << "whole degrees";
    EXPECT_NEAR(host.angle, 180, 1);
    EXPECT_EQ(
        picker->customEditor()->angleValue()->text(), BackgroundCustomColorEditor::angleText(host.angle));
}

} // namespace
