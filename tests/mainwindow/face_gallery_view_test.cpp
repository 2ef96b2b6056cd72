// The gallery's parts on their own: the grouped and flat grids and both empty states as approved
// pictures, cards kept by identity across passes, which cards are in view, and the filter tab cell (its
// accessible element, click, hover and look).
#include "app_view_fixture.h"
#include "gallery_test_face.h"

#include "faces/core/clock_face.h"
#include "mainwindow/face_gallery_view.h"
#include "mainwindow/filter_tab_cell.h"
#include "mainwindow/filter_tab_strip.h"
#include "mainwindow/gallery_empty_state_view.h"
#include "support/approved_image.h"
#include "ui_snapshot.h"

#include <QAccessible>
#include <QPointer>
#include <QLayout>
#include <QTest>

namespace {

// The fixture feeds galleries from a registry of three test faces whose ids, and so whose card
// identities, are known. A layout test configures a view with grouped() or flat(), calls fit() so
// that the view has the height its content needs, and then compares pictures or reads cards back
// by identity. The settings and the test clock come from the base fixture. The filter tab tests
// need none of the gallery helpers and build their cells or strip directly.
class FaceGalleryViewTest : public AppViewTest
{
protected:
    // The id has to be one registered in gallery below, because the face is dereferenced right
    // after the lookup to fill in the tagline and category.
    FaceGalleryView::Card cardOf(const char *faceId, const QString &prefix, bool selected = false)
    {
        FaceCardView::Value v;
        v.face = gallery.face(QString::fromUtf8(faceId));
        v.tagline = v.face->tagline();
        v.category = v.face->category();
        v.isSelected = selected;
        v.suppressPreviewRendering = true;
        // The identity is the section's prefix plus the face id, so "favorites-" and "pura" give
        // "favorites-pura". The prefix lets one face stand in two sections as two separate cards.
        return { prefix + v.face->id(), v };
    }

    // CardsAreKeptByIdentity edits this content by index: section 1 is the numeric one, with
    // flip-type at 0 and departure at 1. Reordering the sections or cards breaks that test.
    FaceGalleryView::Content grouped()
    {
        FaceGalleryView::Content content;
        // The members are filled by position. The number before the detail text is written by hand
        // and equals the length of the card list: 1 here, 2 in the numeric section.
        FaceGalleryView::Section favorites { QStringLiteral("favorites"), false, QStringLiteral("Favorites"),
            QStringLiteral("heart.fill"), 1, QStringLiteral("Your saved clock faces"),
            { cardOf("pura", QStringLiteral("favorites-")) } };
        FaceGalleryView::Section numeric { QStringLiteral("category-numeric"), true, displayName(FaceCategory::numeric),
            QStringLiteral("number"), 2, detailText(FaceCategory::numeric),
            { cardOf("flip-type", QStringLiteral("category-numeric-"), true),
                cardOf("departure", QStringLiteral("category-numeric-")) } };
        content.sections = { favorites, numeric };
        return content;
    }

    // Only the id and the cards are set; the other section members keep their defaults. The
    // "flat-" prefix differs from those in grouped(), so going from one content to the other
    // shares no card identity.
    FaceGalleryView::Content flat()
    {
        FaceGalleryView::Content content;
        FaceGalleryView::Section section;
        section.id = QStringLiteral("flat");
        section.cards = { cardOf("pura", QStringLiteral("flat-")), cardOf("departure", QStringLiteral("flat-")),
            cardOf("flip-type", QStringLiteral("flat-")) };
        content.sections = { section };
        return content;
    }

    // The view has no parent, so the returned pointer is its sole owner. The height of 400 is a
    // placeholder that fit() replaces; the width is what the layout is worked out from.
    std::unique_ptr<FaceGalleryView> galleryWidget(int width = 700)
    {
        auto view = std::make_unique<FaceGalleryView>(nullptr, &settings);
        view->resize(width, 400);
        return view;
    }

    // The first activation brings the layout up to date with the content just configured, so that
    // the height asked for the current width is right. The second places the children in the new
    // size at once, without waiting for a layout event. The widget must have a layout whose height
    // depends on its width.
    static void fit(QWidget &widget)
    {
        widget.layout()->activate();
        widget.resize(widget.width(), widget.layout()->totalHeightForWidth(widget.width()));
        widget.layout()->activate();
    }

