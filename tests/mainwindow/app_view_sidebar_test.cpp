// The settings sidebar: one section open at a time and remembered (stored values good, bad and hidden), the
// Reset section and its divider by each of the customisations that bring it, each Settings and Energy row's
// writes, "Display Tovira on Screen" over global and display targets, the review and bug-report pages per
// locale, the update row, rows that outlive the sidebar, the Colors header's notice per tab, the keyboard
// (Tab, Space, the language menu's arrows and Return) and the approved looks.
#include "app_view_fixture.h"

#include "facehost/preview_build_scheduler.h"
#include "mainwindow/clock_language_picker.h"
#include "mainwindow/collapsible_sidebar_section.h"
#include "mainwindow/colors_section.h"
#include "mainwindow/settings_section.h"
#include "mainwindow/settings_sidebar.h"
#include "mainwindow/sidebar_action_section.h"
#include "pickers/global_color_info_banner.h"
#include "services/support_links.h"
#include "services/update_backend.h"
#include "services/update_controller.h"
#include "settings/clock_text.h"
#include "settings/face_color_config.h"
#include "support/approved_image.h"
#include "ui/tovira_colors.h"
#include "ui/tovira_divider.h"
#include "ui/tovira_pill_picker.h"
#include "ui/tovira_toggle.h"
#include "ui/tovira_toggle_setting_row.h"
#include "ui_snapshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QMenu>
#include <QScrollArea>
#include <QTest>
#include <QUrl>

namespace {

using Section = SettingsSidebar::SidebarSection;

// An update backend that says a check is possible and counts the checks a user starts. Tests move
// it into an UpdateController and keep a raw pointer to it, which is good only while that
// controller lives.
class CheckingUpdateBackend final : public UpdateBackend
{
public:
    void setAutomaticallyChecksForUpdates(bool) override { }
    // True from the start, so an update button that is still disabled before
    // UpdateController::start() is disabled by the controller's state and not by this answer.
    bool canCheckForUpdates() const override { return true; }
    void checkForUpdatesInBackground() override { }
    // Only this call counts. The background check above does nothing, so userChecks stays the
    // number of checks that came from a click.
    void checkForUpdates() override { ++userChecks; }

    int userChecks = 0;
};

// Adds to the view fixture a recording URL opener, a restored default locale and helpers that
// click and read the sidebar. Views live in the fixture's `views`; a test drops them with
// views.clear() to act out a closed window, and each AppView reference taken before that dangles
// afterwards.
class SidebarTest : public AppViewTest
{
protected:
    // Undoes what a test leaves in state that outlives it. The views go first, so that whatever
    // they queued in the shared scheduler, also while being torn down, is removed by the lines
    // after.
    ~SidebarTest() override
    {
        views.clear();
        // The scheduler is shared by the whole process: queued builds, a running drain timer or a
        // pause left here would reach the next test.
        PreviewBuildScheduler &scheduler = PreviewBuildScheduler::shared();
        scheduler.removeAllQueued();
        scheduler.stopDrainTimer();
        scheduler.setPauseBuildsUntil(0);
        QLocale::setDefault(savedLocale);
    }

    // Hides the base fixture's function of the same name and adds an opener that records each URL
    // instead of opening it. The lambda holds `this`, so the views that use it have to go before
    // the fixture does, which the destructor sees to.
    AppViewEnvironment viewEnvironment()
    {
        AppViewEnvironment environment = AppViewTest::viewEnvironment();
        environment.openUrl = [this](const QUrl &url) { opened.append(url); };
        return environment;
    }

    // A shown view over the fixture's environment and opener.
    AppView &sidebarView(UpdateController *updateController = nullptr)
    {
        AppViewEnvironment environment = viewEnvironment();
        environment.updateController = updateController;
        views.push_back(std::make_unique<AppView>(
            std::nullopt, [this](const QString &faceId) { settings.selectFace(faceId); }, environment));
        // The reference belongs to an element of `views` and stays good until views.clear(), also
        // when further views are added, since the vector holds pointers.
        AppView &view = *views.back();
        view.resize(AppView::minimumContentSize);
        view.show();
        settle();
        return view;
    }

