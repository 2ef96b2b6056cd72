// The main window's header on a real display over two RandR monitors (scripts/e2e-session): the "Apply to"
// row and its popup menu, the target following the window to the other monitor, the title row's tier
// following the window's width, and the Find command focusing the search field.
#include "launched_app_e2e_fixture.h"
#include "support/display_probe.h"

#include "app/app_commands.h"
#include "faces/core/clock_face.h"
#include "kit/defaults.h"
#include "mainwindow/app_view.h"
#include "mainwindow/app_view_factory.h"
#include "mainwindow/apply_target_picker.h"
#include "mainwindow/face_gallery_view.h"
#include "mainwindow/header_search_field.h"
#include "mainwindow/header_title_row.h"
#include "mainwindow/main_window_header.h"
#include "services/main_window_content_source.h"
#include "ui/tovira_plain_button_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QScreen>

namespace {

// Drives the main window with real clicks and key presses against an app launched by the base
// fixture, then reads the result back from the view in the same process. SetUp keeps the content
// handlers, installs the view factory and launches; a test then calls openedView before it touches
// the header. Results arrive through the X server and the event loop, so checks poll with
// waitUntil, and a waitUntil whose condition is always false serves as a plain pause. TearDown
// undoes the steps in reverse, because the handlers are shared by the whole process.
class HeaderE2E : public LaunchedAppE2E
{
protected:
    void SetUp() override
    {
        // Taken before installAppViewFactory, so that TearDown puts back the handlers as they were
        // before this test.
        saved = MainWindowContentSource::shared().handlers();
        installAppViewFactory();
        LaunchedAppE2E::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the next line could dereference a delegate that was never made.
        if (HasFatalFailure())
            return;
        commands = std::make_unique<AppCommands>(*delegate);
        delegate->setMainWindowActions(commands->keyedActions());
    }
    void TearDown() override
    {
        // The commands were built on *delegate, so they go before the base TearDown ends the
        // application.
        commands.reset();
        LaunchedAppE2E::TearDown();
        MainWindowContentSource::shared().setHandlers(saved);
    }

    // Gives nullptr when the window does not become visible or active in time, so callers assert
    // on the result first. Being active matters because xdotool sends keys to the window that has
    // the focus.
    AppView *openedView(const std::optional<QString> &displayId = std::nullopt)
    {
        delegate->openAppWindow(displayId);
        if (!e2e::waitUntil([&] { return delegate->appWindow() && delegate->appWindow()->isVisible(); }))
            return nullptr;
        QWidget *window = delegate->appWindow();
        if (!e2e::waitUntil([&] { return e2e::activeWindow() == window->winId(); }))
            return nullptr;
        // The app places a new window again once the window manager framed it: a size given before then
        // would be undone.
        e2e::waitUntil([] { return false; }, 1000);
        return window->findChild<AppView *>();
    }

    static QString xid(const QWidget *window) { return QString::number(window->winId()); }

    // Written beside the test binary under a fixed name, so a later run overwrites it. The result
    // of save is not checked: the pictures are for looking at and decide no test.
    static void saveShot(const QWidget *window, const QString &name)
    {
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage();
        shot.save(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(name));
    }

    // Builds the stored form of a target, "display:" and the screen's id. The index counts from 0,
    // so displayTarget(1) is the monitor that the picker calls "Display 2".
    QString displayTarget(int index) const
    {
        return QStringLiteral("display:") + DisplayDescriptor::displayIdForScreen(screens.screens().at(index));
    }

