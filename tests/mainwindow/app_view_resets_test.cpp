// The Reset section: which rows each customisation brings, each row's writes in order, the rows and the
// section going once nothing is left to reset, and "Reset All" behind its confirmation.
#include "app_view_fixture.h"

#include "facehost/preview_build_scheduler.h"
#include "mainwindow/collapsible_sidebar_section.h"
#include "mainwindow/reset_section.h"
#include "mainwindow/settings_sidebar.h"
#include "mainwindow/sidebar_action_section.h"
#include "settings/background_preset.h"
#include "settings/content_color_mode.h"
#include "settings/face_color_config.h"
#include "settings/face_placement.h"
#include "settings/user_settings_keys.h"
#include "ui/tovira_divider.h"

#include <QAbstractButton>
#include <QTest>

namespace {

using Row = ResetSection::Row;

// shownRows returns rows in this order, so the expected lists below have to follow it.
const QList<Row> allRows { Row::position, Row::size, Row::backgrounds, Row::clockColors, Row::flapColors,
    Row::all };

// Drives the Reset section of a real view: a test changes settings, shows the view, clicks rows
// and then reads back the settings and which rows are left.
class ResetsTest : public AppViewTest
{
protected:
    // The scheduler is shared by the whole process, so queued builds, its timer and a pause would
    // carry over to the next test. The views go first, so that none of them can queue a build
    // after the queue was emptied.
    ~ResetsTest() override
    {
        views.clear();
        PreviewBuildScheduler &scheduler = PreviewBuildScheduler::shared();
        scheduler.removeAllQueued();
        scheduler.stopDrainTimer();
        scheduler.setPauseBuildsUntil(0);
    }

    AppView &shownView()
    {
        AppView &view = makeView();
        // Opened before showing, so the rows are there to be clicked.
        view.sidebar().setExpandedSidebarSection(true, SettingsSidebar::SidebarSection::reset);
        view.show();
        clock.drain();
        return view;
    }

    static QList<Row> shownRows(const AppView &view)
    {
        QList<Row> rows;
        for (const Row row : allRows) {
            // isHidden asks about the row's own flag, so the answer does not depend on whether its
            // parents are on screen.
            if (!view.resets().row(row)->isHidden())
                rows.append(row);
        }
        return rows;
    }