    // Brings a view to rest after a change. Queued work can post events and their handling can
    // queue more work, so the two are run in turn three times; a single round could leave a
    // follow-up undone.
    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            clock.drain();
            QCoreApplication::sendPostedEvents();
        }
        // The sections' fades.
        clock.advance(0.3);
        // Delivers what the clock's step posted, so that checks made straight after settle() see
        // the end of the fade.
        QCoreApplication::sendPostedEvents();
    }

    // The sections that show as open.
    static QList<Section> openSections(const AppView &view)
    {
        // Filled in the fixed order of the loop, not in the order of opening. Comparing it with a
        // list of one section therefore also proves that the others it asks about are closed.
        QList<Section> open;
        for (const Section section : { Section::settings, Section::colors, Section::topBarSync,
                 Section::locationServices, Section::screensaver, Section::energy, Section::reset }) {
            if (view.sidebar().sidebarSection(section)->isExpanded())
                open.append(section);
        }
        return open;
    }

    // Sends a real mouse click, so the header must be shown and laid out. The point is half the
    // width across and 12 pixels down, which keeps it near the top edge however tall the header
    // is.
    static void clickHeader(AppView &view, Section section)
    {
        QAbstractButton *header = view.sidebar().sidebarSection(section)->header();
        QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(header->width() / 2, 12));
    }

    // The index is the row's place in settingsRows(): 1 is the seconds switch, 5 launch at login,
    // 6 the taskbar. A row that is no toggle row gives null, and callers use the result unchecked,
    // so reordering the rows means changing these numbers.
    ToviraToggleSettingRow *settingsSwitch(AppView &view, int index)
    {
        return qobject_cast<ToviraToggleSettingRow *>(view.generalSettings().settingsRows().at(index));
    }

    // A missing value and a stored empty string both come back empty; use defaults.string() where
    // the difference matters.
    QString stored(const char *key) const { return defaults.string(QString::fromLatin1(key)).value_or(QString()); }

    // In the order they were opened. A test that clicks repeatedly clears it between rounds.
    QList<QUrl> opened;
    // A default-constructed QLocale takes the default locale of that moment, which is before the
    // test body can change it.
    QLocale savedLocale;
};

TEST_F(SidebarTest, OneSectionIsOpenAtATimeAndRemembered)
{
    AppView &view = sidebarView();
    EXPECT_TRUE(openSections(view).isEmpty());

    clickHeader(view, Section::settings);
    settle();
    EXPECT_EQ(stored(AppView::expandedSidebarSectionKey), QStringLiteral("settings"));
    EXPECT_EQ(openSections(view), QList<Section> { Section::settings });

    // Opening another closes the open one; the sections follow without a pass over the whole view.
    const int passes = view.evaluationCount();
    // The count was read after settle(), so passes that the first opening still had pending are
    // not charged to this click.
    clickHeader(view, Section::energy);
    settle();
    EXPECT_EQ(view.evaluationCount(), passes) << "a section's click is the sections' alone";
    EXPECT_EQ(stored(AppView::expandedSidebarSectionKey), QStringLiteral("energy"));
    EXPECT_EQ(openSections(view), QList<Section> { Section::energy });
    // isHidden() is about the widget's own flag, so this holds only once the closing has finished
    // and the body was really hidden, not merely faded.
    EXPECT_TRUE(view.sidebar().sidebarSection(Section::settings)->body()->isHidden());

    // Closing the open one stores nothing open.
    clickHeader(view, Section::energy);
    settle();
    EXPECT_EQ(stored(AppView::expandedSidebarSectionKey), QString());
    EXPECT_TRUE(openSections(view).isEmpty());

    // A new window opens what was left open.
    view.sidebar().sidebarSection(Section::screensaver)->header()->click();
    // There is no settle() after the click: the choice has to be in the defaults by the time the
    // view is gone. `view` must not be used from here on.
    views.clear();
    AppView &reopened = sidebarView();
    EXPECT_EQ(openSections(reopened), QList<Section> { Section::screensaver });
}

TEST_F(SidebarTest, StoredValuesThatNameNoShownSectionOpenNothing)
{
    // Names are matched exactly, case included: "settings" would open a section, "Settings" opens
    // none. A value that fits nothing is no error, the sidebar just starts closed.
    const struct
    {
        const char *stored;
        QList<Section> open;
    } cases[] = {
        { "", {} },
        { "colors", { Section::colors } },
        { "locationServices", { Section::locationServices } },
        { "nowPlaying", {} },
        { "Settings", {} },
        { "bogus", {} },
        { "reset", {} }, // nothing is customised: no Reset section
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        // Stored before the view is made, since it is the new view that takes up the value. For
        // the same reason each round ends by dropping its view.
        defaults.set(QString::fromLatin1(AppView::expandedSidebarSectionKey), QString::fromLatin1(c.stored));
        AppView &view = sidebarView();
        EXPECT_EQ(openSections(view), c.open);
        views.clear();
    }
    // The hidden Reset section is remembered: it shows open once it exists.
    AppView &view = sidebarView();
    // The last case left "reset" in the defaults, so this view starts with a stored name whose
    // section is hidden. Changing the clock scale to 1.5 then brings the section into the living
    // view, already open.
    EXPECT_TRUE(view.sidebar().sidebarSection(Section::reset)->isHidden());
    settings.setClockScale(1.5);
    settle();
    EXPECT_FALSE(view.sidebar().sidebarSection(Section::reset)->isHidden());
    EXPECT_EQ(openSections(view), QList<Section> { Section::reset });
    // The next opening replaces the value.
    clickHeader(view, Section::settings);
    settle();
    // The customisation still stands, so Reset stays in the sidebar; it is only closed, like any
    // section when another opens.
    EXPECT_EQ(openSections(view), QList<Section> { Section::settings });
}

