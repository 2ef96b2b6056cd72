// The root view's header: the layout tier from the title row's width, the action strip with and without an
// update and what each item does, the look and feel of its buttons, the search field bound to the view's
// state (clear button, glass, typing, Return, the Find request), the filter tabs in their scroller, the
// "Apply to" menu with one to three displays and stored targets good and bad, rows that outlive the header,
// and the approved looks.
#include "app_view_fixture.h"
#include "gallery_test_face.h"

#include "facehost/preview_build_scheduler.h"
#include "kit/notification_center.h"
#include "kit/widgets/cursor_stack.h"
#include "mainwindow/apply_target_picker.h"
#include "mainwindow/face_gallery_view.h"
#include "mainwindow/filter_tab_cell.h"
#include "mainwindow/filter_tab_strip.h"
#include "mainwindow/header_action_button_style.h"
#include "mainwindow/header_action_strip.h"
#include "mainwindow/header_search_field.h"
#include "mainwindow/header_title_row.h"
#include "mainwindow/main_window_header.h"
#include "services/app_notifications.h"
#include "services/update_backend.h"
#include "services/update_controller.h"
#include "support/approved_image.h"
#include "ui/scroll_edge_shadow_modifier.h"
#include "ui/tovira_colors.h"
#include "ui/tovira_divider.h"
#include "ui/tovira_hairline.h"
#include "ui_snapshot.h"

#include <QAccessible>
#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace {

// Stands in for the updater. It lets the controller ask whatever it likes but counts only
// checkForUpdates, the check a user starts; a test plays a found update by calling the base's
// onUpdateFound callback itself.
class FakeUpdateBackend final : public UpdateBackend
{
public:
    void setAutomaticallyChecksForUpdates(bool) override { }
    bool canCheckForUpdates() const override { return true; }
    void checkForUpdatesInBackground() override { }
    void checkForUpdates() override { ++userChecks; }

    int userChecks = 0;
};

// The fixture owns what the views are built from: the gallery of faces and the update controller.
// Views get plain pointers to both, so every view must be gone before these members are destroyed.
class HeaderTest : public AppViewTest
{
protected:
    // The list of views belongs to the base fixture and would outlive this class's members.
    // Clearing it in the body, which runs before the members are destroyed, keeps a view from
    // reading a dead gallery or controller.
    ~HeaderTest() override
    {
        // As the main window's closing leaves the shared scheduler: its pause is a time of this test's clock,
        // which the next test's clock has not reached.
        views.clear();
        // The scheduler is shared by the whole process, so a queue, a running timer or a pause
        // left here would carry over into the next test. It is reset after the views have gone, so
        // that nothing they queue while closing remains.
        PreviewBuildScheduler &scheduler = PreviewBuildScheduler::shared();
        scheduler.removeAllQueued();
        scheduler.stopDrainTimer();
        scheduler.setPauseBuildsUntil(0);
    }

    // A view over the gallery's faces with its own update controller, shown (so that its rows are laid out)
    // at `size`.
    AppView &headerView(QSize size = QSize(1300, 800))
    {
        // Starts from the base fixture's environment and replaces just two parts. Both have to be
        // set before the view is constructed, since the environment is handed over there.
        AppViewEnvironment environment = viewEnvironment();
        environment.registry = &gallery;
        environment.updateController = &updates;
        views.push_back(std::make_unique<AppView>(
            std::nullopt, [this](const QString &faceId) { settings.setSelectedFaceId(faceId); }, environment));
        // The reference stays good when another view is added, because the list holds pointers and
        // the view itself does not move. It ends with views.clear(), which several tests call
        // between cases.
        AppView &view = *views.back();
        view.resize(size);
        view.show();
        settle();
        return view;
    }

    // The queued passes and the layouts they asked for.
    void settle()
    {
        // A pass can post layout events, and handling those can queue another pass, so one round
        // is not enough. The count is fixed: three rounds, not "until quiet". Time does not move
        // here, so an animation started by a pass is still at its beginning afterwards; tests
        // advance the clock themselves.
        for (int i = 0; i < 3; ++i) {
            clock.drain();
            QCoreApplication::sendPostedEvents();
        }
    }

    // Gives the window the focus, as a click on it would.
    static bool activate(AppView &view)
    {
        // Becoming active is up to the window system and may take real time, or fail. Callers
        // assert the result, because a widget in an inactive window does not report hasFocus and
        // the focus checks would fail for the wrong reason.
        view.activateWindow();
        return QTest::qWaitForWindowActive(&view);
    }

    // Takes the path a real backend would: the callback tells the controller, and the pass run by
    // settle brings the item into an open view. It also works before a view exists; the view then
    // opens with the item in place.
    void announceUpdate(const QString &version)
    {
        backend->onUpdateFound(version);
        settle();
    }

    // Reads one text from each button in strip order. Callers join the list with a bar, so that a
    // single comparison covers the number of items, their order and their wording.
    static QStringList texts(const QList<HeaderActionButtonStyle *> &items, const std::function<QString(HeaderActionButtonStyle *)> &text)
    {
        QStringList result;
        for (HeaderActionButtonStyle *item : items)
            result.append(text(item));
        return result;
    }

    // The order of these three members matters, as members are initialised in the order of
    // declaration: the plain pointer must be taken before the next line moves the backend into the
    // controller. From then on ownedBackend is null, and backend is valid for as long as updates
    // lives.
    std::unique_ptr<FakeUpdateBackend> ownedBackend = std::make_unique<FakeUpdateBackend>();
    FakeUpdateBackend *backend = ownedBackend.get();
    UpdateController updates { std::move(ownedBackend) };
    std::shared_ptr<GalleryFaceLog> log = std::make_shared<GalleryFaceLog>();
    FaceRegistry gallery { {
        // Ids of their own: the previews other tests' faces of these names left in the shared caches stay theirs.
        galleryTestFaceEntry({ "header-flip-type", "Flip Type", FaceCategory::numeric }, log),
        galleryTestFaceEntry({ "header-cafe", "Café Noir", FaceCategory::analog }, log),
        galleryTestFaceEntry({ "header-orbit", "Orbit", FaceCategory::abstract }, log),
        galleryTestFaceEntry({ "header-departure", "Departure", FaceCategory::numeric }, log),
    } };
};

