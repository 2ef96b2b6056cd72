// The face card: every click selects at once and a double click adds the edit action, the heart and the
// edit bar never select, the badge, bar and "Edit" only on the selected card, the menu's actions, the
// accessible element (its label's parts in order, the selected state, Press), the hover lift with and
// without Reduce Motion (never resizing the preview, coming to rest), the placeholder, the appearance
// count; its look.
#include "app_view_fixture.h"
#include "gallery_test_face.h"

#include "facehost/preview_build_scheduler.h"
#include "faces/core/clock_face.h"
#include "kit/widgets/cursor_stack.h"
#include "mainwindow/face_card_view.h"
#include "mainwindow/gallery_preview_release.h"
#include "pickers/favorite_heart_button.h"
#include "support/approved_image.h"
#include "ui/tovira_colors.h"
#include "ui/tovira_setting_row.h"
#include "ui_snapshot.h"

#include <QAccessible>
#include <QAbstractButton>
#include <QHoverEvent>
#include <QMenu>
#include <QStyleHints>
#include <QTest>

#include <limits>

namespace {

// Builds FaceCardView objects from a Value whose callbacks append a word to `calls`, so the kind,
// number and order of actions compare as one list. Later states are reached by editing the Value
// and passing it to update(), and the results are read from geometry, accessibility, menus and
// rendered images. The preview build and the hover lift follow the fixture's clock, which tests
// must advance, while double-click detection runs on real time and needs real waits.
class FaceCardTest : public AppViewTest
{
protected:
    // A plain card's input: not selected, not new, not favourite unless a test changes it. The
    // callbacks capture the fixture, so cards must not outlive it. The tagline comes from the face
    // and is empty for "pura".
    FaceCardView::Value value(const char *faceId = "orbit")
    {
        FaceCardView::Value v;
        v.face = gallery.face(QString::fromUtf8(faceId));
        v.tagline = v.face->tagline();
        v.category = v.face->category();
        v.backgroundCacheKey = QStringLiteral("app-window|global");
        v.previewBackgroundPreset = BackgroundPreset::customSolid;
        v.previewCustomSolidColor = QColor(0x33, 0x44, 0x55);
        v.previewCustomGradientAngle = 315;
        v.previewContentColorMode = ContentColorMode::automatic;
        v.onSelect = [this] { calls.append(QStringLiteral("select")); };
        v.onPreview = [this] { calls.append(QStringLiteral("preview")); };
        v.onToggleFavorite = [this] { calls.append(QStringLiteral("favorite")); };
        return v;
    }

    // Makes a card without a parent, so it becomes its own window when shown. The fixed width of
    // 296, the height derived from it and a backing scale of 1 keep the geometry the same from
    // test to test.
    std::unique_ptr<FaceCardView> card(const FaceCardView::Value &v)
    {
        FacePreviewEnvironment environment;
        environment.settings = &settings;
        environment.registry = &gallery;
        environment.backingScale = 1.0;
        auto made = std::make_unique<FaceCardView>(v, nullptr, &settings, environment);
        made->resize(296, made->heightForWidth(296));
        return made;
    }

    // Shows `card` in a window of its own and lets its preview build.
    void showAndBuild(FaceCardView &card)
    {
        card.show();
        // A failed ASSERT in a helper returns from the helper only; the calling test carries on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
        // Twenty steps of 0.2 make 4 seconds on the test clock. Events are processed after each
        // step, so work that one step posts can run before the next.
        for (int i = 0; i < 20; ++i) {
            clock.advance(0.2);
            QCoreApplication::processEvents();
        }
    }

    // Sends the hover event straight to the widget, leaving the real pointer where it is. The
    // position is in the widget's coordinates, and the old position equals the new one.
    static void hoverAt(QWidget &widget, QPointF at)
    {
        QHoverEvent event(QEvent::HoverMove, at, widget.mapToGlobal(at), at);
        QCoreApplication::sendEvent(&widget, &event);
    }