// First checks the sidebar with nothing customised, then makes one change at a time in a view that
// is already showing, so the section has to appear by itself and not just at construction.
TEST_F(SidebarTest, TheResetSectionComesWithEachCustomisation)
{
    const struct
    {
        const char *name;
        std::function<void(UserSettings &)> customise;
    } cases[] = {
        { "offset", [](UserSettings &s) { s.setClockOffsetX(12); } },
        { "scale", [](UserSettings &s) { s.setClockScale(0.8); } },
        { "background", [](UserSettings &s) { s.setBackgroundPreset(BackgroundPreset::black); } },
        { "clock colour", [](UserSettings &s) { s.setContentColorMode(ContentColorMode::black); } },
        { "flap colour",
            [](UserSettings &s) { s.setDepartureCustomFlapColor(QColor(Qt::red), QStringLiteral("flip-type"), std::nullopt); } },
        { "seconds", [](UserSettings &s) { s.setShowsSeconds(false); } },
    };
    {
        AppView &view = sidebarView();
        EXPECT_FALSE(view.sidebar().isResetSectionShown());
        EXPECT_TRUE(view.sidebar().resetDivider()->isHidden());
        EXPECT_TRUE(view.sidebar().sidebarSection(Section::reset)->isHidden());
        // Energy is followed directly by the action rows.
        QBoxLayout *layout = view.sidebarContentLayout();
        // Looks at the layout items strictly between Energy and the review row. The divider and
        // the Reset section keep their places there while hidden. Each item has to be a widget: a
        // spacer would give a null widget() here.
        const int energy = layout->indexOf(view.sidebar().sidebarSection(Section::energy));
        for (int i = energy + 1; i < layout->indexOf(view.sidebar().reviewRow()); ++i)
            EXPECT_TRUE(layout->itemAt(i)->widget()->isHidden());
        views.clear();
    }
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Takes back the previous case's change, so that the section's return can be due to this
        // case's change alone. drain() runs what the reset put off before the next view is built.
        settings.resetAllCustomizations();
        clock.drain();
        AppView &view = sidebarView();
        // Without this guard a customisation left over from an earlier case would make the checks
        // below pass for the wrong reason.
        ASSERT_FALSE(view.sidebar().isResetSectionShown());
        c.customise(settings);
        settle();
        EXPECT_TRUE(view.sidebar().isResetSectionShown());
        EXPECT_FALSE(view.sidebar().resetDivider()->isHidden());
        EXPECT_FALSE(view.sidebar().sidebarSection(Section::reset)->isHidden());
        views.clear();
    }
}

// Each choice has to write its key and take effect even when it equals the current one, which is
// why the tables list a value twice in a row.
TEST_F(SidebarTest, SettingsPickersWriteTheirKeysAlsoWhenUnchanged)
{
    AppView &view = sidebarView();
    const QString timeKey = QStringLiteral("tovira_time_format");
    const struct
    {
        TimeFormatPreference format;
        const char *stored;
        // For the system preference the expectation is asked from the machine at run time, so the
        // table holds on 12-hour and 24-hour systems alike.
        bool uses24Hour;
    } formats[] = {
        { TimeFormatPreference::twelveHour, "twelveHour", false },
        { TimeFormatPreference::twelveHour, "twelveHour", false }, // again: stored again
        { TimeFormatPreference::twentyFourHour, "twentyFourHour", true },
        { TimeFormatPreference::system, "system", uses24HourClock() },
    };
    for (const auto &c : formats) {
        SCOPED_TRACE(c.stored);
        // Removing the key is what makes the repeated case count. After the first "twelveHour" the
        // setting is unchanged, and without the removal the old stored text would satisfy the
        // check even if the second choice wrote nothing.
        defaults.remove(timeKey);
        // Put back for the same reason: the active preference must be seen to change through
        // chooseTimeFormat(), not to be left from the round before.
        setActiveTimeFormatPreference(TimeFormatPreference::system);
        view.generalSettings().chooseTimeFormat(c.format);
        EXPECT_EQ(settings.timeFormat(), c.format);
        EXPECT_EQ(defaults.string(timeKey), QString::fromLatin1(c.stored));
        EXPECT_EQ(activeTimeFormatPreference(), c.format);
        // The formatters were rebuilt for it.
        EXPECT_EQ(clockTimeFormatter().pattern == QStringLiteral("HH:mm"), c.uses24Hour);
    }

    const QString temperatureKey = QStringLiteral("tovira_temperature_unit");
    // Fahrenheit twice, then Celsius: the second round is the unchanged choice, the third the
    // change back. The speed units below follow the same pattern.
    for (const TemperatureUnit unit : { TemperatureUnit::fahrenheit, TemperatureUnit::fahrenheit, TemperatureUnit::celsius }) {
        defaults.remove(temperatureKey);
        view.generalSettings().chooseTemperatureUnit(unit);
        EXPECT_EQ(settings.temperatureUnit(), unit);
        EXPECT_EQ(defaults.string(temperatureKey), unit == TemperatureUnit::celsius ? "celsius" : "fahrenheit");
    }
    const QString speedKey = QStringLiteral("tovira_speed_unit");
    for (const SpeedUnit unit : { SpeedUnit::mph, SpeedUnit::mph, SpeedUnit::kmh }) {
        defaults.remove(speedKey);
        view.generalSettings().chooseSpeedUnit(unit);
        EXPECT_EQ(settings.speedUnit(), unit);
        EXPECT_EQ(defaults.string(speedKey), unit == SpeedUnit::kmh ? "kmh" : "mph");
    }
    view.generalSettings().chooseClockLanguage(ClockLanguage::fr);
    EXPECT_EQ(settings.clockLanguage(), ClockLanguage::fr);
    EXPECT_EQ(defaults.string(QStringLiteral("tovira_clock_language")), QStringLiteral("fr"));
    view.generalSettings().chooseClockLanguage(ClockLanguage::system);
    // The active preference and the formatters are held outside the fixture, so later tests would
    // inherit them. The preference is set first because the formatters are then rebuilt from it.
    setActiveTimeFormatPreference(TimeFormatPreference::system);
    rebuildTimeFormatters();
}