// ---- Title row -------------------------------------------------------------------------------------------

TEST_F(HeaderTest, TheTierSwitchesAt1220PointsAndAnUnchangedTierWritesNothing)
{
    using Tier = MainWindowHeader::HeaderLayoutTier;
    // The limit itself counts as full: 1220 is full, 1219.5 is compact. The rows build on each
    // other, since each starts from the tier the last one left; the second 1219.5, the 0 after it
    // and the 4000 after 1220.5 are the rows without a change.
    const struct
    {
        qreal width;
        Tier tier;
    } cases[] = {
        { 1220, Tier::full },
        { 1219.5, Tier::compact },
        { 1219.5, Tier::compact },
        { 0, Tier::compact },
        { 1220.5, Tier::full },
        { 4000, Tier::full },
        { 1, Tier::compact },
    };
    AppView &view = headerView();
    for (const auto &c : cases) {
        // Has to be read before the update, as it decides whether a pass is expected.
        const Tier before = view.header().headerLayoutTier();
        view.header().updateHeaderLayoutTier(c.width);
        EXPECT_EQ(view.header().headerLayoutTier(), c.tier) << c.width;
        // Checked before settle, which would run the scheduled pass and clear the sign of it. The
        // title row itself changes only in that pass, so its check comes after.
        EXPECT_EQ(view.isEvaluationScheduled(), before != c.tier) << c.width << ": a pass only for a new tier";
        settle();
        EXPECT_EQ(view.header().headerTitleRow()->isCompact(), c.tier == Tier::compact) << c.width;
    }
}