    QStringList calls;
    // Must stay declared before `gallery`: members initialise in declaration order, and the
    // gallery's entries are built from this pointer.
    std::shared_ptr<GalleryFaceLog> log = std::make_shared<GalleryFaceLog>();
    // The two faces differ on purpose: "orbit" has a tagline and "pura" an empty one, which the
    // accessible labels below depend on.
    FaceRegistry gallery { {
        galleryTestFaceEntry({ "orbit", "Orbit", FaceCategory::abstract, "Planets around the hour" }, log),
        galleryTestFaceEntry({ "pura", "Pura", FaceCategory::spectrum, "", std::nullopt, QColor(0xE0, 0x60, 0x30) }, log),
    } };
};

TEST_F(FaceCardTest, EveryClickSelectsAtOnceAndADoubleClickAlsoEdits)
{
    auto view = card(value());
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    // The handle exists only once the card is shown. Clicking on the window rather than the widget
    // lets Qt find the child under the point, as it does for a user's click.
    QWindow *window = view->windowHandle();
    const QRectF preview = view->previewRect();
    const QRectF text = view->textBlockRect();
    // Points at the edges of the clickable areas as well as inside them. The gap below the preview
    // and the outer margin belong to the card but must do nothing.
    const struct
    {
        const char *name;
        QPointF at;
        bool selects;
    } places[] = {
        { "preview centre", preview.center(), true },
        { "preview's bottom-left corner", preview.bottomLeft() + QPointF(2, -2), true },
        { "the name", text.topLeft() + QPointF(10, 8), true },
        { "the text block's margin", QPointF(text.left() + 1, text.bottom() - 2), true },
        { "between preview and text", QPointF(preview.center().x(), preview.bottom() + 6), false },
        { "the lift margin", QPointF(2, 2), false },
    };
    for (const auto &p : places) {
        calls.clear();
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, p.at.toPoint());
        EXPECT_EQ(calls, p.selects ? QStringList { QStringLiteral("select") } : QStringList()) << p.name;
        // Without this real wait the next press could count as the second half of a double click
        // and add an edit action to the list.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
    }
    calls.clear();
    // Delivers two clicks, the second recognised as a double click, hence two "select" entries
    // before the one "preview".
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, preview.center().toPoint());
    EXPECT_EQ(calls, (QStringList { QStringLiteral("select"), QStringLiteral("select"), QStringLiteral("preview") }))
        << "both clicks select; the second also edits";
}

TEST_F(FaceCardTest, TheHeartAndTheEditBarNeverSelect)
{
    FaceCardView::Value v = value();
    // Only a selected card has an edit bar to click.
    v.isSelected = true;
    auto view = card(v);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    QWindow *window = view->windowHandle();
    FavoriteHeartButton *heart = view->heartButton();
    // circleFrame() is in the heart's own coordinates, while the click needs those of the window,
    // which here is the card itself.
    const QPoint heartCentre = heart->mapTo(view.get(), heart->circleFrame().center().toPoint());
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, heartCentre);
    // Comparing the whole list also proves that no "select" came along with the "favorite".
    EXPECT_EQ(calls, QStringList { QStringLiteral("favorite") });
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);

    calls.clear();
    ASSERT_NE(view->editBar(), nullptr);
    const QPoint bar = view->editBar()->geometry().center();
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, bar);
    EXPECT_EQ(calls, QStringList { QStringLiteral("preview") });
    // Widget geometry is in whole pixels while the card's measures are fractional, so both are cut
    // to int before comparing.
    EXPECT_EQ(view->editBar()->geometry().height(), int(FaceCardView::editBarHeight));
    EXPECT_EQ(view->editBar()->geometry().width(), int(view->previewRect().width()));
}

