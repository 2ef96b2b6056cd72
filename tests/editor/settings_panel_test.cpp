// The editor's settings panel: unit choices write the store only on a change and the defaults key on
// every choice; the seconds switch writes only its binding; the header's buttons; its look.
#include "editor/settings_panel.h"

#include "kit/defaults.h"
#include "kit/localization.h"
#include "kit/observable.h"
#include "kit/test_clock.h"
#include "settings/user_settings.h"
#include "settings/user_settings_keys.h"
#include "ui/tovira_panel_header.h"
#include "ui/tovira_panel_surface.h"
#include "ui/tovira_toggle.h"
#include "ui/tovira_toggle_setting_row.h"
#include "ui_snapshot.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The tests show a settings panel over a store kept in a temporary directory, act on its controls
// or on the store, and compare what reached the store, the defaults key and the fixture's
// counters. The panel reports back through callbacks into the fixture, so a test reads its effects
// from showsSeconds, secondsWrites, dismissals and resets. Work queued on the test clock runs only
// at clock.drain(), so the click tests on units and seconds drain once after the setup and again
// before they check.
class SettingsPanelTest : public ::testing::Test
{
protected:
    // The callbacks capture the fixture, so the panel must not outlive it; the callers hold it in
    // a local. Without withReset the reset callback is an empty function, which is how a panel is
    // told to offer no reset.
    std::unique_ptr<SettingsPanel> panel(bool withReset = false)
    {
        auto result = std::make_unique<SettingsPanel>(settings,
            ToviraBinding<bool> { [this] { return showsSeconds; },
                [this](const bool &value) {
                    showsSeconds = value;
                    // Counts writes, not changes: a click that wrote the same value twice would
                    // leave showsSeconds right but the counter at 2.
                    ++secondsWrites;
                } },
            [this] { ++dismissals; }, false, withReset ? std::function<void()>([this] { ++resets; }) : nullptr);
        result->resize(440, result->sizeHint().height());
        result->show();
        return result;
    }

    // Whether an observer of a store value hears of a change from now on (each a counter of its own, so
    // an observer left from an earlier case counts nothing here).
    template <typename Read> std::shared_ptr<int> observe(Read read)
    {
        auto changes = std::make_shared<int>(0);
        // The lambda holds its own share of the counter, so an observer still registered after the
        // test case ends has a live integer to count in.
        kit::withObservationTracking(read, [changes] { ++*changes; });
        return changes;
    }

    // A missing key becomes "(absent)", which is no unit's raw value, so a key that was not
    // written fails the comparison and says so in the output.
    QString stored(QLatin1StringView key) const { return defaults.string(QString(key)).value_or(QStringLiteral("(absent)")); }

    kit::TestClock clock;
    QTemporaryDir dir;
    // Member order matters here: the path comes from dir and the settings below take these
    // defaults, so dir must be built first and removed last.
    kit::Defaults defaults { dir.filePath(QStringLiteral("settings.json")) };
    UserSettings settings { defaults };
    bool showsSeconds = true;
    int secondsWrites = 0;
    int dismissals = 0;
    int resets = 0;
};