TEST_F(SidebarTest, ClickingThePillsWritesThroughTheSameSequence)
{
    // Opens the section from the start, so that its rows are visible and have a size for the mouse
    // click to land on.
    defaults.set(QString::fromLatin1(AppView::expandedSidebarSectionKey), QStringLiteral("settings"));
    AppView &view = sidebarView();
    auto *timeRow = qobject_cast<ToviraSettingRow *>(view.generalSettings().settingsRows().at(0));
    auto *picker = qobject_cast<ToviraPillPickerBase *>(timeRow->content());
    ASSERT_NE(picker, nullptr);
    // Pill 1 is the 12-hour choice; the pills' order is what ties an index to a format, here and
    // in selectedIndex() below.
    QWidget *twelve = picker->pills().at(1);
    QTest::mouseClick(twelve, Qt::LeftButton, {}, twelve->rect().center());
    EXPECT_EQ(settings.timeFormat(), TimeFormatPreference::twelveHour);
    EXPECT_EQ(stored("tovira_time_format"), QStringLiteral("twelveHour"));
    settle();
    // The setting and its key are checked right after the click, the picker's selection only after
    // settle(), when the view has caught up with the setting.
    EXPECT_EQ(picker->selectedIndex(), 1);
    // Leaves the active time format, which outlives this fixture, on the system's for the tests
    // that follow.
    view.generalSettings().chooseTimeFormat(TimeFormatPreference::system);
}

// Turning the global switch on clears the overrides of single faces and displays, so that seconds
// show everywhere. The test plants one override of each kind, both off, and watches them go.
TEST_F(SidebarTest, DisplaySecondsWinsOverEveryOverride)
{
    const QString face = QStringLiteral("xlarge-right");
    FaceColorConfig config;
    config.showsSeconds = false;
    settings.setFaceColorConfig(config, face);
    UserSettings::DisplaySettingsById records = settings.displaySettingsById();
    // Returns the changed records; they are put into the settings by the next line.
    records = settings.setShowsSecondsForDisplay(records, idOf(0), clock.now(), false);
    settings.setDisplaySettingsById(records);
    ASSERT_FALSE(settings.showsSecondsForFace(face, idOf(0)));

    defaults.set(QString::fromLatin1(AppView::expandedSidebarSectionKey), QStringLiteral("settings"));
    AppView &view = sidebarView();
    ToviraToggleSettingRow *seconds = settingsSwitch(view, 1);
    // The switch shows the global value and not the overrides: it is on although this face on this
    // display hides its seconds. That is why two clicks are needed to turn it on anew.
    ASSERT_TRUE(seconds->toggle()->isOn());
    // Off, then on again.
    QTest::mouseClick(seconds, Qt::LeftButton, {}, seconds->rect().center());
    EXPECT_FALSE(settings.showsSeconds());
    QTest::mouseClick(seconds, Qt::LeftButton, {}, seconds->rect().center());
    EXPECT_TRUE(settings.showsSeconds());
    // The faces' overrides go at once, the displays' on the next turn.
    EXPECT_FALSE(settings.faceColorConfigForFace(face).showsSeconds.has_value());
    // Must stay before drain(): it shows that the display records are still untouched within the
    // click's own turn.
    EXPECT_TRUE(settings.displaySettingsById().value(idOf(0)).showsSeconds.has_value());
    clock.drain();
    EXPECT_FALSE(settings.displaySettingsById().value(idOf(0)).showsSeconds.has_value());
    EXPECT_TRUE(settings.showsSecondsForFace(face, idOf(0)));
}

TEST_F(SidebarTest, SwitchRowsWriteTheirSettings)
{
    defaults.set(QString::fromLatin1(AppView::expandedSidebarSectionKey), QStringLiteral("settings"));
    AppView &view = sidebarView();
    // Clicks the middle of the row and not the switch in it: the whole row is the target.
    const auto click = [](QWidget *row) { QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center()); };

    // Launch at Login: the login item's state, asked after each change.
    ToviraToggleSettingRow *login = settingsSwitch(view, 5);
    EXPECT_FALSE(login->toggle()->isOn());
    click(login);
    // The login item changes within the click, while the switch is read only after settle(), when
    // it has followed the item's state.
    EXPECT_EQ(*loginStatus, LoginItemService::Status::enabled);
    settle();
    EXPECT_TRUE(login->toggle()->isOn());
    click(login);
    EXPECT_EQ(*loginStatus, LoginItemService::Status::notRegistered);
    settle();
    EXPECT_FALSE(login->toggle()->isOn());

    // Show in Taskbar.
    click(settingsSwitch(view, 6));
    EXPECT_FALSE(settings.showsDockIcon());
    EXPECT_EQ(defaults.boolValue(QStringLiteral("tovira_shows_dock_icon")), false);

    // The Energy rows.
    clickHeader(view, Section::energy);
    // Opening Energy closes Settings, so the clicks on the settings rows have to come before this.
    // settle() gives the Energy rows their place before they are clicked.
    settle();
    click(view.generalSettings().energyRows().at(0));
    EXPECT_FALSE(settings.isEnergyOptimizationEnabled());
    EXPECT_EQ(defaults.boolValue(QStringLiteral("tovira_energy_optimization_enabled")), false);
    click(view.generalSettings().energyRows().at(1));
    EXPECT_FALSE(settings.isBurnInProtectionEnabled());
    EXPECT_EQ(defaults.boolValue(QStringLiteral("tovira_burn_in_protection_enabled")), false);
    // A change made elsewhere shows.
    settings.setBurnInProtectionEnabled(true);
    settle();
    EXPECT_TRUE(view.generalSettings().energyRows().at(1)->toggle()->isOn());
}

