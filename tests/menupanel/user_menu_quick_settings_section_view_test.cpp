// The quick settings section: one binding write per switch flip, the time picker, the login switch that
// only asks, the update row, and its looks.
#include "menupanel/user_menu_quick_settings_section_view.h"

#include "kit/test_clock.h"
#include "pickers/menu_panel_parts.h"
#include "ui/tovira_pill_picker.h"
#include "ui/tovira_toggle.h"
#include "ui/tovira_toggle_setting_row.h"
#include "ui_snapshot.h"

#include <QAbstractButton>
#include <QLayout>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Tests the section on its own, with plain fields in place of the settings. A click goes through a
// binding's setter, which changes a field of Values and adds the binding's name to writes, so one
// list shows both how often and where the section wrote. The login switch and the install button
// call counting functions instead, and the panel's side of the talk is played by the setters for
// the login state and the version. After a version change the tests call relayout() before they
// read geometry.
struct Values
{
    bool showClock = true;
    bool showsSeconds = false;
    TimeFormatPreference timeFormat = TimeFormatPreference::system;
    bool showSystemWallpaper = false;
    bool showInDock = true;
    QStringList writes;
};

// The binding keeps references into the values and the bare pointer to name, so both must outlive
// the view; the calls here pass string literals. Reading leaves no trace in writes.
template <typename T> ToviraBinding<T> bind(Values &values, T &value, const char *name)
{
    return { [&value] { return value; },
        [&values, &value, name](const T &v) {
            value = v;
            values.writes.append(QString::fromLatin1(name));
        } };
}

// Member order matters: members are built top to bottom and destroyed in reverse, so the values
// the bindings point into exist before the view and outlast it.
struct QuickSettings
{
    QuickSettings()
        : view({ bind(values, values.showClock, "showClock"), bind(values, values.showsSeconds, "showsSeconds"),
                   bind(values, values.timeFormat, "timeFormat"),
                   bind(values, values.showSystemWallpaper, "showSystemWallpaper"),
                   bind(values, values.showInDock, "showInDock") },
            [this] { ++loginToggles; }, [this] { ++installs; })
    {
        view.resize(320, view.sizeHint().height());
    }

    // A row that comes or goes changes the size hint. Activating the layout right away, instead of
    // waiting for an event, makes the new height and geometry readable at once; the width stays.
    void relayout()
    {
        view.layout()->activate();
        view.resize(view.width(), view.sizeHint().height());
    }

    kit::TestClock clock;
    Values values;
    int loginToggles = 0;
    int installs = 0;
    UserMenuQuickSettingsSectionView view;
};

TEST(UserMenuQuickSettingsSectionViewTest, EachSwitchFlipWritesItsBindingOnce)
{
    // Index 2 is the time row, which has no switch, and 5 is the login row, which has no binding;
    // both are tested apart.
    const struct
    {
        int row;
        const char *binding;
        bool Values::*value;
    } cases[] = {
        { 0, "showClock", &Values::showClock },
        { 1, "showsSeconds", &Values::showsSeconds },
        { 3, "showSystemWallpaper", &Values::showSystemWallpaper },
        { 4, "showInDock", &Values::showInDock },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.binding);
        // Built anew for each case, so writes holds this click's entries alone.
        QuickSettings q;
        const bool before = q.values.*c.value;
        ToviraToggleSettingRow *row = q.view.toggleRow(c.row);
        ASSERT_NE(row, nullptr);
        // Aimed at the middle of the row and not at the switch, so the row itself has to answer
        // the click.
        mouseClick(row, QPoint(row->width() / 2, row->height() / 2));
        EXPECT_EQ(q.values.writes, QStringList { QString::fromLatin1(c.binding) });
        EXPECT_EQ(q.values.*c.value, !before);
        EXPECT_EQ(q.loginToggles, 0);
    }
}

TEST(UserMenuQuickSettingsSectionViewTest, RowsComeInOrderWithTheirLabels)
{
    QuickSettings q;
    const QStringList expected { QStringLiteral("Display Tovira on Screen"), QStringLiteral("Display Seconds"),
        QStringLiteral("Time"), QStringLiteral("Show desktop wallpaper"), QStringLiteral("Show in Taskbar"),
        QStringLiteral("Launch at Login") };
    QStringList labels;
    for (int i = 0; i < q.view.settingRows().size(); ++i) {
        // toggleRow() gives null for the time row. A null in another place would put Time there
        // and fail the comparison.
        ToviraToggleSettingRow *row = q.view.toggleRow(i);
        labels.append(row != nullptr ? row->accessibleName() : QStringLiteral("Time"));
    }
    EXPECT_EQ(labels, expected);
    EXPECT_EQ(q.view.updateRow(), nullptr);
}