TEST_F(FaceCardTest, OnlyTheSelectedCardHasTheEditBarAndTheEditItem)
{
    // Each row gives the expected menu titles, with "-" for a separator, and the callbacks that
    // triggering every item from top to bottom must record.
    const struct
    {
        const char *name;
        bool selected;
        bool favorite;
        QStringList menu;
        QStringList triggered;
    } cases[] = {
        { "plain", false, false, { "Apply", "Add to Favorites" }, { "select", "favorite" } },
        { "favourite", false, true, { "Apply", "Remove from Favorites" }, { "select", "favorite" } },
        { "selected", true, false, { "Apply", "Add to Favorites", "-", "Edit" }, { "select", "favorite", "preview" } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FaceCardView::Value v = value();
        v.isSelected = c.selected;
        v.isFavorite = c.favorite;
        auto view = card(v);
        EXPECT_EQ(view->editBar() != nullptr, c.selected);
        std::unique_ptr<QMenu> menu = view->makeContextMenu();
        QStringList titles;
        calls.clear();
        for (QAction *action : menu->actions()) {
            titles.append(action->isSeparator() ? QStringLiteral("-") : action->text());
            // Triggers items while collecting titles, so both lists share the menu's order: the
            // selected card's "Apply", "Add to Favorites" and "Edit" record select, favorite,
            // preview. The callbacks only record, so the card's state stays put meanwhile.
            if (!action->isSeparator())
                action->trigger();
        }
        EXPECT_EQ(titles, c.menu);
        EXPECT_EQ(calls, c.triggered);
    }
    // Deselected: the bar goes.
    FaceCardView::Value v = value();
    // The cases above make a new card each time; this one changes a living card, which has to take
    // down the bar it already built.
    v.isSelected = true;
    auto view = card(v);
    v.isSelected = false;
    view->update(v);
    EXPECT_EQ(view->editBar(), nullptr);
}

TEST_F(FaceCardTest, IsOneAccessibleButton)
{
    // The label's parts keep a fixed order: name, tagline, category, new, favorited, currently
    // selected. An empty tagline is left out together with its comma, as in "Pura clock face,
    // Spectrum category".
    const struct
    {
        const char *face;
        bool isNew;
        bool favorite;
        bool selected;
        const char *label;
    } cases[] = {
        { "orbit", false, false, false, "Orbit clock face, Planets around the hour, Abstract category" },
        { "orbit", true, true, false, "Orbit clock face, Planets around the hour, Abstract category, new, favorited" },
        { "pura", false, false, true, "Pura clock face, Spectrum category, currently selected" },
        { "pura", true, true, true, "Pura clock face, Spectrum category, new, favorited, currently selected" },
    };
    for (const auto &c : cases) {
        FaceCardView::Value v = value(c.face);
        v.isNew = c.isNew;
        v.isFavorite = c.favorite;
        v.isSelected = c.selected;
        auto view = card(v);
        // Qt owns the interface it returns here, so the test does not delete it.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(view.get());
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(c.label));
        EXPECT_EQ(accessible->text(QAccessible::Description), QStringLiteral("Double-click to apply"));
        EXPECT_EQ(accessible->role(), QAccessible::Button);
        EXPECT_EQ(bool(accessible->state().selected), c.selected) << c.label;
        EXPECT_EQ(accessible->childCount(), 0) << "the heart, the bar and the preview are hidden";
        calls.clear();
        ASSERT_NE(accessible->actionInterface(), nullptr);
        // Press stands for a single click: one "select" and no edit, whatever the description says
        // about double-clicking.
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(calls, QStringList { QStringLiteral("select") });
    }
}

TEST_F(FaceCardTest, HoverLiftsThePictureWithoutResizingThePreview)
{
    for (const bool reduceMotion : { false, true }) {
        SCOPED_TRACE(reduceMotion ? "reduce motion" : "motion");
        setReduceMotion(reduceMotion);
        FaceCardView::Value v = value();
        // The geometry check needs a real preview widget, which a card with suppressed rendering
        // does not have.
        v.suppressPreviewRendering = false;
        auto view = card(v);
        showAndBuild(*view);
        ASSERT_NE(view->preview(), nullptr);
        // Remembered before the lift. The preview widget must keep this size while the lifted
        // picture grows, so hovering does not lay the preview out anew.
        const QRect previewGeometry = view->preview()->geometry();
        // Wherever the pointer was when the window came: it rests on the text now.
        hoverAt(*view, view->textBlockRect().center());
        // Gives a lift that the real pointer may have started time to sink back, so that the
        // measurement starts from exactly 1.
        clock.advance(1.0);
        EXPECT_DOUBLE_EQ(view->liftScale(), 1.0);
        hoverAt(*view, view->previewRect().center());
        EXPECT_TRUE(view->isHovered());
        if (reduceMotion) {
            // Read without advancing the clock: under Reduce Motion the scale jumps to its end
            // value.
            EXPECT_DOUBLE_EQ(view->liftScale(), FaceCardView::hoverScale) << "at once";
        } else {
            // Halfway through the animation the scale must lie strictly between rest and full
            // lift, which a jump at either end would fail.
            clock.advance(FaceCardView::hoverAnimation / 2);
            EXPECT_GT(view->liftScale(), 1.0);
            EXPECT_LT(view->liftScale(), FaceCardView::hoverScale);
        }
        clock.advance(1.0);
        EXPECT_DOUBLE_EQ(view->liftScale(), FaceCardView::hoverScale);
        EXPECT_EQ(view->preview()->geometry(), previewGeometry);
        // Over the text: not the preview's hover.
        hoverAt(*view, view->textBlockRect().center());
        // The hover state drops as soon as the pointer leaves the preview; the scale needs the
        // clock to follow.
        EXPECT_FALSE(view->isHovered());
        clock.advance(1.0);
        EXPECT_DOUBLE_EQ(view->liftScale(), 1.0);
    }
}