    void clickRow(AppView &view, Row row)
    {
        QTest::mouseClick(view.resets().row(row)->button(), Qt::LeftButton);
        // The click's effects may still be queued; draining lets the rows and the section settle
        // before they are checked.
        clock.drain();
    }
};

TEST_F(ResetsTest, EachCustomisationBringsItsRow)
{
    struct Case
    {
        const char *name;
        std::function<void(UserSettings &)> customise;
        QList<Row> rows;
    };
    // Reset All comes with each of these customisations. Turning the seconds off has no row of its
    // own, so there it stands alone.
    const QList<Case> cases {
        { "one placement offset",
            [](UserSettings &s) {
                // An offset on one axis, for one face on one display, is enough; no global offset
                // is set.
                FacePlacement placement;
                placement.clockOffsetX = 12;
                s.setFacePlacement(placement, QStringLiteral("flip-type"), QStringLiteral("display-x"));
            },
            { Row::position, Row::all } },
        { "global scale", [](UserSettings &s) { s.setClockScale(1.4); }, { Row::size, Row::all } },
        { "global preset", [](UserSettings &s) { s.setBackgroundPreset(BackgroundPreset::midnight); },
            { Row::backgrounds, Row::all } },
        { "clock colour", [](UserSettings &s) { s.setContentColorMode(ContentColorMode::appleRed); },
            { Row::clockColors, Row::all } },
        { "flap colour on one display",
            [](UserSettings &s) {
                FaceColorConfig config;
                config.departureFlapColorHex = QStringLiteral("#FF0000");
                s.setDisplayFaceColorConfig(config, QStringLiteral("flip-type"), QStringLiteral("display-x"));
            },
            { Row::flapColors, Row::all } },
        { "seconds off only", [](UserSettings &s) { s.setShowsSeconds(false); }, { Row::all } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one settings object, so what an earlier case customised would bring its
        // row into this one too.
        settings.resetAllCustomizations();
        clock.drain();
        c.customise(settings);
        AppView &view = shownView();
        EXPECT_TRUE(view.sidebar().isResetSectionShown());
        EXPECT_EQ(shownRows(view), c.rows);
        // The section's own answer has to agree with the widgets in both directions, for rows
        // shown and for rows left out.
        for (const Row row : allRows)
            EXPECT_EQ(view.resets().isRowShown(row), c.rows.contains(row));
        views.clear();
    }
}

TEST_F(ResetsTest, EachRowWritesItsValuesInOrderAndGoes)
{
    struct Case
    {
        const char *name;
        Row row;
        std::function<void(UserSettings &)> customise;
        // Only this many keys are compared, so a row may write more afterwards. With an empty list
        // the comparison holds by itself and no order is checked, as for the flap colours.
        QStringList firstKeys; // the first keys written, in order
        std::function<void(const UserSettings &)> check;
    };
    const QList<Case> cases {
        { "position", Row::position,
            [](UserSettings &s) {
                s.setClockOffsetX(30);
                s.setClockOffsetY(-10);
            },
            { QStringLiteral("tovira_clock_offset_x"), QStringLiteral("tovira_clock_offset_y") },
            [](const UserSettings &s) { EXPECT_FALSE(s.hasAnyCustomOffset()); } },
        { "size", Row::size, [](UserSettings &s) { s.setClockScale(0.7); },
            { QStringLiteral("tovira_clock_scale") },
            [](const UserSettings &s) { EXPECT_EQ(s.clockScaleForDisplay(std::nullopt), 1.0); } },
        { "backgrounds", Row::backgrounds,
            [](UserSettings &s) {
                // Sets global values and an override on one face, since the row has to clear both:
                // the check wants the default preset and also no face background override left.
                s.setBackgroundPreset(BackgroundPreset::customSolid);
                s.setCustomSolidColor(QColor(Qt::red));
                s.setCustomGradientAngle(90);
                FaceColorConfig config;
                config.backgroundPresetRawValue = QStringLiteral("midnight");
                s.setFaceColorConfig(config, QStringLiteral("type-blocks"));
            },
            { QStringLiteral("tovira_background_preset"), QStringLiteral("tovira_custom_solid_color"),
                QStringLiteral("tovira_custom_gradient_angle") },
            [](const UserSettings &s) {
                EXPECT_EQ(s.backgroundPreset(), BackgroundPreset::gradientSunset);
                EXPECT_EQ(s.customSolidColor(), std::nullopt);
                EXPECT_EQ(s.customGradientAngle(), 0.0);
                EXPECT_FALSE(s.hasFaceBackgroundOverrides());
            } },
        { "clock colours", Row::clockColors,
            [](UserSettings &s) {
                s.setContentColorMode(ContentColorMode::custom);
                s.setCustomContentColor(QColor(Qt::blue));
            },
            { QStringLiteral("tovira_content_color_mode"), QStringLiteral("tovira_custom_content_color") },
            [](const UserSettings &s) {
                EXPECT_EQ(s.contentColorMode(), ContentColorMode::automatic);
                EXPECT_EQ(s.customContentColor(), std::nullopt);
            } },
        { "flap colours", Row::flapColors,
            [](UserSettings &s) {
                FaceColorConfig config;
                config.departureFlapColorModeRawValue = QStringLiteral("custom");
                config.departureCustomFlapColorHex = QStringLiteral("#00FF00");
                s.setFaceColorConfig(config, QStringLiteral("flip-type"));
            },
            {}, [](const UserSettings &s) { EXPECT_FALSE(s.hasFaceColorOverrides()); } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        settings.resetAllCustomizations();
        clock.drain();
        c.customise(settings);
        AppView &view = shownView();
        // Stops the test here, since a click on a hidden row would make the checks below
        // meaningless.
        ASSERT_FALSE(view.resets().row(c.row)->isHidden());
        QStringList written;
        QVariantMap last = defaults.dictionaryRepresentation();
        // The observer is not told which key changed, so it compares the store with the last
        // snapshot. It is declared after the two values it captures by reference and is therefore
        // destroyed before them.
        const kit::Subscription log = defaults.addChangeObserver([&] {
            const QVariantMap now = defaults.dictionaryRepresentation();
            // Keys of both snapshots are walked because a removed key is only in the old one; its
            // missing new value then counts as a difference. The contains check keeps a key at its
            // first write. Within one notification the keys come in map order, so the log shows
            // the order of writes only where each write notifies separately.
            for (const QString &key : QStringList(now.keys()) + last.keys()) {
                if (now.value(key) != last.value(key) && !written.contains(key))
                    written.append(key);
            }
            last = now;
        });
        clickRow(view, c.row);
        EXPECT_EQ(written.mid(0, c.firstKeys.size()), c.firstKeys);
        c.check(settings);
        EXPECT_TRUE(view.resets().row(c.row)->isHidden());
        // Each case customises a single area, so resetting it takes Reset All and the whole
        // section away as well.
        EXPECT_FALSE(view.sidebar().isResetSectionShown()) << "nothing else was customised";
        EXPECT_TRUE(view.sidebar().sidebarSection(SettingsSidebar::SidebarSection::reset)->isHidden());
        views.clear();
    }
}

TEST_F(ResetsTest, TheSectionStaysWhileSomethingIsLeft)
{
    settings.setClockScale(1.3);
    settings.setContentColorMode(ContentColorMode::appleRed);
    AppView &view = shownView();
    // Two areas are customised, so resetting one takes only its own row; the second click leaves
    // nothing and the section goes together with its divider.
    clickRow(view, Row::size);
    EXPECT_EQ(shownRows(view), (QList<Row> { Row::clockColors, Row::all }));
    EXPECT_FALSE(view.sidebar().sidebarSection(SettingsSidebar::SidebarSection::reset)->isHidden());
    clickRow(view, Row::clockColors);
    EXPECT_TRUE(view.sidebar().sidebarSection(SettingsSidebar::SidebarSection::reset)->isHidden());
    EXPECT_TRUE(view.sidebar().resetDivider()->isHidden());
}

TEST_F(ResetsTest, ResetAllAsksAndCancelChangesNothing)
{
    settings.setClockScale(1.3);
    settings.setBackgroundPreset(BackgroundPreset::midnight);
    settings.setShowsSeconds(false);
    AppView &view = shownView();
    // Taken after the view is shown, because showing can itself write to the defaults, such as the
    // normalised apply target, and that would look like a change made by Cancel.
    const QVariantMap before = defaults.dictionaryRepresentation();
    clickRow(view, Row::all);
    EXPECT_TRUE(view.showResetAllConfirmation());
    QMessageBox *alert = view.overlays().resetAllAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), QStringLiteral("Reset All"));
    EXPECT_EQ(alert->informativeText(),
        QStringLiteral(
            "This will reset the clock position, size, background and clock colors to their defaults."));
    QStringList titles;
    for (QAbstractButton *button : alert->buttons())
        titles.append(button->text());
    // The order matters beyond its looks: the clicks here and in the next test pick Cancel as
    // button 0 and Reset All as button 1.
    EXPECT_EQ(titles, (QStringList { QStringLiteral("Cancel"), QStringLiteral("Reset All") }));
    EXPECT_EQ(alert->buttonRole(alert->buttons().at(1)), QMessageBox::DestructiveRole);
    // Marked as destructive, and as wide as an alert is, not a narrow column of wrapped text.
    EXPECT_EQ(alert->buttons().at(1)->palette().color(QPalette::ButtonText), ResetSection::resetAllDestructiveColor());
    EXPECT_NE(alert->buttons().at(0)->palette().color(QPalette::ButtonText), ResetSection::resetAllDestructiveColor());
    EXPECT_GE(alert->sizeHint().width(), ResetSection::resetAllAlertWidth);

    QTest::mouseClick(alert->buttons().at(0), Qt::LeftButton);
    clock.drain();
    EXPECT_FALSE(view.showResetAllConfirmation());
    EXPECT_FALSE(view.overlays().resetAllAlert());
    // Compares the whole store, so even a write to a key unrelated to the three customisations
    // would show.
    EXPECT_EQ(defaults.dictionaryRepresentation(), before);
}

TEST_F(ResetsTest, ResetAllConfirmedResetsEverything)
{
    // Customises something for each row and also the seconds, which have no row and in this
    // section come back only through Reset All.
    settings.setClockScale(1.3);
    settings.setClockOffsetX(40);
    settings.setBackgroundPreset(BackgroundPreset::midnight);
    settings.setContentColorMode(ContentColorMode::appleRed);
    settings.setShowsSeconds(false);
    FaceColorConfig config;
    config.departureFlapColorHex = QStringLiteral("#FF0000");
    settings.setFaceColorConfig(config, QStringLiteral("flip-type"));
    AppView &view = shownView();
    clickRow(view, Row::all);
    ASSERT_TRUE(view.overlays().resetAllAlert());
    QTest::mouseClick(view.overlays().resetAllAlert()->buttons().at(1), Qt::LeftButton);
    clock.drain();
    EXPECT_FALSE(view.showResetAllConfirmation());
    EXPECT_FALSE(settings.hasAnyCustomScale());
    EXPECT_FALSE(settings.hasAnyCustomOffset());
    EXPECT_EQ(settings.backgroundPreset(), BackgroundPreset::gradientSunset);
    EXPECT_EQ(settings.contentColorMode(), ContentColorMode::automatic);
    EXPECT_FALSE(settings.hasFaceColorOverrides());
    EXPECT_TRUE(settings.showsSeconds());
    EXPECT_FALSE(view.sidebar().isResetSectionShown());
    EXPECT_TRUE(view.sidebar().sidebarSection(SettingsSidebar::SidebarSection::reset)->isHidden());
}

} // namespace