TEST_F(HeaderTest, ResizingTheWindowAcrossTheThresholdSwitchesTheTier)
{
    // The title row spans the detail column: the window less the sidebar.
    const struct
    {
        // The same limit expressed as a window width, in whole points: 1220 beside the sidebar is
        // full and 1219 is compact. The last row goes back over the limit, so the switch is tried
        // in both directions.
        int windowWidth;
        bool compact;
    } cases[] = {
        { AppView::sidebarWidth + 1220, false },
        { AppView::sidebarWidth + 1219, true },
        { 1100, true },
        { AppView::sidebarWidth + 1500, false },
    };
    AppView &view = headerView();
    for (const auto &c : cases) {
        view.resize(c.windowWidth, 800);
        settle();
        EXPECT_EQ(view.header().headerTitleRow()->width(), c.windowWidth - AppView::sidebarWidth);
        EXPECT_EQ(view.header().headerLayoutTier() == MainWindowHeader::HeaderLayoutTier::compact, c.compact)
            << c.windowWidth;
        EXPECT_EQ(view.header().headerTitleRow()->isCompact(), c.compact) << c.windowWidth;
        if (c.compact) {
            // The scroller is looked at only in the compact layout; in the full one the strip
            // itself is the trailing widget, as the choice below shows.
            const QScrollArea *scroller = view.header().headerTitleRow()->compactScroller();
            EXPECT_EQ(scroller->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
            EXPECT_EQ(scroller->width(), view.header().headerTitleRow()->strip()->width())
                << "a narrow strip at its width";
        }
        // The strip stays at the trailing edge, 16 pt in.
        const QWidget *trailing = c.compact
            ? static_cast<QWidget *>(view.header().headerTitleRow()->compactScroller())
            : view.header().headerTitleRow()->strip();
        // QRect::right() is the last point inside the rectangle, hence the + 1. For a title row
        // 1219 wide the trailing edge must be at 1203, so right() is 1202.
        EXPECT_EQ(trailing->geometry().right() + 1, view.header().headerTitleRow()->width() - 16)
            << c.windowWidth;
    }
}

TEST_F(HeaderTest, ACompactStripWiderThan560PointsScrollsInsideTheLimit)
{
    // A row on its own, without a view, so that the strip's width can be dictated. At 900 the row
    // is much wider than 560, so what holds the scroller back is the limit and not a lack of room.
    HeaderTitleRow row(QStringLiteral("1.0"), {});
    row.resize(900, 44);
    row.show();
    // 559, 560 and 561 go around the limit. At 561 the scroll range is 1, at 800 it is 240, and up
    // to 560 it is 0, so there is nothing to scroll.
    for (const int stripWidth : { 300, 559, 560, 561, 800 }) {
        // Created without a parent and handed to the row by setStrip; the test does not delete it.
        // The same row takes five strips in turn, so this also covers replacing one strip by the
        // next.
        auto *strip = new HeaderActionStrip(std::nullopt, {});
        strip->setMinimumWidth(stripWidth);
        row.setStrip(strip, true);
        settle();
        EXPECT_EQ(row.compactScroller()->width(), std::min(stripWidth, 560)) << stripWidth;
        EXPECT_EQ(strip->width(), stripWidth) << stripWidth << ": the strip keeps its width inside";
        EXPECT_EQ(row.compactScroller()->horizontalScrollBar()->maximum(), std::max(0, stripWidth - 560)) << stripWidth;
    }
}

TEST_F(HeaderTest, TheVersionFollowsTheNameAndNothingStandsInForAMissingOne)
{
    // The identity is the row's first child: icon, name and, when there is one, the version.
    HeaderTitleRow withVersion(QStringLiteral("2.3.1"), {});
    // A null string is how a missing version reaches the row.
    HeaderTitleRow without(QString(), {});
    const QWidget *identity = withVersion.findChild<QWidget *>(QStringLiteral("headerIdentity"));
    const QWidget *bare = without.findChild<QWidget *>(QStringLiteral("headerIdentity"));
    // Asserted, not expected, because both pointers are used right below.
    ASSERT_TRUE(identity && bare);
    EXPECT_EQ(identity->accessibleName(), QStringLiteral("Tovira 2.3.1"));
    EXPECT_EQ(bare->accessibleName(), QStringLiteral("Tovira"));
    // The version must add its own width and more than 8 points; a row that kept an empty place
    // for a missing version would bring the two widths closer together.
    EXPECT_GT(identity->sizeHint().width(), bare->sizeHint().width() + 8);
    EXPECT_EQ(bare->sizeHint().height(), 28);
}

// ---- Action strip ------------------------------------------------------------------------------------------

TEST_F(HeaderTest, TheStripListsItsItemsWithSeparatorsTooltipsAndLabels)
{
    // The first tooltip is empty, so the joined tooltips begin with a bar: About has none. The
    // update item's title carries the version while its accessible name is the plain "Update
    // available". Separators number one less than the items.
    const struct
    {
        std::optional<QString> version;
        const char *titles;
        const char *labels;
        const char *tooltips;
        int separators;
    } cases[] = {
        { std::nullopt, "About|What's New|Tutorial", "About|What's New|Tutorial",
            "|View release notes|Relaunch onboarding tutorial", 2 },
        { QStringLiteral("1.4"), "About|What's New|Tutorial|Update (v1.4)", "About|What's New|Tutorial|Update available",
            "|View release notes|Relaunch onboarding tutorial|Install update v1.4", 3 },
    };
    for (const auto &c : cases) {
        HeaderActionStrip strip(c.version, {});
        const QList<HeaderActionButtonStyle *> items = strip.items();
        EXPECT_EQ(texts(items, [](auto *item) { return item->title(); }).join(u'|'), QString::fromUtf8(c.titles));
        // Asks the accessibility interface and not the widget's property, so it checks the name a
        // screen reader would be given.
        EXPECT_EQ(texts(items, [](auto *item) { return QAccessible::queryAccessibleInterface(item)->text(QAccessible::Name); })
                      .join(u'|'),
            QString::fromUtf8(c.labels));
        EXPECT_EQ(texts(items, [](auto *item) { return item->toolTip(); }).join(u'|'), QString::fromUtf8(c.tooltips));
        EXPECT_EQ(strip.findChildren<ToviraHairline *>(QStringLiteral("headerActionSeparator")).size(), c.separators);
        // The strip is not shown here, so no layout happens by itself. It needs a size and an
        // explicit activate() before the geometries below mean anything.
        strip.resize(strip.sizeHint());
        strip.layout()->activate();
        // Each separator stands between two neighbours, 14 pt high.
        for (ToviraHairline *separator : strip.findChildren<ToviraHairline *>(QStringLiteral("headerActionSeparator"))) {
            EXPECT_EQ(separator->height(), 14);
            const int x = separator->geometry().center().x();
            EXPECT_GT(x, items.constFirst()->geometry().right());
            EXPECT_LT(x, items.constLast()->geometry().left());
        }
        // The kind decides the button's look, so exactly one item may be of the update kind, and
        // only when there is a version.
        const QStringList kinds = texts(items, [](auto *item) {
            return item->kind() == HeaderActionButtonStyle::Kind::update ? QStringLiteral("update") : QStringLiteral("plain");
        });
        EXPECT_EQ(kinds.count(QStringLiteral("update")), c.version ? 1 : 0);
    }
}

TEST_F(HeaderTest, EachActionSetsItsStateAndTheTutorialReadsTheLoginItemFirst)
{
    // The item is an index into the strip: 0 About, 1 What's New, 2 Tutorial. The login status is
    // enabled in the first two rows too, yet launchAtLogin is expected to stay false there: only
    // the tutorial reads it again. A login item that still requires approval counts as not
    // enabled.
    const struct
    {
        int item;
        LoginItemService::Status login;
        bool about;
        bool whatsNew;
        bool tutorial;
        bool launchAtLogin;
    } cases[] = {
        { 0, LoginItemService::Status::enabled, true, false, false, false },
        { 1, LoginItemService::Status::enabled, false, true, false, false },
        { 2, LoginItemService::Status::enabled, false, false, true, true },
        { 2, LoginItemService::Status::notRegistered, false, false, true, false },
        { 2, LoginItemService::Status::requiresApproval, false, false, true, false },
    };
    for (const auto &c : cases) {
        // The login item was not registered when the window opened.
        *loginStatus = LoginItemService::Status::notRegistered;
        // Each case opens its own view, so that the three flags start unset and a flag set by the
        // case before cannot pass for this one's.
        AppView &view = headerView();
        ASSERT_FALSE(launchAtLogin.isEnabled().get());
        *loginStatus = c.login;
        // The status was changed behind the open view, with nothing to announce it. Only an action
        // that asks for it again can find the new value.
        HeaderActionButtonStyle *item = view.header().headerTitleRow()->strip()->items().at(c.item);
        QTest::mouseClick(item, Qt::LeftButton, Qt::NoModifier, item->rect().center());
        EXPECT_EQ(view.showAbout(), c.about) << c.item;
        EXPECT_EQ(view.showWhatsNewManual(), c.whatsNew) << c.item;
        EXPECT_EQ(view.showOnboarding(), c.tutorial) << c.item;
        EXPECT_EQ(launchAtLogin.isEnabled().get(), c.launchAtLogin) << c.item << " " << int(c.login);
        // None of the three plain items may start an update check.
        EXPECT_EQ(backend->userChecks, 0);
        views.clear();
    }
}

TEST_F(HeaderTest, TheUpdateItemComesWithAVersionAndGoesAfterItsClickWithOneCheck)
{
    AppView &view = headerView();
    ASSERT_EQ(view.header().headerTitleRow()->strip()->items().size(), 3);
    announceUpdate(QStringLiteral("1.4"));
    // The items are read again after the announcement, since the list changed with the pass. The
    // same goes for the pointers in this list after the click: once settle has run below, they are
    // not used any more.
    const QList<HeaderActionButtonStyle *> items = view.header().headerTitleRow()->strip()->items();
    ASSERT_EQ(items.size(), 4) << "shown as soon as it is found";
    // The accent depends on light or dark, so the expected colour is worked out for the appearance
    // the item itself has.
    EXPECT_EQ(items.constLast()->tint(), ToviraColors::accent(ToviraColors::appearanceOf(items.constLast())));

    QTest::mouseClick(items.constLast(), Qt::LeftButton, Qt::NoModifier, items.constLast()->rect().center());
    // The click clears the version at once, before any pass; the item leaves the strip only with
    // the settle further down.
    EXPECT_EQ(updates.availableUpdateVersion().get(), std::nullopt);
    EXPECT_EQ(backend->userChecks, 1) << "the updater's own check";
    settle();
    EXPECT_EQ(view.header().headerTitleRow()->strip()->items().size(), 3);
    EXPECT_EQ(view.header().headerTitleRow()->strip()->findChildren<ToviraHairline *>().size(), 2);
    // Counted a second time after the strip has changed, to show that taking the item away does
    // not start another check.
    EXPECT_EQ(backend->userChecks, 1);
}

TEST_F(HeaderTest, ActionButtonsTintOnHoverAndPressWithThePointingHand)
{
    // Press wins over hover: 0.14 whether or not the pointer is over the button, 0.04 for hover
    // alone, and nothing at rest. Both kinds follow the same steps and differ in the tint that is
    // scaled.
    const struct
    {
        HeaderActionButtonStyle::Kind kind;
        bool hovered;
        bool pressed;
        qreal opacity;
    } cases[] = {
        { HeaderActionButtonStyle::Kind::plain, false, false, 0.0 },
        { HeaderActionButtonStyle::Kind::plain, true, false, 0.04 },
        { HeaderActionButtonStyle::Kind::plain, true, true, 0.14 },
        { HeaderActionButtonStyle::Kind::plain, false, true, 0.14 },
        { HeaderActionButtonStyle::Kind::update, true, false, 0.04 },
        { HeaderActionButtonStyle::Kind::update, true, true, 0.14 },
    };
    for (const auto &c : cases) {
        HeaderActionButtonStyle button(c.kind, QStringLiteral("sparkles"), QStringLiteral("Tutorial"), {}, {});
        button.resize(button.sizeHint());
        EXPECT_EQ(button.height(), 28);
        if (c.hovered)
            hoverEnter(button);
        if (c.pressed)
            mousePress(&button, button.rect().center());
        // Long enough for the fill's animation to end, so the check below sees the final value.
        clock.advance(1.0);
        // The opacity scales the tint's own alpha and does not replace it: a tint of alpha 0.5
        // would give 0.02 on hover.
        EXPECT_NEAR(button.fillColor().alphaF(), button.tint().alphaF() * c.opacity, 0.005) << int(c.kind) << c.hovered << c.pressed;
        // QColor::rgb() leaves the alpha out, so this compares the hue alone; the alpha was
        // checked on the line above.
        EXPECT_EQ(button.fillColor().rgb(), button.tint().rgb());
        // Hovering puts one cursor on the stack, and a press without hover puts none. Leaving has
        // to take it off again, or the pointing hand would remain after the button has gone.
        EXPECT_EQ(kit::CursorStack::depth(&button), c.hovered ? 1 : 0);
        if (c.pressed)
            mouseRelease(&button, button.rect().center());
        if (c.hovered)
            hoverLeave(button);
        EXPECT_EQ(kit::CursorStack::depth(&button), 0);
    }
}

TEST_F(HeaderTest, TheHoverFillEasesInOver012Seconds)
{
    HeaderActionButtonStyle button(HeaderActionButtonStyle::Kind::plain, QStringLiteral("newspaper"), QStringLiteral("What's New"), {}, {});
    hoverEnter(button);
    // Half of the 0.12 seconds. The curve is not pinned down: the fill only has to lie strictly
    // between nothing and its final value.
    clock.advance(0.06);
    const qreal halfway = button.fillColor().alphaF();
    EXPECT_GT(halfway, 0.0);
    EXPECT_LT(halfway, button.tint().alphaF() * 0.04);
    // Brings the total to 0.16 seconds, past the end of the animation.
    clock.advance(0.1);
    EXPECT_NEAR(button.fillColor().alphaF(), button.tint().alphaF() * 0.04, 0.001);
    // Takes back the cursor pushed by the hover before the button is destroyed.
    hoverLeave(button);
}

// ---- Search field ------------------------------------------------------------------------------------------

TEST_F(HeaderTest, TheClearButtonShowsForAnyTextAndClearingKeepsTheFocus)
{
    // A single space counts as text: the button follows the raw string, not a trimmed one. Rows
    // with and without focus show that clearing neither takes the focus away nor brings it in.
    const struct
    {
        const char *text;
        bool focused;
        bool clearButton;
    } cases[] = {
        { "", false, false },
        { " ", false, true },
        { " ", true, true },
        { "orbit", false, true },
        { "orbit", true, true },
    };
    AppView &view = headerView();
    ASSERT_TRUE(activate(view));
    HeaderSearchField *field = view.header().searchField();
    for (const auto &c : cases) {
        // Text and focus are set in the view's state, not in the field, so this part checks the
        // way from the state to the widget. The click further down checks the way back.
        view.setSearchText(QString::fromUtf8(c.text));
        view.setSearchFocused(c.focused);
        settle();
        EXPECT_EQ(field->lineEdit()->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(field->clearButton()->isVisibleTo(field), c.clearButton) << '"' << c.text << '"';
        EXPECT_EQ(field->lineEdit()->hasFocus(), c.focused);
        // With no text the button is hidden and there is nothing to click.
        if (!c.clearButton)
            continue;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(field->clearButton());
        EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Clear search"));
        QTest::mouseClick(field->clearButton(), Qt::LeftButton, Qt::NoModifier, field->clearButton()->rect().center());
        // The state is empty at once; the button and the line edit's focus are looked at again
        // after the pass, when the field has caught up with it.
        EXPECT_EQ(view.searchText(), QString());
        EXPECT_EQ(view.isSearchFocused(), c.focused) << "clearing leaves the focus alone";
        settle();
        EXPECT_FALSE(field->clearButton()->isVisibleTo(field));
        EXPECT_EQ(field->lineEdit()->hasFocus(), c.focused);
    }
}

TEST_F(HeaderTest, TheGlassIsStrongerWhileTheFieldHasFocus)
{
    AppView &view = headerView();
    ASSERT_TRUE(activate(view));
    HeaderSearchField *field = view.header().searchField();
    // The resting value, taken before the field has had focus.
    EXPECT_DOUBLE_EQ(field->glassOpacityNow(), 0.35);
    const struct
    {
        bool focused;
        qreal opacity;
    } cases[] = { { true, 0.6 }, { false, 0.35 }, { true, 0.6 } };
    for (const auto &c : cases) {
        view.setSearchFocused(c.focused);
        settle();
        // The target changes with the pass, while the value drawn moves towards it as the clock
        // advances. Mixing up the two would make the check depend on the time passed.
        EXPECT_DOUBLE_EQ(field->glassOpacityTarget(), c.opacity);
        clock.advance(0.2);
        EXPECT_DOUBLE_EQ(field->glassOpacityNow(), c.opacity);
    }
    // The user's own click away from the field ends its focus in the view's state too.
    view.gallery()->setFocusPolicy(Qt::StrongFocus);
    view.gallery()->setFocus(Qt::MouseFocusReason);
    // There is no settle here: the loss of focus has to reach both the view's state and the
    // glass's target directly, without waiting for a pass.
    EXPECT_FALSE(view.isSearchFocused());
    EXPECT_DOUBLE_EQ(field->glassOpacityTarget(), 0.35);
}

TEST_F(HeaderTest, TypingFiltersTheGalleryOnTheNextPassAndReturnChangesNothing)
{
    // The text takes two steps: each key goes into the view's state at once, and the gallery is
    // filtered when the pass scheduled by it runs. The checks before and after settle hold the two
    // apart.
    AppView &view = headerView();
    ASSERT_TRUE(activate(view));
    QLineEdit *edit = view.header().searchField()->lineEdit();
    edit->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(view.isSearchFocused()) << "focus is bound both ways";
    QTest::keyClicks(edit, QStringLiteral("orb"));
    EXPECT_EQ(view.searchText(), QStringLiteral("orb"));
    // Cards with the "flat-" prefix are the ones looked for while there is a search text. Orbit
    // has none yet, since the gallery has not been evaluated with the new text.
    EXPECT_EQ(view.gallery()->card(QStringLiteral("flat-header-orbit")), nullptr) << "the gallery follows on the next pass";
    settle();
    EXPECT_NE(view.gallery()->card(QStringLiteral("flat-header-orbit")), nullptr);
    EXPECT_EQ(view.gallery()->card(QStringLiteral("flat-header-cafe")), nullptr);
    EXPECT_TRUE(view.header().searchField()->clearButton()->isVisibleTo(view.header().searchField()));

    // Taken after the typing has settled, so that any further pass can only come from the two keys
    // below.
    const int passes = view.evaluationCount();
    // Qt reports the main key as Key_Return and the keypad's as Key_Enter, so both need a try.
    for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Enter }) {
        QTest::keyClick(edit, key);
        settle();
    }
    EXPECT_EQ(view.searchText(), QStringLiteral("orb"));
    EXPECT_EQ(edit->text(), QStringLiteral("orb"));
    EXPECT_TRUE(view.isSearchFocused());
    EXPECT_EQ(view.evaluationCount(), passes) << "nothing changed";
}