// The switch follows what the login service reports, not what was clicked. When registering fails,
// it has to return to off by itself.
TEST_F(SidebarTest, AFailedLoginRegistrationLeavesTheSwitchAsTheSystemHasIt)
{
    // Registering returns an error text and status() stays notRegistered whatever was called, so
    // the service never reports success.
    class RefusingLoginItem : public LoginItemService
    {
    public:
        Status status() const override { return Status::notRegistered; }
        QString registerItem() override { return QStringLiteral("no autostart folder"); }
        QString unregisterItem() override { return QString(); }
    };
    LaunchAtLogin refusing(std::make_unique<RefusingLoginItem>());
    defaults.set(QString::fromLatin1(AppView::expandedSidebarSectionKey), QStringLiteral("settings"));
    // Built by hand and not through sidebarView(), which has no way to pass in another login
    // service.
    AppViewEnvironment environment = viewEnvironment();
    environment.launchAtLogin = &refusing;
    views.push_back(std::make_unique<AppView>(std::nullopt, [](const QString &) {}, environment));
    AppView &view = *views.back();
    view.resize(AppView::minimumContentSize);
    view.show();
    settle();
    ToviraToggleSettingRow *login = settingsSwitch(view, 5);
    QTest::mouseClick(login, Qt::LeftButton, {}, login->rect().center());
    settle();
    EXPECT_FALSE(refusing.isEnabled().get());
    EXPECT_FALSE(login->toggle()->isOn());
    // Checks the knob as well as the value: a click may have moved it, and it has to be back at
    // the off end, a full travel to the negative side.
    EXPECT_EQ(login->toggle()->thumbOffset(), -ToviraToggle::switchStyle().thumbTravel());
}