TEST_F(SettingsPanelTest, ATemperatureChoiceNotifiesOnlyOnAChangeButAlwaysWritesTheKey)
{
    // Each row sets the unit in force and the key apart from each other. In "celsius again, key
    // stale" the store says celsius and the key "fahrenheit"; clicking pill 0 must notify 0 times
    // and still leave "celsius" in the key.
    const struct
    {
        const char *name;
        TemperatureUnit before;
        const char *keyBefore; // null: absent
        int pill;
        TemperatureUnit after;
        int notifications;
    } cases[] = {
        { "celsius to fahrenheit", TemperatureUnit::celsius, "celsius", 1, TemperatureUnit::fahrenheit, 1 },
        { "fahrenheit to celsius", TemperatureUnit::fahrenheit, "fahrenheit", 0, TemperatureUnit::celsius, 1 },
        // The unit in force again: nobody hears of it, but the key is written whatever it held.
        { "celsius again, key absent", TemperatureUnit::celsius, nullptr, 0, TemperatureUnit::celsius, 0 },
        { "celsius again, key stale", TemperatureUnit::celsius, "fahrenheit", 0, TemperatureUnit::celsius, 0 },
        { "fahrenheit again, key in another case", TemperatureUnit::fahrenheit, "Fahrenheit", 1,
            TemperatureUnit::fahrenheit, 0 },
    };
    const auto key = QString(UserSettingsKeys::temperatureUnitKey);
    for (const auto &c : cases) {
        settings.setTemperatureUnit(c.before);
        // Set after the unit, so whatever the setter does to the key, the key ends as the row
        // asks. An invalid QVariant stands for an absent key.
        defaults.set(key, c.keyBefore ? QVariant(QString::fromUtf8(c.keyBefore)) : QVariant());
        // Flushes what the setup queued, so that it cannot be mistaken for an effect of the click.
        clock.drain();
        const auto view = panel();
        // Registered after the setup and the building of the panel, so only the click can raise
        // the count.
        const auto notifications = observe([this] { return settings.temperatureUnit(); });

        mouseClick(view->temperaturePicker()->pills().at(c.pill), QPoint(4, 4));
        clock.drain();

        EXPECT_EQ(*notifications, c.notifications) << c.name;
        EXPECT_EQ(settings.temperatureUnit(), c.after) << c.name;
        EXPECT_EQ(stored(UserSettingsKeys::temperatureUnitKey), rawValue(c.after)) << c.name;
        EXPECT_EQ(view->temperaturePicker()->selectedIndex(), c.pill) << c.name;
    }
}

TEST_F(SettingsPanelTest, ASpeedChoiceNotifiesOnlyOnAChangeButAlwaysWritesTheKey)
{
    // As for temperature, pill 0 is the metric unit. In "mph again, key stale" the key goes from
    // "kmh" to "mph" with no notification, since the store already held mph.
    const struct
    {
        const char *name;
        SpeedUnit before;
        const char *keyBefore;
        int pill;
        SpeedUnit after;
        int notifications;
    } cases[] = {
        { "kmh to mph", SpeedUnit::kmh, "kmh", 1, SpeedUnit::mph, 1 },
        { "mph to kmh", SpeedUnit::mph, "mph", 0, SpeedUnit::kmh, 1 },
        { "kmh again, key absent", SpeedUnit::kmh, nullptr, 0, SpeedUnit::kmh, 0 },
        { "mph again, key stale", SpeedUnit::mph, "kmh", 1, SpeedUnit::mph, 0 },
    };
    const auto key = QString(UserSettingsKeys::speedUnitKey);
    for (const auto &c : cases) {
        settings.setSpeedUnit(c.before);
        defaults.set(key, c.keyBefore ? QVariant(QString::fromUtf8(c.keyBefore)) : QVariant());
        clock.drain();
        const auto view = panel();
        const auto notifications = observe([this] { return settings.speedUnit(); });

        mouseClick(view->speedPicker()->pills().at(c.pill), QPoint(4, 4));
        clock.drain();

        EXPECT_EQ(*notifications, c.notifications) << c.name;
        EXPECT_EQ(settings.speedUnit(), c.after) << c.name;
        EXPECT_EQ(stored(UserSettingsKeys::speedUnitKey), rawValue(c.after)) << c.name;
    }
}