// Paints of a widget and everything in it.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *root)
        : m_root(root)
    {
        // A filter on the application object also sees paints of children created later, which
        // filters set on the existing widgets would miss. QObject's destructor removes it.
        QCoreApplication::instance()->installEventFilter(this);
    }
    int paints = 0;

protected:
    // Counts the paint events of the root and its descendants. Returning false lets each event go
    // on to its widget, so counting does not change the drawing.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        // isAncestorOf() is false for the widget itself, so the root needs its own comparison.
        if (event->type() == QEvent::Paint && widget && (widget == m_root || m_root->isAncestorOf(widget)))
            ++paints;
        return false;
    }

private:
    // Not owned, and read at every widget paint in the application: the root has to outlive the
    // counter. In the test below the counter is declared after the card and so is destroyed first.
    QWidget *m_root;
};

// The lifted picture is a copy of the preview, and the frame drawn over the preview repaints the preview
// below it: a lifted card whose preview stays the same must come to rest, not keep painting.
TEST_F(FaceCardTest, ALiftedCardComesToRest)
{
    FaceCardView::Value v = value();
    v.suppressPreviewRendering = false;
    auto view = card(v);
    showAndBuild(*view);
    ASSERT_NE(view->preview(), nullptr);
    // Each turn of the event loop paints what was marked dirty before it.
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // Ten frames are one second on the test clock.
            clock.advance(0.1);
            QCoreApplication::processEvents();
        }
    };
    // Wherever the pointer was when the window came: it rests on the text now.
    hoverAt(*view, view->textBlockRect().center());
    // Settles the card before counting starts, so the paints counted next come from the lift.
    frames(10);
    PaintCounter counter(view.get());
    hoverAt(*view, view->previewRect().center());
    frames(10);
    // Full lift is required before the quiet check; a card that never lifted would pass it without
    // showing anything.
    ASSERT_DOUBLE_EQ(view->liftScale(), FaceCardView::hoverScale);
    EXPECT_GT(counter.paints, 0) << "the lift is drawn";
    // Starts over once the animation has ended. Over the next 20 frames, two seconds of the test
    // clock, a single paint is a failure.
    counter.paints = 0;
    frames(20);
    EXPECT_EQ(counter.paints, 0);
}

TEST_F(FaceCardTest, ThePlaceholderKeepsClicksHoverAndTheMenu)
{
    FaceCardView::Value v = value();
    v.suppressPreviewRendering = true;
    auto view = card(v);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    clock.advance(1.0);
    EXPECT_EQ(view->preview(), nullptr) << "no preview at all";
    // The shared log shows that no face was asked for a snapshot, not just that the widget is
    // absent.
    EXPECT_EQ(log->snapshots, 0);
    QTest::mouseClick(view->windowHandle(), Qt::LeftButton, Qt::NoModifier, view->previewRect().center().toPoint());
    EXPECT_EQ(calls, QStringList { QStringLiteral("select") });
    hoverAt(*view, view->previewRect().center());
    EXPECT_TRUE(view->isHovered());
    // The two items of an unselected card, "Apply" and the favourites one.
    EXPECT_EQ(view->makeContextMenu()->actions().size(), 2);
    // The hold lifted: the preview comes.
    v.suppressPreviewRendering = false;
    // The same card gets its preview from the update alone, without being made again.
    view->update(v);
    EXPECT_NE(view->preview(), nullptr);
}