TEST_F(HeaderTest, TheFindRequestFocusesTheField)
{
    AppView &view = headerView();
    ASSERT_TRUE(activate(view));
    // Without this the test could pass on a field that had the focus from the start.
    ASSERT_FALSE(view.header().searchField()->lineEdit()->hasFocus());
    // The request goes through the shared notification centre, as it would from a menu command;
    // the test does not touch the view directly.
    kit::NotificationCenter::defaultCenter().post(AppNotifications::focusSearch);
    settle();
    EXPECT_TRUE(view.isSearchFocused());
    EXPECT_TRUE(view.header().searchField()->lineEdit()->hasFocus());
    EXPECT_EQ(
        view.header().searchField()->lineEdit()->placeholderText(), QStringLiteral("Search faces\u2026"));
    // The accessible name is a fixed text of its own and not a copy of the placeholder.
    EXPECT_EQ(view.header().searchField()->accessibleName(), QStringLiteral("Search clock faces"));
}

TEST_F(HeaderTest, HoveringTheFieldIsKeptInTheViewState)
{
    AppView &view = headerView();
    // Enter comes first, so that the leave has something to undo. The state is read without
    // settling, so it has to be written by the event itself.
    for (const bool hovered : { true, false }) {
        if (hovered)
            hoverEnter(*view.header().searchField());
        else
            hoverLeave(*view.header().searchField());
        EXPECT_EQ(view.isSearchHovered(), hovered);
    }
}

