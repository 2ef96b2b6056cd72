// The pill picker: clicks write the binding, selection shown from the binding, metrics, its look.
#include "ui/tovira_pill_picker.h"

#include "ui_snapshot.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

#include <memory>

namespace {

enum class Unit {
    celsius,
    fahrenheit,
    kelvin,
};

// The picker reads and writes value through the two lambdas, which hold this, so a Fixture must
// stay where it was built. The picker is declared last and therefore destroyed first, while value
// and written still exist.
struct Fixture
{
    Unit value = Unit::celsius;
    QList<Unit> written;
    std::unique_ptr<ToviraPillPicker<Unit>> picker;

    explicit Fixture(QList<Unit> options = { Unit::celsius, Unit::fahrenheit },
        ToviraPillPickerStyle style = ToviraPillPickerStyle::prominent)
    {
        picker = std::make_unique<ToviraPillPicker<Unit>>(
            ToviraBinding<Unit> { [this] { return value; }, [this](const Unit &v) {
                                     value = v;
                                     written.append(v);
                                 } },
            options, style, [](const Unit &u) {
                // Kelvin gets the long label, which the size test relies on to push a pill past
                // its minimum width.
                return u == Unit::celsius ? QStringLiteral("°C")
                    : u == Unit::fahrenheit ? QStringLiteral("°F") : QStringLiteral("Kelvin scale");
            });
        picker->show();
    }

    void click(int pill) { mouseClick(picker->pills().at(pill), QPoint(1, 1)); }
};

// Writing is not skipped when the value is unchanged: clicking 1, 1, 0 records three writes,
// fahrenheit twice.
TEST(ToviraPillPickerTest, EveryClickWritesItsOptionAlsoTheSelectedOneAgain)
{
    Fixture f;
    f.click(1);
    f.click(1);
    f.click(0);
    EXPECT_EQ(f.written, QList<Unit>({ Unit::fahrenheit, Unit::fahrenheit, Unit::celsius }));
    EXPECT_EQ(f.picker->selectedIndex(), 0);
}

TEST(ToviraPillPickerTest, AValueNotAmongTheOptionsShowsNoneSelected)
{
    Fixture f;
    // Set behind the picker's back, with no notice to it: selectedIndex() must read the binding
    // when asked. Kelvin is not one of the two default options, so it gives -1.
    f.value = Unit::kelvin;
    EXPECT_EQ(f.picker->selectedIndex(), -1);
    f.click(0);
    EXPECT_EQ(f.picker->selectedIndex(), 0);
}

TEST(ToviraPillPickerTest, SizesFollowTheStyleMetrics)
{
    const struct
    {
        const char *name;
        ToviraPillPickerStyle style;
        QSize emptyTray;
    } cases[] = {
        { "prominent", ToviraPillPickerStyle::prominent, { 8, 8 } },
        { "menu", ToviraPillPickerStyle::menu, { 6, 6 } },
    };
    for (const auto &c : cases) {
        // Without pills just the tray's own padding is left, 8 or 6 in total both ways.
        Fixture empty({}, c.style);
        EXPECT_EQ(empty.picker->size(), c.emptyTray) << c.name;

        Fixture two({ Unit::celsius, Unit::kelvin }, c.style);
        EXPECT_EQ(two.picker->pills().at(0)->width(), 38) << c.name << ": a short label keeps the minimum width";
        EXPECT_GT(two.picker->pills().at(1)->width(), 38) << c.name << ": a long label widens its pill";
        // The two pills, the gap of 4 between them and the padding add up to the whole width; for
        // prominent, that is 38 + 4 + the long pill + 8.
        EXPECT_EQ(two.picker->width(),
            two.picker->pills().at(0)->width() + 4 + two.picker->pills().at(1)->width() + c.emptyTray.width())
            << c.name;
    }
}

TEST(ToviraPillPickerTest, PillsAreButtonsNamedByTheirText)
{
    Fixture f;
    EXPECT_EQ(f.picker->pills().at(0)->accessibleName(), QStringLiteral("°C"));
    EXPECT_NE(qobject_cast<QAbstractButton *>(f.picker->pills().at(1)), nullptr);
}

} // namespace