// The preview's token is the card's refresh token plus its count of appearances, so a change in
// either gives the preview a new value.
TEST_F(FaceCardTest, EachAppearanceRendersThePreviewAgain)
{
    FaceCardView::Value v = value();
    v.refreshToken = 7;
    auto view = card(v);
    ASSERT_NE(view->preview(), nullptr);
    EXPECT_EQ(view->preview()->value().liveRefreshToken, 7u);
    view->setPreviewOnScreen(true);
    // A repeated "on screen" is no new appearance: only the change from off to on counts.
    view->setPreviewOnScreen(true);
    EXPECT_EQ(view->appearToken(), 1u) << "once per appearance";
    view->setPreviewOnScreen(false);
    view->setPreviewOnScreen(true);
    EXPECT_EQ(view->appearToken(), 2u);
    // 7 from the card plus 2 appearances.
    EXPECT_EQ(view->preview()->value().liveRefreshToken, 9u);

    // The sum is an unsigned 64-bit one: the largest value minus 1, plus the 2 appearances so far,
    // passes the end and gives 0.
    v.refreshToken = std::numeric_limits<quint64>::max() - 1;
    view->update(v);
    EXPECT_EQ(view->preview()->value().liveRefreshToken, 0u) << "wraps";
}

TEST_F(FaceCardTest, HandsThePreviewTheCardsValues)
{
    // Sets the optional fields to values that differ from one another, so a mix-up between two
    // colours on the way to the preview shows.
    FaceCardView::Value v = value();
    v.previewDisplayId = QStringLiteral("display-1");
    v.previewCustomGradientStartColor = QColor(1, 2, 3);
    v.previewCustomGradientEndColor = QColor(4, 5, 6);
    v.previewCustomContentColor = QColor(7, 8, 9);
    v.previewContentColorMode = ContentColorMode::custom;
    auto view = card(v);
    const FacePreviewView::Value preview = view->previewValue();
    EXPECT_EQ(preview.face->id(), QStringLiteral("orbit"));
    EXPECT_EQ(preview.backgroundCacheKey, v.backgroundCacheKey);
    EXPECT_EQ(preview.displayId, v.previewDisplayId);
    EXPECT_EQ(preview.galleryPreviewPreset, v.previewBackgroundPreset);
    EXPECT_EQ(preview.galleryPreviewCustomSolidColor, v.previewCustomSolidColor);
    EXPECT_EQ(preview.galleryPreviewCustomGradientStartColor, v.previewCustomGradientStartColor);
    EXPECT_EQ(preview.galleryPreviewCustomGradientEndColor, v.previewCustomGradientEndColor);
    EXPECT_EQ(preview.galleryPreviewCustomGradientAngle, v.previewCustomGradientAngle);
    EXPECT_EQ(preview.galleryPreviewContentColorMode, v.previewContentColorMode);
    EXPECT_EQ(preview.galleryPreviewCustomContentColor, v.previewCustomContentColor);
    EXPECT_FALSE(preview.isLive()) << "a still";
    EXPECT_FALSE(preview.showsComplicationSlotHighlights);
    EXPECT_TRUE(preview.rendersBackground);
    // The revision and the language come from the settings, not from the card's Value, so the
    // expected values are read there.
    EXPECT_EQ(preview.complicationRevision, settings.complicationConfigRevision());
    EXPECT_EQ(preview.clockLanguageToken, rawValue(settings.clockLanguage()));
    // With this attribute mouse events pass through the preview to the card, which is why clicks
    // on the picture select.
    EXPECT_TRUE(view->preview()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_DOUBLE_EQ(view->previewRect().width() / view->previewRect().height(), FaceCardView::aspectRatio);
}

// A card keeps pictures of its text and chrome between paints: each change of what they show must reach
// the next paint, which then matches a card made in that state.
TEST_F(FaceCardTest, TheGallerysReleaseDropsTheSharedPictures)
{
    auto shown = card(value());
    showAndBuild(*shown);
    // The count belongs to the class, not to one card, so this checks only that there is something
    // to drop.
    ASSERT_GT(FaceCardView::cachedChromePictureCount(), 0) << "the card painted at rest";
    // The sidebar's card rows share pictures of their tile too.
    ToviraSettingRow row(std::nullopt, QStringLiteral("Seconds"), ToviraSettingRowStyle::card, nullptr);
    // Never shown: grab() alone makes the row paint, and so fill the shared pictures.
    row.resize(260, 44);
    (void)row.grab();
    ASSERT_GT(ToviraSettingRow::cachedCardPictureCount(), 0) << "the row painted";
    // Only the card is passed, and the row is not inside it, yet the row's shared pictures must go
    // as well.
    releaseGalleryPreviews(shown.get());
    EXPECT_EQ(FaceCardView::cachedChromePictureCount(), 0);
    EXPECT_EQ(ToviraSettingRow::cachedCardPictureCount(), 0);
}

TEST_F(FaceCardTest, ARepaintAfterAChangeMatchesACardMadeThatWay)
{
    // The steps build on each other, since one card goes through all of them. Selection, the new
    // mark, the face, the appearance and the scale each change at least once, so a kept picture
    // that ignores one of them shows up.
    const struct
    {
        const char *name;
        const char *face;
        bool selected;
        bool isNew;
        kit::Appearance::Name appearance;
        qreal scale;
    } steps[] = {
        { "plain", "orbit", false, false, kit::Appearance::Name::light, 1 },
        { "selected", "orbit", true, false, kit::Appearance::Name::light, 1 },
        { "new", "orbit", false, true, kit::Appearance::Name::light, 1 },
        { "another face", "pura", false, true, kit::Appearance::Name::light, 1 },
        { "dark", "pura", false, true, kit::Appearance::Name::dark, 1 },
        { "denser", "pura", true, false, kit::Appearance::Name::dark, 2 },
    };
    FaceCardView::Value first = value(steps[0].face);
    auto changing = card(first);
    showAndBuild(*changing);
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        FaceCardView::Value v = value(step.face);
        v.isSelected = step.selected;
        v.isNew = step.isNew;
        // Leaves the preview out on both cards, so the comparison covers the card's own drawing
        // and not how far a preview has been built.
        v.suppressPreviewRendering = true;
        changing->update(v);
        auto fresh = card(v);
        showAndBuild(*fresh);
        // Rendering also leaves the changing card with pictures of this state, which the next step
        // must then replace.
        const QImage changed = renderInAppearance(*changing, step.appearance, step.scale);
        const QImage made = renderInAppearance(*fresh, step.appearance, step.scale);
        // QImage compares pixel contents, so even a single differing pixel fails the step.
        EXPECT_TRUE(changed == made) << "the picture kept from before the change shows";
    }
}