// ---- Filter tabs -------------------------------------------------------------------------------------------

TEST_F(HeaderTest, SevenHairlinesStandBetweenTheEightTabs)
{
    // Wide enough to lay the tabs out side by side in full.
    AppView &view = headerView(QSize(2000, 800));
    const QList<FilterTabCell *> cells = view.header().filterTabStrip()->cells();
    ASSERT_EQ(cells.size(), FaceFilter::allFilters().size());
    // findChildren gives children in the order they were added to their parent. The loop below
    // relies on that order running from left to right, so that separator i follows tab i.
    const QList<ToviraHairline *> separators
        = view.header().filterTabStrip()->widget()->findChildren<ToviraHairline *>(
            QStringLiteral("filterTabSeparator"));
    ASSERT_EQ(separators.size(), cells.size() - 1);
    for (qsizetype i = 0; i < separators.size(); ++i) {
        const QRect line = separators.at(i)->geometry();
        // Together with the next check this leaves no gap and no overlap: the line fills exactly
        // the space between two tabs. The + 1 is again QRect's inclusive right edge.
        EXPECT_EQ(line.left(), cells.at(i)->geometry().right() + 1) << "after tab " << i;
        EXPECT_EQ(line.right() + 1, cells.at(i + 1)->geometry().left()) << "before tab " << i + 1;
        EXPECT_EQ(line.height(), view.header().filterTabStrip()->widget()->height()) << "as high as the row";
    }
    EXPECT_EQ(cells.constFirst()->geometry().left(), 0) << "nothing before the first tab";
    // The hairline between the field and the strip.
    const QWidget *separator = view.findChild<QWidget *>(QStringLiteral("searchSeparator"));
    ASSERT_TRUE(separator);
    // Field, hairline and strip join edge to edge in the same way as the tabs do.
    EXPECT_EQ(separator->geometry().left(), view.header().searchField()->geometry().right() + 1);
    EXPECT_EQ(view.header().filterTabStrip()->geometry().left(), separator->geometry().right() + 1);
}

