// The controls' looks, light and dark, at scales 1 and 2, against approved images.
#include "ui/tovira_divider.h"
#include "ui/tovira_pill_picker.h"
#include "ui/tovira_toggle.h"
#include "ui/tovira_toggle_setting_row.h"

#include "kit/test_clock.h"
#include "ui_snapshot.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>

#include <memory>

namespace {

enum class Unit {
    celsius,
    fahrenheit,
    kelvin,
};

// Both pickers take this as their label function. Kelvin is the final fallback, so a unit added to
// the enum would be labelled K until it gets a branch here.
QString unitLabel(const Unit &u)
{
    return u == Unit::celsius ? QStringLiteral("°C") : u == Unit::fahrenheit ? QStringLiteral("°F") : QStringLiteral("K");
}

TEST(ApprovedLookTest, Divider)
{
    QWidget box;
    // The margins of 4 on each side leave the layout 52 by 1, so the divider is drawn as a
    // one-pixel line with empty space around it in the image.
    box.resize(60, 9);
    auto *layout = new QHBoxLayout(&box);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(new ToviraDivider);
    box.show();
    expectMatchesApprovedInBothAppearances(box, QStringLiteral("divider"));
}

TEST(ApprovedLookTest, ToggleOnAndOff)
{
    // Declared before the toggles, so it outlives each of them.
    kit::TestClock clock;
    for (const bool on : { false, true }) {
        bool value = on;
        // Getter and setter both hold `value` by reference, so it has to be declared before the
        // toggle and live as long as it does.
        ToviraToggle toggle(QStringLiteral("Seconds"), { [&] { return value; }, [&](const bool &v) { value = v; } });
        toggle.show();
        expectMatchesApprovedInBothAppearances(toggle, on ? QStringLiteral("toggle-on") : QStringLiteral("toggle-off"));
    }
}

TEST(ApprovedLookTest, PillPickers)
{
    // One value behind one binding serves both pickers, so Fahrenheit is the selection in each
    // image. The menu offers only two of the three units, and the selected value has to be among
    // them for its label to show.
    Unit value = Unit::fahrenheit;
    ToviraBinding<Unit> binding { [&] { return value; }, [&](const Unit &v) { value = v; } };
    ToviraPillPicker<Unit> prominent(binding, { Unit::celsius, Unit::fahrenheit, Unit::kelvin },
        ToviraPillPickerStyle::prominent, unitLabel);
    prominent.show();
    expectMatchesApprovedInBothAppearances(prominent, QStringLiteral("pill-picker-prominent"));
    ToviraPillPicker<Unit> menu(binding, { Unit::celsius, Unit::fahrenheit }, ToviraPillPickerStyle::menu, unitLabel);
    menu.show();
    expectMatchesApprovedInBothAppearances(menu, QStringLiteral("pill-picker-menu"));
}

TEST(ApprovedLookTest, ToggleSettingRows)
{
    kit::TestClock clock;
    for (const auto style : { ToviraSettingRowStyle::card, ToviraSettingRowStyle::plain }) {
        bool value = true;
        ToviraToggleSettingRow row(QStringLiteral("calendar"), QStringLiteral("Show the date"), style, 8, 4,
            { [&] { return value; }, [&](const bool &v) { value = v; } });
        // The width is fixed by hand and only the height comes from the size hint, so the image is
        // 260 wide for both styles.
        row.resize(260, row.sizeHint().height());
        row.show();
        expectMatchesApprovedInBothAppearances(row,
            style == ToviraSettingRowStyle::card ? QStringLiteral("toggle-row-card")
                                                 : QStringLiteral("toggle-row-plain"));
    }
}

} // namespace