TEST_F(FaceCardTest, LooksAsApproved)
{
    // Each state's name becomes part of its approved image's name, for example
    // "face-card-new-favorite", so renaming a state here means renaming its image.
    const struct
    {
        const char *name;
        const char *face;
        bool selected;
        bool isNew;
        bool favorite;
        bool placeholder;
        bool hovered;
    } states[] = {
        { "plain", "orbit", false, false, false, false, false },
        { "hovered", "orbit", false, false, false, false, true },
        { "selected", "pura", true, false, false, false, false },
        { "new-favorite", "orbit", false, true, true, false, false },
        { "placeholder", "pura", false, false, false, true, false },
    };
    for (const auto &s : states) {
        SCOPED_TRACE(s.name);
        FaceCardView::Value v = value(s.face);
        v.isSelected = s.selected;
        v.isNew = s.isNew;
        v.isFavorite = s.favorite;
        v.suppressPreviewRendering = s.placeholder;
        auto view = card(v);
        showAndBuild(*view);
        // States that are not hovered get a point in the outer margin, which cancels any hover the
        // real pointer caused when the window appeared.
        hoverAt(*view, s.hovered ? view->previewRect().center() : QPointF(1, 1));
        // Lets the lift finish, so the picture shows an end state and not a moment within the
        // animation.
        clock.advance(1.0);
        expectMatchesApprovedInBothAppearances(*view, QStringLiteral("face-card-%1").arg(QString::fromUtf8(s.name)));
    }
}

} // namespace