TEST_F(HeaderTest, TabsShowTheirCountsAndAClickSelectsWithAnAnimation)
{
    // Stored before the view opens, so that the first pass already counts it.
    settings.setFavoriteFaceIds({ QStringLiteral("header-orbit") });
    AppView &view = headerView(QSize(2000, 800));
    const QList<FilterTabCell *> cells = view.header().filterTabStrip()->cells();
    // Cells and filters are matched by index throughout, so the strip has to keep the order of
    // allFilters().
    const QList<FaceFilter> &filters = FaceFilter::allFilters();
    for (qsizetype i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells.at(i)->label(), filters.at(i).title());
        EXPECT_EQ(cells.at(i)->count(), view.filterFaceCount(filters.at(i)));
        EXPECT_EQ(cells.at(i)->isSelected(), i == 0);
    }
    EXPECT_EQ(cells.at(0)->count(), 4);
    EXPECT_EQ(cells.at(1)->count(), 1);
    // The first tab is selected at the start, so it comes last: by then it has lost the selection
    // and a click on it is a real change. Each step moves to another tab, which the animation
    // check needs.
    for (const qsizetype index : { qsizetype(1), qsizetype(2), qsizetype(0) }) {
        // The cells were fetched before the loop and are used across several passes. The strip
        // must therefore update its cells in place; building them anew would leave these pointers
        // dangling and would cut the selection's animation short.
        FilterTabCell *cell = cells.at(index);
        QTest::mouseClick(cell, Qt::LeftButton, Qt::NoModifier, cell->rect().center());
        EXPECT_EQ(view.selectedFilter(), filters.at(index));
        settle();
        EXPECT_TRUE(cell->isSelected());
        // Settling runs the pass without moving the clock, so the new selection is known but still
        // on its way.
        EXPECT_LT(cell->selectionAmount(), 1.0) << "the selection eases in";
        clock.advance(0.5);
        EXPECT_DOUBLE_EQ(cell->selectionAmount(), 1.0);
        for (qsizetype other = 0; other < cells.size(); ++other) {
            if (other != index) {
                EXPECT_FALSE(cells.at(other)->isSelected()) << other;
            }
        }
    }
}