// The switch speaks for the apply target: one display, or all of them. For all it shows on as soon
// as one display is on, and turning it writes every display. Each case checks the state shown,
// flips it, and checks both displays.
TEST_F(SidebarTest, DisplayToviraOnScreenActsOnTheApplyTarget)
{
    // `missing` is a display without a record, `unset` a record without an `enabled` value. Both
    // count as on, so only `disabled` hides the clock.
    enum class Record { missing, enabled, disabled, unset };
    const struct
    {
        const char *name;
        bool global;
        Record first;
        Record second;
        bool shown;
    } cases[] = {
        { "display, no record", false, Record::missing, Record::missing, true },
        { "display, enabled", false, Record::enabled, Record::disabled, true },
        { "display, unset", false, Record::unset, Record::disabled, true },
        { "display, disabled", false, Record::disabled, Record::enabled, false },
        { "global, both off", true, Record::disabled, Record::disabled, false },
        { "global, one on", true, Record::disabled, Record::enabled, true },
        { "global, no records", true, Record::missing, Record::missing, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        UserSettings::DisplaySettingsById records;
        // Adds the record of one display. `missing` returns early so that no entry is made at all,
        // and `unset` adds an entry that leaves `enabled` empty.
        const auto put = [&](int index, Record record) {
            if (record == Record::missing)
                return;
            DisplaySettings settingsRecord;
            if (record != Record::unset)
                settingsRecord.enabled = record == Record::enabled;
            records.insert(idOf(index), settingsRecord);
        };
        put(0, c.first);
        put(1, c.second);
        settings.setDisplaySettingsById(records);
        // Stores "global", or "display:" followed by the id of display 0. The id is appended in
        // the second branch alone, because + binds tighter than the conditional.
        defaults.set(QString::fromLatin1(AppView::displayApplyTargetKey),
            c.global ? QStringLiteral("global") : QStringLiteral("display:") + idOf(0));
        AppView &view = sidebarView();
        // The view's own upkeep may add records; it changes no switch.
        EXPECT_EQ(view.generalSettings().isClockShownOnTarget(), c.shown);

        view.generalSettings().setClockShownOnTarget(!c.shown);
        EXPECT_EQ(view.generalSettings().isClockShownOnTarget(), !c.shown);
        // Reads a display by the same rule the switch uses: value() gives an empty record for an
        // unknown id, and an empty `enabled` counts as on.
        const auto enabled = [this](int index) {
            return settings.displaySettingsById().value(idOf(index)).enabled.value_or(true);
        };
        if (c.global) {
            // With "global, one on" the switch shows on, so flipping it has to turn off both
            // displays, also the one that was off already. With "global, no records" the flip has
            // to create what it needs to hold the off state.
            EXPECT_EQ(enabled(0), !c.shown);
            EXPECT_EQ(enabled(1), !c.shown);
        } else {
            EXPECT_EQ(enabled(0), !c.shown);
            // The other display keeps its switch.
            EXPECT_EQ(enabled(1), c.second != Record::disabled);
        }
        views.clear();
    }
    // Without displays nothing shows the clock.
    screens.clear();
    AppView &view = sidebarView();
    EXPECT_FALSE(view.generalSettings().isClockShownOnTarget());
}

// A row can be clicked after its view is gone. Its handlers then have to notice that and leave the
// settings and the stored values alone.
TEST_F(SidebarTest, RowsThatOutliveTheirSectionWriteNothing)
{
    AppView &view = sidebarView();
    const QList<QWidget *> rows = view.generalSettings().settingsRows();
    auto *timePicker
        = qobject_cast<ToviraPillPickerBase *>(qobject_cast<ToviraSettingRow *>(rows.at(0))->content());
    ASSERT_NE(timePicker, nullptr);
    // Taken out of the window before it goes, as a row whose deletion is still queued would be.
    std::unique_ptr<QWidget> time(rows.at(0));
    // From here both the pointer and the parent would delete the row. The setParent(nullptr) loop
    // below ends the parent's claim and has to run before views.clear(), or the rows would be
    // deleted twice.
    std::unique_ptr<QWidget> seconds(rows.at(1));
    std::unique_ptr<QWidget> shown(rows.at(7));
    for (QWidget *row : { time.get(), seconds.get(), shown.get() })
        row->setParent(nullptr);
    views.clear();
    // The values to compare with are taken after the view is gone, so anything its teardown
    // changes is not blamed on the clicks.
    const TimeFormatPreference format = settings.timeFormat();
    const std::optional<QString> storedFormat = defaults.string(QStringLiteral("tovira_time_format"));
    const UserSettings::DisplaySettingsById records = settings.displaySettingsById();
    // Gives the later check its meaning: a seconds row that still worked would turn this off.
    ASSERT_TRUE(settings.showsSeconds());

    // Uses click() and not a mouse event: the rows have no window any more and are not shown, so
    // there is nothing to aim at.
    qobject_cast<QAbstractButton *>(timePicker->pills().at(1))->click();
    qobject_cast<QAbstractButton *>(seconds.get())->click();
    qobject_cast<QAbstractButton *>(shown.get())->click();
    // Some writes are put off to a later turn, so the queue is run before the checks; a late write
    // would otherwise go unseen.
    clock.drain();
    EXPECT_EQ(settings.timeFormat(), format);
    EXPECT_EQ(defaults.string(QStringLiteral("tovira_time_format")), storedFormat);
    EXPECT_TRUE(settings.showsSeconds());
    EXPECT_EQ(settings.displaySettingsById(), records);
    // With nothing to ask, the switch shows off.
    EXPECT_FALSE(qobject_cast<ToviraToggleSettingRow *>(shown.get())->toggle()->isOn());
}

// The same for parts held by the sidebar itself: a section header, an action row that opens a
// page, and the update row, whose controller is still alive when it is clicked.
TEST_F(SidebarTest, RowsThatOutliveTheSidebarDoNothing)
{
    auto owned = std::make_unique<CheckingUpdateBackend>();
    // Taken before the move below hands the backend to the controller; it is used only while
    // `updates` exists.
    CheckingUpdateBackend *backend = owned.get();
    UpdateController updates(std::move(owned));
    AppView &view = sidebarView(&updates);
    updates.start();
    settle();
    // click() does nothing on a disabled button, so the count of zero at the end would prove
    // nothing unless the button was enabled here.
    ASSERT_TRUE(view.sidebar().updateRow()->button()->isEnabled());
    // Taken out of the window before it goes, as a row whose deletion is still queued would be.
    std::unique_ptr<CollapsibleSidebarSection> section(view.sidebar().sidebarSection(Section::energy));
    std::unique_ptr<SidebarActionSection> review(view.sidebar().reviewRow());
    std::unique_ptr<SidebarActionSection> update(view.sidebar().updateRow());
    // As with the rows above, this has to come before views.clear(), so that each widget is left
    // with one owner.
    for (QWidget *row : std::initializer_list<QWidget *> { section.get(), review.get(), update.get() })
        row->setParent(nullptr);
    views.clear();
    const std::optional<QString> stored
        = defaults.string(QString::fromLatin1(AppView::expandedSidebarSectionKey));

    section->header()->click();
    review->button()->click();
    update->button()->click();
    clock.drain();
    EXPECT_EQ(defaults.string(QString::fromLatin1(AppView::expandedSidebarSectionKey)), stored);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(backend->userChecks, 0);
}

// The review page's address carries the language alone: de_CH gives "de". A language without a
// review page, or none at all, gives "en".
TEST_F(SidebarTest, TheReviewAndBugReportPagesFollowTheLocale)
{
    const QString root = supportBaseURL().toString();
    const struct
    {
        const char *locale;
        const char *code;
    } cases[] = {
        { "fr_FR", "fr" },
        { "ja_JP", "ja" },
        { "de_CH", "de" },
        { "pt_PT", "en" }, // no review page in Portuguese
        { "pt_BR", "en" },
        { "C", "en" }, // no language
    };
    // One view serves all the cases while the default locale changes under it, so the locale has
    // to be read at the click and not when the sidebar is built.
    AppView &view = sidebarView();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale);
        const QLocale locale(QString::fromLatin1(c.locale));
        EXPECT_EQ(AppView::reviewPageAddress(locale), root + QLatin1Char('/') + QString::fromLatin1(c.code) + "/reviews");
        // Changes the default for the whole process; the fixture's destructor puts the saved one
        // back.
        QLocale::setDefault(locale);
        opened.clear();
        QTest::mouseClick(view.sidebar().reviewRow()->button(), Qt::LeftButton, {},
            view.sidebar().reviewRow()->button()->rect().center());
        // Clicks near the corner, where the button has to react as it does in its middle.
        QTest::mouseClick(view.sidebar().bugReportRow()->button(), Qt::LeftButton, {}, QPoint(4, 4));
        // Stops the test here if a click opened nothing or too much, before the two entries are
        // read by index.
        ASSERT_EQ(opened.size(), 2);
        EXPECT_EQ(opened.at(0).toString(), AppView::reviewPageAddress(locale));
        EXPECT_EQ(opened.at(1), supportPageURL(SupportPage::bugReport, locale));
        EXPECT_EQ(opened.at(1).fragment(), QStringLiteral("bug-report"));
    }
}