    // The faces differ in how much text they carry: departure has a tagline long enough to need
    // room, and pura is given none.
    FaceRegistry gallery { {
        galleryTestFaceEntry({ "flip-type", "Flip Type", FaceCategory::numeric, "Split-flap digits" }),
        galleryTestFaceEntry({ "departure", "Departure", FaceCategory::numeric, "An airport's board of departures, "
                                                                                  "line after line after line" }),
        galleryTestFaceEntry({ "pura", "Pura", FaceCategory::spectrum }),
    } };
};

TEST_F(FaceGalleryViewTest, GroupedAndFlatGalleriesLookAsApproved)
{
    auto view = galleryWidget();
    view->configure(grouped());
    fit(*view);
    expectMatchesApprovedInBothAppearances(*view, QStringLiteral("gallery-grouped"));
    // The same widget goes on to the flat content, so anything left over from the grouped one
    // would show in the second picture. The content height changes with it, hence another fit().
    view->configure(flat());
    fit(*view);
    expectMatchesApprovedInBothAppearances(*view, QStringLiteral("gallery-flat"));
}

TEST_F(FaceGalleryViewTest, BothEmptyStatesLookAsApproved)
{
    for (const char *search : { "zz", "" }) {
        GalleryEmptyStateView empty(QString::fromUtf8(search), [] {});
        // No layout sizes this top-level view, so it is given the height it asks for at 600 wide
        // before it is drawn.
        empty.resize(600, empty.heightForWidth(600));
        expectMatchesApprovedInBothAppearances(
            empty, QStringLiteral("gallery-empty-%1").arg(*search ? QStringLiteral("search") : QStringLiteral("favorites")));
    }
}

TEST_F(FaceGalleryViewTest, CardsAreKeptByIdentity)
{
    auto view = galleryWidget();
    view->configure(grouped());
    // A QPointer turns null when its object is destroyed, so the checks below can tell a card that
    // was kept from one that was deleted without touching freed memory.
    const QPointer<FaceCardView> favorite = view->card(QStringLiteral("favorites-pura"));
    const QPointer<FaceCardView> departure = view->card(QStringLiteral("category-numeric-departure"));
    ASSERT_TRUE(favorite && departure);
    FaceGalleryView::Content content = grouped();
    // Departure has to be edited before the removal: it is at index 1 now and moves to 0 once
    // flip-type, the first card, is gone.
    content.sections[1].cards[1].value.isSelected = true;
    content.sections[1].cards.removeFirst();
    view->configure(content);
    EXPECT_EQ(view->card(QStringLiteral("category-numeric-departure")), departure.data());
    EXPECT_TRUE(departure->value().isSelected) << "updated in place";
    EXPECT_EQ(view->card(QStringLiteral("category-numeric-flip-type")), nullptr);
    EXPECT_EQ(view->cardIdentities(),
        (QStringList { QStringLiteral("favorites-pura"), QStringLiteral("category-numeric-departure") }));
    // The flat content shows the same faces under other identities, so neither old card may be
    // reused. No events are processed before the next checks, which means the cards must be gone
    // by the time configure() returns.
    view->configure(flat());
    EXPECT_FALSE(favorite);
    EXPECT_FALSE(departure);
    EXPECT_EQ(view->sectionIds(), QStringList { QStringLiteral("flat") });
}

TEST_F(FaceGalleryViewTest, TellsEachCardWhetherItsPreviewIsInView)
{
    // At this width the fitted view must be tall enough for a strip of 150 at the top to miss the
    // last card and one at the bottom to miss the first.
    auto view = galleryWidget(340);
    view->configure(flat());
    fit(*view);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    FaceCardView *first = view->card(QStringLiteral("flat-pura"));
    FaceCardView *last = view->card(QStringLiteral("flat-flip-type"));
    view->updateCardVisibility(QRect(0, 0, 340, 150));
    EXPECT_TRUE(first->isPreviewOnScreen());
    EXPECT_FALSE(last->isPreviewOnScreen());
    EXPECT_EQ(first->appearToken(), 1u);
    // The rectangle is in the view's own coordinates, so height() - 150 gives the strip that ends
    // at the view's bottom edge.
    view->updateCardVisibility(QRect(0, view->height() - 150, 340, 150));
    EXPECT_FALSE(first->isPreviewOnScreen());
    EXPECT_TRUE(last->isPreviewOnScreen());
    view->updateCardVisibility(QRect(0, 0, 340, 150));
    // The token was 1 after the first appearance. Leaving and coming back together add exactly
    // one, so it counts entries into view and not visibility passes.
    EXPECT_EQ(first->appearToken(), 2u) << "scrolled back into view";
}

TEST_F(FaceGalleryViewTest, AFilterTabIsOneAccessibleButtonThatCallsItsAction)
{
    int clicks = 0;
    const struct
    {
        bool selected;
        const char *value;
    } cases[] = { { true, "Selected" }, { false, "Not selected" } };
    for (const auto &c : cases) {
        FilterTabCell tab(QStringLiteral("heart.fill"), QStringLiteral("Favorites"), 3, c.selected, [&] { ++clicks; });
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&tab);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::Button);
        // The name is the title alone; the count of 3 given to the cell is not part of it.
        // Selection is reported twice, in the value text and in the state flag checked below.
        EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Favorites"));
        EXPECT_EQ(accessible->text(QAccessible::Value), QString::fromUtf8(c.value));
        EXPECT_EQ(accessible->text(QAccessible::Description), QStringLiteral("Filters clock faces by category"));
        EXPECT_EQ(bool(accessible->state().selected), c.selected);
        // Nothing lays this cell out, so it gets its preferred size first; the click position is
        // taken from the resulting rectangle.
        tab.resize(tab.sizeHint());
        QTest::mouseClick(&tab, Qt::LeftButton, Qt::NoModifier, tab.rect().center());
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    // The counter runs on across both cases: each has one mouse click and one accessible press, so
    // 2 × 2 gives 4. An action run twice for one click, or not at all for a press, changes the
    // sum.
    EXPECT_EQ(clicks, 4);
}