TEST_F(HeaderTest, AVerticalWheelOverTheTabsScrollsThemSidewaysWithEdgeShadows)
{
    // Tabs that fit no longer, even without padding and symbols (a long translation): they scroll.
    AppView &view = headerView(AppView::minimumContentSize);
    FilterTabStrip *strip = view.header().filterTabStrip();
    // A third of the width it had forces an overflow whatever the font makes of the labels.
    strip->setMaximumWidth(strip->width() / 3);
    settle();
    QScrollBar *bar = strip->horizontalScrollBar();
    // Asserted because with an empty range no wheel could move anything and the checks below would
    // say nothing.
    ASSERT_GT(bar->maximum(), 0) << "the tabs overflow";
    EXPECT_EQ(strip->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The bar stands at 0, so there is more to see at the end only.
    EXPECT_FALSE(strip->edgeShadows()->showsStart());
    EXPECT_TRUE(strip->edgeShadows()->showsEnd());
    // Qt counts 120 per notch of a wheel; a negative vertical angle means turning down, towards
    // the user.
    const struct
    {
        QPoint angle;
        bool moves;
    } cases[] = {
        { QPoint(0, -120), true }, // down: towards the end
        { QPoint(0, 120), true }, // up: back
        { QPoint(-120, 0), true }, // a sideways wheel scrolls as it would anyway
    };
    for (const auto &c : cases) {
        // Back to the middle before each case, so that there is room to move in either direction.
        bar->setValue(bar->maximum() / 2);
        const int before = bar->value();
        const QPointF at = strip->viewport()->rect().center();
        // The pixel delta is left empty and there is no scroll phase, as with a plain mouse wheel,
        // so the strip has only the angle to go by.
        QWheelEvent wheel(at, strip->viewport()->mapToGlobal(at), QPoint(), c.angle, Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        // Sent to the viewport, since that is the widget under the pointer and the one to which Qt
        // delivers the wheel in a scroll area.
        QApplication::sendEvent(strip->viewport(), &wheel);
        const int delta = bar->value() - before;
        EXPECT_NE(delta, 0) << c.angle.x() << "," << c.angle.y();
        if (c.angle.y() != 0) {
            // A turn down, -120, has to give a positive delta and a turn up a negative one. The
            // sideways case is checked for movement alone.
            EXPECT_EQ(delta < 0, c.angle.y() > 0) << "up goes back to the start";
        }
    }
    // At the far end the two shadows change places.
    bar->setValue(bar->maximum());
    clock.advance(1.0);
    EXPECT_TRUE(strip->edgeShadows()->showsStart());
    EXPECT_FALSE(strip->edgeShadows()->showsEnd());
}

// ---- Apply to ----------------------------------------------------------------------------------------------

TEST_F(HeaderTest, TheApplyToMenuListsGlobalAndEachDisplayWithTheStoredTargetAsTitle)
{
    // Sets the displays the next view will find, so it has to be called before headerView. It
    // takes the first so many of three, which keeps their numbers in the titles the same from case
    // to case.
    const auto withScreens = [this](int count) {
        QList<kit::ScreenInfo> all { screen(11, "DP-1", QRectF(0, 0, 1920, 1080)),
            screen(12, "HDMI-1", QRectF(1920, 0, 1280, 720)), screen(13, "DP-2", QRectF(3200, 0, 1920, 1080)) };
        screens = all.mid(0, count);
    };
    // The target is stored as "display:" and the display's id. The id is worked out here from a
    // screen with an empty rectangle and still has to match the one listed, so it must not depend
    // on the geometry.
    const QString second = QStringLiteral("display:") + DisplayDescriptor::displayIdForScreen(screen(12, "HDMI-1", {}));
    // A target that names no present display, has an empty id or is no target at all shows as
    // Global, yet stays stored as it was. With one display there is no choice to make, so row and
    // divider are missing.
    const struct
    {
        int displays;
        QString stored;
        const char *items; // empty: no row
        const char *title;
    } cases[] = {
        { 1, QStringLiteral("global"), "", "" },
        { 2, QStringLiteral("global"), "Global|Display 1 - DP-1|Display 2 - HDMI-1", "Global" },
        { 2, second, "Global|Display 1 - DP-1|Display 2 - HDMI-1", "Display 2 - HDMI-1" },
        { 2, QStringLiteral("display:gone"), "Global|Display 1 - DP-1|Display 2 - HDMI-1", "Global" },
        { 2, QStringLiteral("display:"), "Global|Display 1 - DP-1|Display 2 - HDMI-1", "Global" },
        { 2, QStringLiteral("\u00ff not a target"), "Global|Display 1 - DP-1|Display 2 - HDMI-1", "Global" },
        { 3, second, "Global|Display 1 - DP-1|Display 2 - HDMI-1|Display 3 - DP-2", "Display 2 - HDMI-1" },
    };
    for (const auto &c : cases) {
        withScreens(c.displays);
        AppView &view = headerView();
        // Stored as it stands, after the view's own upkeep of the target.
        view.setDisplayApplyTargetStorage(c.stored);
        settle();
        ApplyTargetPicker *picker = view.header().applyTargetPicker();
        EXPECT_EQ(picker != nullptr, c.displays >= 2) << c.displays;
        EXPECT_EQ(view.header().applyTargetDivider() != nullptr, c.displays >= 2) << c.displays;
        // Without a row there is nothing more to check, but the view still has to go before the
        // next case changes the displays.
        if (!picker) {
            views.clear();
            continue;
        }
        QStringList items;
        for (const QAction *action : picker->menu()->actions()) {
            items.append(action->text());
            // The current target is marked, and only it.
            EXPECT_TRUE(action->isCheckable());
            // The mark is compared by title, so Global is the item marked whenever the stored
            // target falls back to it.
            EXPECT_EQ(action->isChecked(), action->text() == QString::fromUtf8(c.title)) << qPrintable(action->text());
        }
        EXPECT_EQ(items.join(u'|'), QString::fromUtf8(c.items)) << qPrintable(c.stored);
        EXPECT_EQ(picker->title(), QString::fromUtf8(c.title)) << qPrintable(c.stored);
        EXPECT_EQ(view.displayApplyTargetStorage(), c.stored) << "the row rewrites nothing";
        // The divider stands right above the row.
        EXPECT_EQ(view.header().applyTargetDivider()->geometry().bottom() + 1, picker->geometry().top());
        EXPECT_EQ(picker->height(), 34);
        views.clear();
    }
}

TEST_F(HeaderTest, APickStoresTheTargetAndTheTitleFollows)
{
    AppView &view = headerView();
    // Relies on the base fixture's own displays, which the titles below show to be DP-1 and
    // HDMI-1.
    ASSERT_TRUE(view.header().applyTargetPicker());
    // The item is an index into the menu, where 0 is Global and the displays follow. The first
    // pick is not Global, so it changes the title, and the second leads back.
    const struct
    {
        int item;
        QString stored;
        const char *title;
    } cases[] = {
        { 2, QStringLiteral("display:") + idOf(1), "Display 2 - HDMI-1" },
        { 0, QStringLiteral("global"), "Global" },
        { 1, QStringLiteral("display:") + idOf(0), "Display 1 - DP-1" },
    };
    for (const auto &c : cases) {
        // trigger() does what choosing the item would do, without opening the menu. The picker is
        // fetched anew each time, since a pass may have replaced it.
        view.header().applyTargetPicker()->menu()->actions().at(c.item)->trigger();
        EXPECT_EQ(view.displayApplyTargetStorage(), c.stored) << "stored at once";
        settle();
        EXPECT_EQ(view.header().applyTargetPicker()->title(), QString::fromUtf8(c.title));
        EXPECT_EQ(view.header().applyTargetMenuTitle(), QString::fromUtf8(c.title));
        EXPECT_TRUE(view.header().applyTargetPicker()->menu()->actions().at(c.item)->isChecked())
            << "the pick is marked";
    }
}

TEST_F(HeaderTest, APressOnTheButtonPopsUpTheMenuUnderItWithoutWaitingForAPick)
{
    AppView &view = headerView();
    ASSERT_TRUE(activate(view));
    QWidget *button = view.header().applyTargetPicker()->menuButton();
    QMenu *menu = view.header().applyTargetPicker()->menu();
    const QString stored = view.displayApplyTargetStorage();
    // Only the press, with no release: the menu has to open on the button going down.
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    // Returning here at all means no nested loop waits for the pick.
    EXPECT_TRUE(menu->isVisible());
    // The menu's corner meets the button's lower left one, in screen coordinates. Using height()
    // puts it on the first line below the button.
    EXPECT_EQ(menu->geometry().topLeft(), button->mapToGlobal(QPoint(0, button->height())));
    EXPECT_EQ(view.displayApplyTargetStorage(), stored) << "nothing picked yet";
    // An open popup would hold on to the mouse beyond the end of the test.
    menu->close();
}

TEST_F(HeaderTest, TheRowComesAndGoesWithTheSecondDisplay)
{
    AppView &view = headerView();
    ASSERT_TRUE(view.header().applyTargetPicker());
    // A QPointer turns null when its object is destroyed, which the last check uses to tell a new
    // picker from the old one.
    QPointer<ApplyTargetPicker> first = view.header().applyTargetPicker();
    // Goes down below two displays, up to three and back, and ends with none, as when the last
    // display is unplugged.
    const struct
    {
        int displays;
        bool row;
    } cases[] = { { 1, false }, { 2, true }, { 3, true }, { 2, true }, { 0, false } };
    const QList<kit::ScreenInfo> all { screen(11, "DP-1", QRectF(0, 0, 1920, 1080)),
        screen(12, "HDMI-1", QRectF(1920, 0, 1280, 720)), screen(13, "DP-2", QRectF(3200, 0, 1920, 1080)) };
    for (const auto &c : cases) {
        screens = all.mid(0, c.displays);
        // Changing the list alone tells the view nothing; it looks at the displays again when this
        // notification arrives.
        kit::NotificationCenter::defaultCenter().post(AppNotifications::screenParametersDidChange);
        settle();
        EXPECT_EQ(view.header().applyTargetPicker() != nullptr, c.row) << c.displays;
        // Searches the whole view and does not ask the header, so a divider left behind by an
        // earlier pass would be counted as well.
        EXPECT_EQ(view.findChildren<ToviraDivider *>(QStringLiteral("applyTargetDivider")).size(), c.row ? 1 : 0);
        if (c.row) {
            // One entry for each display and one for Global.
            EXPECT_EQ(view.header().applyTargetPicker()->menu()->actions().size(), c.displays + 1);
        }
    }
    EXPECT_FALSE(first) << "built again for the new displays";
}

TEST_F(HeaderTest, RowsThatOutliveTheHeaderDoNothing)
{
    // Announced before the view opens, so the strip has its fourth item from the start.
    announceUpdate(QStringLiteral("1.4"));
    AppView &view = headerView();
    ASSERT_TRUE(view.header().applyTargetPicker());
    ASSERT_EQ(view.header().headerTitleRow()->strip()->items().size(), 4);
    // Taken out of the window before it goes, as a row whose deletion is still queued would be.
    std::unique_ptr<HeaderTitleRow> titleRow(view.header().headerTitleRow());
    // The two pointers take over widgets that still have a parent. The setParent(nullptr) calls
    // below must come before views.clear(); otherwise the view would delete its children and the
    // pointers would delete them a second time.
    std::unique_ptr<ApplyTargetPicker> picker(view.header().applyTargetPicker());
    titleRow->setParent(nullptr);
    picker->setParent(nullptr);
    views.clear();
    const QString applyTargetKey = QString::fromLatin1(AppView::displayApplyTargetKey);
    // Read after the view has closed, so that anything the closing itself stores is not put down
    // to the clicks below.
    const std::optional<QString> stored = defaults.string(applyTargetKey);

    // Both rows still carry the callbacks the header gave them. With the header gone, a click has
    // to end there: no check, the version still announced, and the stored target as it was.
    HeaderActionButtonStyle *update = titleRow->strip()->items().constLast();
    QTest::mouseClick(update, Qt::LeftButton, Qt::NoModifier, update->rect().center());
    picker->menu()->actions().at(2)->trigger();
    // Runs whatever the click or the pick may have put off, so that a late effect would show in
    // the checks below.
    clock.drain();
    EXPECT_EQ(backend->userChecks, 0);
    EXPECT_EQ(updates.availableUpdateVersion().get(), QStringLiteral("1.4"));
    EXPECT_EQ(defaults.string(applyTargetKey), stored);
}

// ---- Looks -------------------------------------------------------------------------------------------------

TEST_F(HeaderTest, TheHeaderLooksAsApproved)
{
    // Each case gives four pictures, light and dark at two scales, so sixteen in all. 1700 and
    // 1100 stand on either side of the limit between the two layouts.
    const struct
    {
        const char *name;
        int windowWidth;
        std::optional<QString> update;
    } cases[] = {
        { "header-full", 1700, std::nullopt },
        { "header-compact", 1100, std::nullopt },
        { "header-update", 1700, QStringLiteral("1.4") },
        { "header-update-compact", 1100, QStringLiteral("1.4") },
    };
    // The version is a setting of the whole application and appears in the title row. It is fixed
    // so that the pictures do not change with each release, and put back at the end for the tests
    // that follow.
    const QString savedVersion = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("1.3.0"));
    for (const auto &c : cases) {
        // The controller lives through all the cases, so a version announced for an earlier one
        // has to be cleared before the view opens.
        updates.clearAvailableUpdateVersion();
        if (c.update)
            announceUpdate(*c.update);
        AppView &view = headerView(QSize(c.windowWidth, 800));
        view.setSearchText(QStringLiteral("Or"));
        view.setSelectedFilter(FaceFilter::category(FaceCategory::numeric));
        settle();
        // Lets the tab's selection and the other animations end, so that a picture does not catch
        // them halfway.
        clock.advance(1.0);
        // The header's rows, from the title row to the apply-target row.
        QWidget *column = view.detailColumn();
        // Where the picture is cut off, just under the last row of the header. It needs the
        // picker, so the displays must number two or more.
        const int bottom = view.header().applyTargetPicker()->geometry().bottom() + 1;
        for (const auto appearance : { kit::Appearance::Name::light, kit::Appearance::Name::dark }) {
            for (const qreal scale : { 1.0, 2.0 }) {
                // The same view is switched over and not built again; the advance after it lets
                // any change of colour finish before the picture is taken.
                ToviraColors::setAppearance(&view, appearance);
                clock.advance(1.0);
                // At scale 2 the image has twice the pixels each way, and the device pixel ratio
                // set next keeps the drawing in points. Both scales thus show the same layout at a
                // different sharpness.
                QImage image(QSize(column->width(), bottom) * scale, QImage::Format_ARGB32_Premultiplied);
                image.setDevicePixelRatio(scale);
                // Rendering with DrawChildren alone leaves out the column's own background, so the
                // window's colour is laid down first.
                image.fill(AppView::windowColor(appearance));
                column->render(&image, QPoint(), QRegion(0, 0, column->width(), bottom), QWidget::DrawChildren);
                const QString file = QStringLiteral("%1-%2@%3x.png")
                                         .arg(QString::fromUtf8(c.name),
                                             appearance == kit::Appearance::Name::dark ? QStringLiteral("dark")
                                                                                       : QStringLiteral("light"))
                                         .arg(int(scale));
                EXPECT_TRUE(matchesApprovedImage(image, approvedUiImage(file)));
            }
        }
        // Removes the fixed appearance again before the view closes.
        ToviraColors::setAppearance(&view, std::nullopt);
        views.clear();
    }
    QCoreApplication::setApplicationVersion(savedVersion);
}

} // namespace