// The button follows whether a check can start now, and changes with it while the view is showing:
// without a controller, before start(), after it, and when the backend withdraws.
TEST_F(SidebarTest, CheckForUpdatesIsDisabledWhileNoCheckCanStart)
{
    // Linux's updater never can.
    AppView &view = sidebarView();
    EXPECT_FALSE(view.sidebar().updateRow()->button()->isEnabled());
    // Only the button is disabled; the row around it stays enabled.
    EXPECT_TRUE(view.sidebar().updateRow()->isEnabled());
    views.clear();

    auto owned = std::make_unique<CheckingUpdateBackend>();
    CheckingUpdateBackend *backend = owned.get();
    UpdateController updates(std::move(owned));
    AppView &checking = sidebarView(&updates);
    EXPECT_FALSE(checking.sidebar().updateRow()->button()->isEnabled());
    updates.start();
    settle();
    EXPECT_TRUE(checking.sidebar().updateRow()->button()->isEnabled());
    checking.sidebar().updateRow()->button()->click();
    EXPECT_EQ(backend->userChecks, 1);
    // The test calls the backend's callback itself, as a backend does when its answer changes.
    // After settle() the button is disabled, so the next click() is ignored and the count stays at
    // 1.
    backend->onCanCheckChanged(false);
    settle();
    checking.sidebar().updateRow()->button()->click();
    EXPECT_EQ(backend->userChecks, 1);
    // The view uses `updates`, a local of this test, so it has to go before the controller does.
    views.clear();
}

// The notice says that a face overrides the global colour on the tab that is open. An override of
// the other kind brings none: a clock colour override is silent on the background tab.
TEST_F(SidebarTest, TheColorsHeaderNoticeFollowsTheTab)
{
    using Kind = GlobalColorInfoBanner::OverrideKind;
    const struct
    {
        const char *tab;
        bool backgroundOverride;
        bool clockColorOverride;
        // Empty means no notice. The flap tab has none even when both overrides exist.
        std::optional<Kind> kind;
    } cases[] = {
        { "background", false, false, std::nullopt },
        { "background", true, false, Kind::background },
        { "background", false, true, std::nullopt },
        { "contentColor", false, true, Kind::clockColor },
        { "contentColor", true, false, std::nullopt },
        { "flapColor", true, true, std::nullopt },
        { "bogus", true, false, Kind::background }, // an unknown tab reads as the background tab
    };
    AppView &view = sidebarView();
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.tab) + (c.backgroundOverride ? " bg" : "") + (c.clockColorOverride ? " clock" : ""));
        // A new configuration in each round replaces the face's earlier one, so overrides of a
        // previous case do not carry over. One face with an override is enough to bring the
        // notice.
        FaceColorConfig config;
        if (c.backgroundOverride)
            config.backgroundPresetRawValue = QStringLiteral("black");
        if (c.clockColorOverride)
            config.contentColorModeRawValue = QStringLiteral("black");
        settings.setFaceColorConfig(config, QStringLiteral("type-blocks"));
        view.setAppColorSectionTabRaw(QString::fromLatin1(c.tab));
        settle();
        // Checked twice: the kind the section works out, and the kind the banner in the header was
        // given.
        EXPECT_EQ(view.colors().colorsHeaderOverrideKind(), c.kind);
        auto *banner = qobject_cast<GlobalColorInfoBanner *>(
            view.sidebar().sidebarSection(Section::colors)->headerSupplementary());
        // The banner is there in every case, also when it has nothing to say.
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->overrideKind(), c.kind);
    }
}