TEST_F(SettingsPanelTest, ThePickersFollowUnitsChangedElsewhere)
{
    // The same panel stays open throughout and the store is changed directly, with no drain in
    // between: the selection must be right as soon as the setter returns. A fresh store starts at
    // celsius and km/h, index 0 in both pickers.
    const auto view = panel();
    EXPECT_EQ(view->temperaturePicker()->selectedIndex(), 0);
    EXPECT_EQ(view->speedPicker()->selectedIndex(), 0);
    settings.setTemperatureUnit(TemperatureUnit::fahrenheit);
    settings.setSpeedUnit(SpeedUnit::mph);
    EXPECT_EQ(view->temperaturePicker()->selectedIndex(), 1);
    EXPECT_EQ(view->speedPicker()->selectedIndex(), 1);
    // Labels in option order.
    QStringList labels;
    // This order is what gives the pill numbers in the choice tests their meaning: 0 and 1 are °C
    // and °F, then km/h and mph.
    for (QWidget *pill : view->temperaturePicker()->pills() + view->speedPicker()->pills())
        labels.append(pill->accessibleName());
    EXPECT_EQ(labels, (QStringList { QStringLiteral("°C"), QStringLiteral("°F"), QStringLiteral("km/h"), QStringLiteral("mph") }));
}

TEST_F(SettingsPanelTest, TheSecondsSwitchWritesItsBindingAndNothingElse)
{
    const auto view = panel();
    clock.drain();
    // Taken once the panel is built and drained, so the comparison at the end covers the clicks
    // alone.
    const QVariantMap before = defaults.dictionaryRepresentation();
    const auto records = settings.displaySettingsById();
    const bool globalSeconds = settings.showsSeconds();

    ToviraToggle *toggle = view->secondsRow()->toggle();
    // Fetched once and asked again after the click, so the switch must report its present value
    // through the same interface.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(toggle);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), kit::tr("Display Seconds"));
    EXPECT_EQ(accessible->text(QAccessible::Value), kit::tr("On"));

    // The click goes to the row, not to the toggle inside it, and must still cause one write: true
    // becomes false here and true again at the second click.
    mouseClick(view->secondsRow(), QPoint(4, 4));
    clock.drain();
    EXPECT_EQ(secondsWrites, 1);
    EXPECT_FALSE(showsSeconds);
    EXPECT_EQ(accessible->text(QAccessible::Value), kit::tr("Off"));

    mouseClick(view->secondsRow(), QPoint(4, 4));
    clock.drain();
    EXPECT_EQ(secondsWrites, 2);
    EXPECT_TRUE(showsSeconds);

    // Compares the whole dictionary, so a write to an unrelated key would fail too.
    EXPECT_EQ(defaults.dictionaryRepresentation(), before);
    EXPECT_EQ(settings.displaySettingsById(), records);
    EXPECT_EQ(settings.showsSeconds(), globalSeconds);
    EXPECT_EQ(dismissals, 0);
}

TEST_F(SettingsPanelTest, TheHeaderOffersResetOnlyWhenGivenOneThenClose)
{
    {
        const auto view = panel(false);
        EXPECT_EQ(view->resetButton(), nullptr);
        ASSERT_EQ(view->header()->trailing().size(), 1);
        EXPECT_EQ(view->header()->trailing().first(), view->closeButton());
        view->closeButton()->click();
        EXPECT_EQ(dismissals, 1);
    }
    {
        const auto view = panel(true);
        ASSERT_NE(view->resetButton(), nullptr);
        EXPECT_EQ(view->header()->trailing(), (QList<QWidget *> { view->resetButton(), view->closeButton() }));
        // Both positions are mapped to the panel, since a button's own x is relative to its
        // parent.
        EXPECT_LT(view->resetButton()->mapTo(view.get(), QPoint()).x(), view->closeButton()->mapTo(view.get(), QPoint()).x());
        view->resetButton()->click();
        EXPECT_EQ(resets, 1);
        // Still 1 from the first block: resetting does not close the panel.
        EXPECT_EQ(dismissals, 1);
    }
    EXPECT_FALSE(panel()->surface()->showsShadow());
}

TEST_F(SettingsPanelTest, LooksApproved)
{
    // Departs from the starting state, so the picture shows a switch that is off, a second pill
    // selected and the reset button.
    showsSeconds = false;
    settings.setSpeedUnit(SpeedUnit::mph);
    const auto view = panel(true);
    clock.drain();
    expectMatchesApprovedInBothAppearances(*view, QStringLiteral("settings-panel"));
}

} // namespace