// Too narrow for every tab at its natural size: the tabs give up padding, then symbols, so that none ends
// cut at the trailing edge; wide enough, they keep both.
TEST_F(FaceGalleryViewTest, TheTabStripFitsItsTabsBeforeCuttingOne)
{
    const struct
    {
        const char *name;
        int width;
        bool natural;
    } cases[] = {
        { "wide", 1400, true },
        { "the tabs' room in a 1200 window", 640, false },
        { "narrower", 520, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FilterTabStrip strip([](const FaceFilter &) {});
        QList<int> counts;
        // There is one count per filter, starting at 10, 11, 12, so that the tabs carry two-digit
        // numbers and need the room for them.
        for (int i = 0; i < int(FaceFilter::allFilters().size()); ++i)
            counts.append(10 + i);
        strip.setTabs(counts, FaceFilter::allFilters().constFirst());
        strip.resize(c.width, 30);
        strip.show();
        // The posted events are delivered first, so that what the strip put off until after its
        // resize is done; activating the layout then makes the cells' geometry final before it is
        // measured.
        QCoreApplication::sendPostedEvents();
        strip.widget()->layout()->activate();
        const FilterTabCell *last = strip.cells().constLast();
        // This is the trailing edge of the last tab in viewport coordinates, the same ones the
        // viewport's width is compared in below.
        const int right = last->mapTo(strip.viewport(), QPoint(last->width(), 0)).x();
        if (c.natural) {
            EXPECT_EQ(last->sidePadding(), FilterTabCell::naturalSidePadding);
            EXPECT_TRUE(last->showsIcon());
        }
        // Once the last tab has the least padding and no symbol there is nothing more to give up,
        // so running past the edge is allowed and the check is skipped.
        const bool asCompactAsTheyGo = last->sidePadding() == FilterTabCell::leastSidePadding && !last->showsIcon();
        if (!asCompactAsTheyGo) {
            EXPECT_LE(right, strip.viewport()->width()) << "the last tab ends inside the strip";
        }
        // The wanted width can be fractional while widget widths are whole, so it is rounded down:
        // a tab that needs 71.6 passes at 71.
        for (const FilterTabCell *cell : strip.cells())
            EXPECT_GE(cell->width(), int(std::floor(cell->widthFor(cell->sidePadding(), cell->showsIcon()))))
                << "no tab narrower than its text";
    }
}

TEST_F(FaceGalleryViewTest, FilterTabsLookAsApproved)
{
    for (const bool selected : { false, true }) {
        // The two loops give four pictures, named for example filter-tab-selected-hovered and
        // filter-tab-plain-resting.
        for (const bool hovered : { false, true }) {
            FilterTabCell tab(QStringLiteral("clock.fill"), QStringLiteral("Analog"), 4, selected, [] {});
            tab.resize(tab.sizeHint());
            if (hovered)
                hoverEnter(tab);
            // A second passes on the test clock after the hover begins, so that a transition
            // shorter than that is over and the picture shows the settled look.
            clock.advance(1.0);
            expectMatchesApprovedInBothAppearances(tab,
                QStringLiteral("filter-tab-%1-%2")
                    .arg(selected ? QStringLiteral("selected") : QStringLiteral("plain"),
                        hovered ? QStringLiteral("hovered") : QStringLiteral("resting")));
            if (hovered)
                hoverLeave(tab);
        }
    }
}

} // namespace