TEST_F(SidebarTest, KeyboardReachesHeadersAndTheLanguageMenu)
{
    AppView &view = sidebarView();
    view.activateWindow();
    // Keyboard focus needs an active window; without one focusWidget() would be null and the Tab
    // checks could not work.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    // Tab goes from header to header while the sections are closed; Space opens the one it reached.
    QAbstractButton *header = view.sidebar().sidebarSection(Section::settings)->header();
    header->setFocus(Qt::TabFocusReason);
    QTest::keyClick(header, Qt::Key_Tab);
    QAbstractButton *colors = view.sidebar().sidebarSection(Section::colors)->header();
    // The controls of the closed Settings section are hidden and so are passed over; Tab lands
    // directly on the next header.
    ASSERT_EQ(QApplication::focusWidget(), colors);
    QTest::keyClick(colors, Qt::Key_Space);
    settle();
    EXPECT_EQ(openSections(view), QList<Section> { Section::colors });
    // Colors is open now, but its controls come after its header, so going back still leads
    // straight to the Settings header.
    QTest::keyClick(colors, Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), header);
    QTest::keyClick(header, Qt::Key_Space);
    settle();
    EXPECT_EQ(openSections(view), QList<Section> { Section::settings });
    // Tab then goes on through the open section's controls.
    QTest::keyClick(header, Qt::Key_Tab);
    EXPECT_TRUE(
        view.sidebar().sidebarSection(Section::settings)->body()->isAncestorOf(QApplication::focusWidget()));

    ClockLanguagePicker *picker = view.generalSettings().clockLanguagePicker();
    picker->setFocus(Qt::TabFocusReason);
    QTest::keyClick(picker, Qt::Key_Space);
    QMenu *menu = picker->menu();
    // The key press returns while the menu is open, which is what lets the test go on to send it
    // keys.
    ASSERT_TRUE(menu->isVisible());
    EXPECT_TRUE(menu->testAttribute(Qt::WA_X11NetWmWindowTypePopupMenu));
    ASSERT_EQ(menu->actions().size(), 9);
    EXPECT_EQ(menu->actions().at(1)->text(), displayName(ClockLanguage::en));
    // Entry 0 is active at first, so two steps down lead over entry 1, English, to entry 2, which
    // Return then picks: French.
    EXPECT_EQ(menu->activeAction(), menu->actions().at(0));
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(settings.clockLanguage(), ClockLanguage::fr);
    EXPECT_EQ(stored("tovira_clock_language"), QStringLiteral("fr"));
    settle();
    EXPECT_EQ(picker->text(), displayName(ClockLanguage::fr));
    view.generalSettings().chooseClockLanguage(ClockLanguage::system);
}

// Renders the sidebar column in light and dark, at single and double scale, for each case, and
// compares each picture with its approved file.
TEST_F(SidebarTest, TheSidebarLooksAsApproved)
{
    const struct
    {
        const char *name;
        const char *open;
        bool customised;
    } cases[] = {
        { "sidebar-collapsed", "", false },
        { "sidebar-settings", "settings", false },
        { "sidebar-energy", "energy", false },
        { "sidebar-top-bar-sync", "topBarSync", false },
        { "sidebar-location-services", "locationServices", false },
        { "sidebar-screensaver", "screensaver", false },
        { "sidebar-reset", "", true },
    };
    for (const auto &c : cases) {
        // The scale is not reset afterwards, and a customised clock brings the Reset section. The
        // customised case therefore has to stay last in the table, or it would alter the pictures
        // of those after it.
        if (c.customised)
            settings.setClockScale(1.2);
        defaults.set(QString::fromLatin1(AppView::expandedSidebarSectionKey), QString::fromLatin1(c.open));
        AppView &view = sidebarView();
        QWidget *column = view.sidebarColumn();
        for (const auto appearance : { kit::Appearance::Name::light, kit::Appearance::Name::dark }) {
            for (const qreal scale : { 1.0, 2.0 }) {
                ToviraColors::setAppearance(&view, appearance);
                settle();
                // The image has column size times scale in pixels, and the device pixel ratio
                // keeps painting in the column's own units: a column of 100 by 200 at scale 2
                // fills 200 by 400 pixels.
                QImage image(column->size() * scale, QImage::Format_ARGB32_Premultiplied);
                image.setDevicePixelRatio(scale);
                // DrawChildren alone leaves out the column's own background, and a new QImage
                // holds undefined pixels, so the window's colour is laid down first.
                image.fill(AppView::windowColor(appearance));
                column->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
                const QString file = QStringLiteral("%1-%2@%3x.png")
                                         .arg(QString::fromUtf8(c.name),
                                             appearance == kit::Appearance::Name::dark ? QStringLiteral("dark")
                                                                                       : QStringLiteral("light"))
                                         .arg(int(scale));
                // EXPECT and not ASSERT, so one picture that differs does not keep the rest from
                // being compared.
                EXPECT_TRUE(matchesApprovedImage(image, approvedUiImage(file)));
            }
        }
        ToviraColors::setAppearance(&view, std::nullopt);
        views.clear();
    }
}

} // namespace