TEST(UserMenuQuickSettingsSectionViewTest, ThePickerOffersAutoTwelveAndTwentyFourAndWritesTheChoiceOnce)
{
    QuickSettings q;
    const QList<QWidget *> pills = q.view.timePicker()->pills();
    ASSERT_EQ(pills.size(), 3);
    EXPECT_EQ(pills[0]->accessibleName(), QStringLiteral("Auto"));
    EXPECT_EQ(pills[1]->accessibleName(), QStringLiteral("12h"));
    EXPECT_EQ(pills[2]->accessibleName(), QStringLiteral("24h"));
    const struct
    {
        int pill;
        TimeFormatPreference expected;
    } cases[] = {
        { 2, TimeFormatPreference::twentyFourHour },
        { 1, TimeFormatPreference::twelveHour },
        { 0, TimeFormatPreference::system },
    };
    // The picker starts on system, pill 0, so going 2, 1, 0 makes each click a real change.
    for (const auto &c : cases) {
        q.values.writes.clear();
        mouseClick(pills[c.pill], QPoint(2, 2));
        EXPECT_EQ(q.values.writes, QStringList { QStringLiteral("timeFormat") }) << c.pill;
        EXPECT_EQ(q.values.timeFormat, c.expected) << c.pill;
        EXPECT_EQ(q.view.timePicker()->selectedIndex(), c.pill);
    }
}

// The service may refuse: the switch shows whatever the panel passes next, and each flip only asks.
TEST(UserMenuQuickSettingsSectionViewTest, TheLoginSwitchCallsItsActionOnceAndShowsWhatThePanelSays)
{
    QuickSettings q;
    ToviraToggleSettingRow *login = q.view.toggleRow(5);
    ASSERT_NE(login, nullptr);
    q.view.setLaunchAtLoginEnabled(false);
    mouseClick(login, QPoint(login->width() / 2, login->height() / 2));
    EXPECT_EQ(q.loginToggles, 1);
    EXPECT_TRUE(q.values.writes.isEmpty());
    EXPECT_FALSE(login->toggle()->isOn()) << "refused: the panel passed nothing new";

    q.view.setLaunchAtLoginEnabled(true);
    EXPECT_TRUE(login->toggle()->isOn());
    mouseClick(login, QPoint(login->width() / 2, login->height() / 2));
    // Asked again while on: the count grows by one, and the switch stays on because the panel has
    // passed nothing else.
    EXPECT_EQ(q.loginToggles, 2);
    EXPECT_TRUE(login->toggle()->isOn());
}

TEST(UserMenuQuickSettingsSectionViewTest, TheUpdateRowComesAndGoesWithTheVersion)
{
    QuickSettings q;
    q.view.setAvailableUpdateVersion(QStringLiteral("3.0"));
    ASSERT_NE(q.view.updateRow(), nullptr);
    EXPECT_EQ(q.view.updateText()->text(), QStringLiteral("Update available (v3.0)"));
    q.relayout();
    q.view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&q.view));
    // The row is first, above the switches.
    EXPECT_LT(q.view.updateRow()->geometry().bottom(), q.view.settingRows().first()->geometry().top());
    QTest::mouseClick(q.view.updateButton(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(q.installs, 1);

    q.view.setAvailableUpdateVersion(std::nullopt);
    EXPECT_EQ(q.view.updateRow(), nullptr);
    q.relayout();
    EXPECT_EQ(q.view.settingRows().first()->geometry().top(), 0) << "no divider above the first switch";
}

TEST(UserMenuQuickSettingsSectionViewTest, ALongVersionShrinksTheTextButNeverTheButton)
{
    QuickSettings q;
    q.view.setAvailableUpdateVersion(QStringLiteral("12.345.6789-beta.2+build.20261214.abcdef0123456789"));
    q.relayout();
    q.view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&q.view));
    const QAbstractButton *button = q.view.updateButton();
    EXPECT_EQ(button->size(), button->sizeHint());
    // QRect::right() is the last column inside, left + width - 1. In a row 320 wide it may be at
    // most 320 - 14 = 306.
    EXPECT_LE(button->geometry().right(), q.view.updateRow()->width() - 14);
    const MenuText *text = q.view.updateText();
    EXPECT_LT(text->geometry().right(), button->geometry().left());
    // The text shrinks to three quarters and no further; what still does not fit is cut, so both
    // checks hold together.
    EXPECT_NEAR(text->drawnScale(), 0.75, 1e-6);
    EXPECT_TRUE(text->isTruncated());
}

TEST(QuickSettingsLookTest, WithAndWithoutAnUpdate)
{
    QuickSettings q;
    q.view.setLaunchAtLoginEnabled(true);
    q.clock.advance(1); // the switch slides to the value the panel passed
    expectMatchesApprovedInBothAppearances(q.view, QStringLiteral("quick-settings"));
    q.view.setAvailableUpdateVersion(QStringLiteral("3.0"));
    // The update row adds height, so without this the picture would be taken at the old size.
    q.relayout();
    expectMatchesApprovedInBothAppearances(q.view, QStringLiteral("quick-settings-update"));
}

} // namespace