    MainWindowContentSource::Handlers saved;
    std::unique_ptr<AppCommands> commands;
};

TEST_F(HeaderE2E, TheApplyToMenuPopsUpAndAPickIsStored)
{
    // Opened on the first monitor by name, so the starting target is known and picking the second
    // one is a real change.
    AppView *view = openedView(DisplayDescriptor::displayIdForScreen(screens.screens().at(0)));
    ASSERT_TRUE(view);
    ASSERT_TRUE(e2e::waitUntil([&] { return view->header().applyTargetPicker() != nullptr; }))
        << "two monitors";
    ApplyTargetPicker *picker = view->header().applyTargetPicker();
    EXPECT_EQ(picker->menu()->actions().size(), 3);
    // The target is the window's monitor by now.
    EXPECT_TRUE(e2e::waitUntil([&] { return view->displayApplyTargetStorage() == displayTarget(0); }));

    QWidget *button = picker->menuButton();
    e2e::click(button->mapToGlobal(button->rect().center()));
    QMenu *menu = picker->menu();
    ASSERT_TRUE(e2e::waitUntil([&] { return menu->isVisible(); })) << "the menu opens on a click";
    // isVisible is Qt's own view of the menu; the click below goes through the X server, so the
    // menu must be viewable there too.
    ASSERT_TRUE(e2e::waitUntil([&] { return e2e::isViewable(menu->winId()); }));
    EXPECT_TRUE(e2e::hasAtom(menu->winId(), "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_POPUP_MENU")
        || e2e::hasAtom(menu->winId(), "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU"))
        << qPrintable(e2e::property(menu->winId(), "_NET_WM_WINDOW_TYPE").join(u','));

    // The second monitor's entry.
    QAction *second = menu->actions().at(2);
    // actionGeometry is in the menu's coordinates, while the click needs a point on the screen.
    const QPoint item = menu->mapToGlobal(menu->actionGeometry(second).center());
    e2e::click(item);
    EXPECT_TRUE(e2e::waitUntil([&] { return view->displayApplyTargetStorage() == displayTarget(1); }));
    EXPECT_TRUE(e2e::waitUntil([&] { return !menu->isVisible(); }));
    EXPECT_TRUE(e2e::waitUntil([&] {
        return view->header().applyTargetPicker()->title().startsWith(QStringLiteral("Display 2 - "));
    }));
}

TEST_F(HeaderE2E, TheTargetFollowsTheWindowToTheOtherMonitorOnce)
{
    AppView *view = openedView(DisplayDescriptor::displayIdForScreen(screens.screens().at(0)));
    ASSERT_TRUE(view);
    ASSERT_TRUE(e2e::waitUntil([&] { return view->displayApplyTargetStorage() == displayTarget(0); }));
    QWidget *window = delegate->appWindow();

    // Declared before the subscription, whose callback refers to it, so it is destroyed after the
    // subscription.
    QStringList written;
    // Written from now on: the window is left where it opened.
    e2e::waitUntil([] { return false; }, 1500);
    // The observer names no key, so a write of some other setting can call it as well. That is why
    // the window is left to settle first: a late write while the target is still the first monitor
    // would put displayTarget(0) in the list. Repeats in a row are dropped, so 1, 1 is kept as 1,
    // but a bounce 1, 0, 1 stays three entries.
    const kit::Subscription watch = kit::Defaults::standard().addChangeObserver([&] {
        const QString now = view->displayApplyTargetStorage();
        if (written.isEmpty() || written.constLast() != now)
            written.append(now);
    });
    // Most of the window onto the right monitor.
    e2e::run(QStringLiteral("xdotool"), { QStringLiteral("windowmove"), xid(window), QStringLiteral("900"), QStringLiteral("100") });
    EXPECT_TRUE(e2e::waitUntil([&] { return view->appWindowDisplayId() == DisplayDescriptor::displayIdForScreen(screens.screens().at(1)); }));
    EXPECT_TRUE(e2e::waitUntil([&] { return view->displayApplyTargetStorage() == displayTarget(1); }));
    // Moving again on the same monitor changes nothing.
    e2e::run(QStringLiteral("xdotool"), { QStringLiteral("windowmove"), xid(window), QStringLiteral("920"), QStringLiteral("120") });
    // That nothing happens cannot be polled for, so the test gives an unwanted change a fixed time
    // to show up.
    e2e::waitUntil([] { return false; }, 1500);
    // The whole list is compared, not just the last value, so a detour over another target fails
    // too.
    EXPECT_EQ(written, QStringList { displayTarget(1) }) << qPrintable(written.join(u' ')) << " window at "
                                                         << qPrintable(QDebug::toString(window->frameGeometry()));
    // Ten characters take in the space after the digit, so "Display 20" would not pass.
    EXPECT_EQ(view->header().applyTargetPicker()->title().left(10), QStringLiteral("Display 2 "));
}

TEST_F(HeaderE2E, TheWindowsWidthChoosesTheTier)
{
    AppView *view = openedView();
    ASSERT_TRUE(view);
    QWidget *window = delegate->appWindow();
    // The widths go from full to compact and back to full, so the test covers the change in both
    // directions. The last case has no picture, as the full tier already has one.
    const struct
    {
        int width;
        MainWindowHeader::HeaderLayoutTier tier;
        const char *shot;
    } cases[] = {
        { 1700, MainWindowHeader::HeaderLayoutTier::full, "main_window_header_full.png" },
        { 1400, MainWindowHeader::HeaderLayoutTier::compact, "main_window_header_compact.png" },
        { 1800, MainWindowHeader::HeaderLayoutTier::full, nullptr },
    };
    for (const auto &c : cases) {
        e2e::run(QStringLiteral("xdotool"), { QStringLiteral("windowmove"), xid(window), QStringLiteral("0"), QStringLiteral("0") });
        e2e::run(QStringLiteral("xdotool"),
            { QStringLiteral("windowsize"), xid(window), QString::number(c.width), QStringLiteral("800") });
        EXPECT_TRUE(e2e::waitUntil([&] { return window->width() == c.width; })) << window->width();
        EXPECT_TRUE(e2e::waitUntil([&] { return view->header().headerLayoutTier() == c.tier; })) << c.width;
        // The title row is checked apart from the header's tier: it must be compact in the compact
        // tier and not in the full one.
        EXPECT_TRUE(e2e::waitUntil([&] {
            return view->header().headerTitleRow()->isCompact()
                == (c.tier == MainWindowHeader::HeaderLayoutTier::compact);
        }));
        if (c.shot) {
            e2e::waitUntil([] { return false; }, 800);
            saveShot(window, QString::fromLatin1(c.shot));
        }
    }
}

TEST_F(HeaderE2E, TheFindCommandFocusesTheFieldAndTypingFilters)
{
    AppView *view = openedView();
    ASSERT_TRUE(view);
    QLineEdit *edit = view->header().searchField()->lineEdit();
    EXPECT_FALSE(edit->hasFocus());
    // The key reaches the command through the keyed actions that SetUp gave to the delegate.
    e2e::run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("ctrl+f") });
    ASSERT_TRUE(e2e::waitUntil([&] { return edit->hasFocus(); })) << "Ctrl+F gives the field the focus";
    EXPECT_TRUE(view->isSearchFocused());
    // Taken before anything is typed, as the full list that the filtered one is compared with.
    const QList<const ClockFace *> all = view->filteredFaces();
    ASSERT_FALSE(all.isEmpty());
    // The first word of a face's name finds it.
    const QString typed = all.constLast()->name().section(QLatin1Char(' '), 0, 0).left(4);
    e2e::run(QStringLiteral("xdotool"), { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"), typed });
    EXPECT_TRUE(e2e::waitUntil([&] { return view->searchText() == typed; })) << qPrintable(view->searchText());
    const QString identity = QStringLiteral("flat-") + all.constLast()->id();
    EXPECT_TRUE(e2e::waitUntil([&] { return view->gallery()->card(identity) != nullptr; }));
    // Strictly fewer, so the typed letters must leave out at least one face; a filter that lets
    // everything through fails here.
    EXPECT_LT(view->filteredFaces().size(), all.size());
    EXPECT_TRUE(view->header().searchField()->clearButton()->isVisible());
    e2e::waitUntil([] { return false; }, 500);
    saveShot(delegate->appWindow(), QStringLiteral("main_window_header_search.png"));
}

} // namespace
