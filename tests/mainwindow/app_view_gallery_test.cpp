// The gallery of the root view: search (names only, case and accents ignored, not trimmed), filters with
// search, tab counts that ignore the search, favourites in registry order (unknown ids neither shown nor
// counted), sections with their dividers, card identities and the scroll target, the background cache
// key, card values, the preview warm-up and its cancel, the edit action's display, fresh cards when the
// mode changes, and scrolling.
#include "app_view_fixture.h"
#include "gallery_test_face.h"

#include "facehost/preview_build_scheduler.h"
#include "faces/core/clock_face.h"
#include "mainwindow/face_gallery_view.h"
#include "mainwindow/face_selection.h"
#include "mainwindow/gallery_empty_state_view.h"
#include "mainwindow/gallery_section_header.h"
#include "services/desktop_editor_controller_source.h"
#include "settings/color_functions.h"
#include "settings/face_color_config.h"
#include "ui/tovira_plain_button_style.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Replaces the fixture's three faces with eight whose names, categories, taglines and introduced
// versions differ enough to tell the cases apart. Tests get their views from galleryView(),
// because makeView() would use the smaller registry.
class GalleryTest : public AppViewTest
{
protected:
    // The handler set by recordEditor() captures this test, while the controller source is shared
    // by the whole process. Clearing it here keeps a later call from reaching a destroyed object.
    ~GalleryTest() override { DesktopEditorControllerSource::shared().setHandlers({}); }

    AppView &galleryView(const std::optional<QString> &displayId = std::nullopt)
    {
        AppViewEnvironment environment = viewEnvironment();
        environment.registry = &gallery;
        views.push_back(std::make_unique<AppView>(
            displayId,
            // The settings' own check knows only the built-in faces: the pick is stored as it comes.
            [this](const QString &faceId) { settings.setSelectedFaceId(faceId); }, environment));
        // Set before the drain, so the first pass already lays the gallery out at this size.
        views.back()->resize(1200, 800);
        clock.drain();
        return *views.back();
    }

    // A face's own solid background.
    static FaceColorConfig ownColours(const QString &hex)
    {
        FaceColorConfig config;
        config.backgroundPresetRawValue = rawValue(BackgroundPreset::customSolid);
        config.customSolidColorHex = hex;
        return config;
    }

    // Keeps the order of the faces, so comparing the result checks sorting as well as membership.
    static QStringList ids(const QList<const ClockFace *> &faces)
    {
        QStringList list;
        for (const ClockFace *face : faces)
            list.append(face->id());
        return list;
    }

    // Skipping empty parts turns "" into an empty list instead of a list holding one empty string.
    // That is what lets an expected "" in the tables below mean that nothing is shown.
    static QStringList split(const char *text)
    {
        return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }

    // One entry per request, as "face on display", with "-" for a missing face or display: "hex on
    // -" is an edit of hex with no display given.
    QStringList editorRequests;
    void recordEditor()
    {
        DesktopEditorControllerSource::Handlers handlers;
        handlers.beginEditing = [this](const ClockFace *face, const std::optional<QString> &display) {
            editorRequests.append(QStringLiteral("%1 on %2").arg(face ? face->id() : QStringLiteral("-"),
                display.value_or(QStringLiteral("-"))));
        };
        DesktopEditorControllerSource::shared().setHandlers(handlers);
    }

    std::shared_ptr<GalleryFaceLog> log = std::make_shared<GalleryFaceLog>();
    // The registration order is the order that the flat expectations below spell out, so moving an
    // entry changes them. Numeric and analog have two faces each and the other four categories
    // one. Four names contain a space, two contain an accent, and "1.10" is there to be compared
    // with "1.9".
    FaceRegistry gallery { {
        galleryTestFaceEntry({ "flip-type", "Flip Type", FaceCategory::numeric, "Split-flap digits" }, log),
        galleryTestFaceEntry({ "cafe", "Café Noir", FaceCategory::analog }, log),
        galleryTestFaceEntry({ "orbit", "Orbit", FaceCategory::abstract, "Planets around the hour", QStringLiteral("1.10") }, log),
        galleryTestFaceEntry({ "hex", "Hex Matrix", FaceCategory::matrix }, log),
        galleryTestFaceEntry({ "departure", "Departure", FaceCategory::numeric, "Airport board", QStringLiteral("1.3") }, log),
        galleryTestFaceEntry({ "dessau", "Dessau Über", FaceCategory::data }, log),
        galleryTestFaceEntry({ "pura", "Pura", FaceCategory::spectrum }, log),
        galleryTestFaceEntry({ "quartz", "Quartz", FaceCategory::analog }, log),
    } };
};

TEST_F(GalleryTest, SearchMatchesNamesAsTypedIgnoringCaseAndAccents)
{
    // The letter "r" leaves out Flip Type alone, the one name without it, and a single space finds
    // the four two-word names. " flip" and "Orbit " find nothing, because no name has a space in
    // that place; trimming the search would make both match. The last three rows use text that
    // belongs to a face but is not in its name: "flip-type" has a hyphen where the name has a
    // space.
    const struct
    {
        const char *search;
        const char *expected;
    } cases[] = {
        { "", "flip-type cafe orbit hex departure dessau pura quartz" },
        { "FLIP", "flip-type" },
        { "cafe", "cafe" },
        { "CAFÉ", "cafe" },
        { "uber", "dessau" },
        { "r", "cafe orbit hex departure dessau pura quartz" },
        { " ", "flip-type cafe hex dessau" },
        { " flip", "" },
        { "Orbit ", "" },
        { "flip-type", "" }, // the id
        { "Planets", "" }, // the tagline
        { "Abstract", "" }, // the category
    };
    AppView &view = galleryView();
    // The faces are read right after the setter with no drain between, so searchedFaces() has to
    // answer from the current text and not from the last pass.
    for (const auto &c : cases) {
        view.setSearchText(QString::fromUtf8(c.search));
        EXPECT_EQ(ids(view.searchedFaces()), split(c.expected)) << '"' << c.search << '"';
    }
}

TEST_F(GalleryTest, FiltersNarrowTheSearchAndCountsIgnoreIt)
{
    // Given with quartz first, yet the results below list orbit first, as the registry does.
    // "ghost" belongs to no registered face, so three ids give a count of two.
    settings.setFavoriteFaceIds({ QStringLiteral("quartz"), QStringLiteral("orbit"), QStringLiteral("ghost") });
    const struct
    {
        FaceFilter filter;
        const char *search;
        const char *expected;
    } cases[] = {
        { FaceFilter::all(), "", "flip-type cafe orbit hex departure dessau pura quartz" },
        { FaceFilter::favorites(), "", "orbit quartz" },
        { FaceFilter::favorites(), "QU", "quartz" },
        { FaceFilter::category(FaceCategory::numeric), "", "flip-type departure" },
        { FaceFilter::category(FaceCategory::numeric), "dep", "departure" },
        { FaceFilter::category(FaceCategory::analog), "orbit", "" },
        { FaceFilter::category(FaceCategory::spectrum), "", "pura" },
    };
    AppView &view = galleryView();
    // All cases share one view, so each sets both the filter and the search; otherwise the
    // previous row's value would still apply. Searching "orbit" on the analog tab gives nothing
    // although the face exists, since a face must pass both tests.
    for (const auto &c : cases) {
        view.setSelectedFilter(c.filter);
        view.setSearchText(QString::fromUtf8(c.search));
        EXPECT_EQ(ids(view.filteredFaces()), split(c.expected)) << c.filter.title().toStdString() << " / " << c.search;
        // The tab counts are registry totals whatever the search; the unknown favourite is not counted.
        EXPECT_EQ(view.filterFaceCount(FaceFilter::all()), 8);
        EXPECT_EQ(view.filterFaceCount(FaceFilter::favorites()), 2);
        EXPECT_EQ(view.filterFaceCount(FaceFilter::category(FaceCategory::numeric)), 2);
        EXPECT_EQ(view.filterFaceCount(FaceFilter::category(FaceCategory::analog)), 2);
        EXPECT_EQ(view.filterFaceCount(FaceFilter::category(FaceCategory::matrix)), 1);
    }
    // The view still has the last case's spectrum tab selected, and neither orbit nor quartz is a
    // spectrum face. Getting both back shows that the filter plays no part here.
    EXPECT_EQ(ids(view.favoriteFaces()), split("orbit quartz")) << "registry order, search and filter ignored";
}

// The gallery is grouped only with the All filter and a completely empty search; the other rows
// with results give a single section called "flat". A card's identity is its section id, a hyphen
// and the face id, which keeps the two cards of a favourite apart: "favorites-pura" and
// "category-spectrum-pura". Grouped sections follow a category order of their own, with data
// before abstract, although Orbit is registered before Dessau.
TEST_F(GalleryTest, SectionsDividersAndTheFlatGrid)
{
    const struct
    {
        const char *name;
        QSet<QString> favorites;
        FaceFilter filter;
        const char *search;
        const char *sections; // section ids, a "+" before those with a divider
        const char *cards;
    } cases[] = {
        { "grouped without favourites", {}, FaceFilter::all(), "",
            "category-numeric +category-analog +category-data +category-abstract +category-matrix +category-spectrum",
            "category-numeric-flip-type category-numeric-departure category-analog-cafe category-analog-quartz "
            "category-data-dessau category-abstract-orbit category-matrix-hex category-spectrum-pura" },
        { "grouped with favourites: shown twice", { QStringLiteral("pura"), QStringLiteral("cafe") }, FaceFilter::all(), "",
            "favorites +category-numeric +category-analog +category-data +category-abstract +category-matrix "
            "+category-spectrum",
            "favorites-cafe favorites-pura category-numeric-flip-type category-numeric-departure "
            "category-analog-cafe category-analog-quartz category-data-dessau category-abstract-orbit "
            "category-matrix-hex category-spectrum-pura" },
        { "a lone space is a search", {}, FaceFilter::all(), " ", "flat",
            "flat-flip-type flat-cafe flat-hex flat-dessau" },
        { "a category tab", {}, FaceFilter::category(FaceCategory::analog), "", "flat", "flat-cafe flat-quartz" },
        { "the favourites tab", { QStringLiteral("quartz") }, FaceFilter::favorites(), "", "flat", "flat-quartz" },
        { "nothing matches", {}, FaceFilter::all(), "zz", "", "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Favourites are in place before the view is built, and the view is destroyed at the end
        // of the round, so no case sees a gallery left over from another.
        settings.setFavoriteFaceIds(c.favorites);
        AppView &view = galleryView();
        view.setSelectedFilter(c.filter);
        view.setSearchText(QString::fromUtf8(c.search));
        clock.drain();
        QStringList sections;
        // Rebuilds the table's notation from the live gallery. The first section has no "+",
        // because a divider stands between sections and not above the first.
        for (const QString &id : view.gallery()->sectionIds())
            sections.append((view.gallery()->hasDivider(id) ? QStringLiteral("+") : QString()) + id);
        EXPECT_EQ(sections, split(c.sections));
        EXPECT_EQ(view.gallery()->cardIdentities(), split(c.cards));
        // Holds for every row: a grouped gallery has no flat section, and the flat one shows its
        // cards without a heading.
        EXPECT_EQ(view.gallery()->header(QStringLiteral("flat")), nullptr);
        views.clear();
    }
}

TEST_F(GalleryTest, SectionHeadersTellTitleSymbolCountAndSubtitle)
{
    settings.setFavoriteFaceIds({ QStringLiteral("pura"), QStringLiteral("ghost") });
    AppView &view = galleryView();
    const GallerySectionHeader *favorites = view.gallery()->header(QStringLiteral("favorites"));
    ASSERT_NE(favorites, nullptr);
    EXPECT_EQ(favorites->title(), QStringLiteral("Favorites"));
    EXPECT_EQ(favorites->symbol(), QStringLiteral("heart.fill"));
    // Two ids are stored but "ghost" has no face, so the header counts one. The wording does not
    // change for a single face.
    EXPECT_EQ(favorites->countText(), QStringLiteral("1 faces"));
    EXPECT_EQ(favorites->subtitle(), QStringLiteral("Your saved clock faces"));
    const GallerySectionHeader *analog = view.gallery()->header(QStringLiteral("category-analog"));
    ASSERT_NE(analog, nullptr);
    EXPECT_EQ(analog->title(), displayName(FaceCategory::analog));
    EXPECT_EQ(analog->symbol(), QStringLiteral("clock.fill"));
    EXPECT_EQ(analog->count(), 2);
    EXPECT_EQ(analog->subtitle(), detailText(FaceCategory::analog));
}

// Covers both empty states in one view: a search without matches, which offers a button to clear
// it, and a favourites tab with nothing saved, which has no search to clear and so no button.
TEST_F(GalleryTest, TheEmptyStatesAndClearSearch)
{
    AppView &view = galleryView();
    view.setSelectedFilter(FaceFilter::category(FaceCategory::analog));
    view.setSearchText(QStringLiteral("zz"));
    clock.drain();
    GalleryEmptyStateView *empty = view.gallery()->emptyState();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->titleText(), QStringLiteral("No results"));
    EXPECT_EQ(empty->messageText(), QStringLiteral("No faces match \"zz\""));
    ASSERT_NE(empty->clearSearchButton(), nullptr);
    // The click resets the search text alone. The analog tab then has cafe and quartz to show
    // again, so the empty state must be gone after the drain.
    empty->clearSearchButton()->click();
    clock.drain();
    EXPECT_EQ(view.searchText(), QString());
    EXPECT_EQ(view.selectedFilter(), FaceFilter::category(FaceCategory::analog)) << "the tab stays";
    EXPECT_EQ(view.gallery()->emptyState(), nullptr);

    view.setSelectedFilter(FaceFilter::favorites());
    clock.drain();
    // Fetched again because the earlier empty state was removed in between; the old pointer must
    // not be used.
    empty = view.gallery()->emptyState();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->titleText(), QStringLiteral("No favorites yet"));
    EXPECT_EQ(empty->messageText(), QStringLiteral("Click the heart on any face to save it here"));
    EXPECT_EQ(empty->clearSearchButton(), nullptr);
}

// The target is the identity of the first card that shows the selected face. With quartz selected
// and a favourite, that is "favorites-quartz" and not "category-analog-quartz"; once a search
// flattens the grid it becomes "flat-quartz". If the search, the tab or the registry leaves no
// such card, there is no target.
TEST_F(GalleryTest, TheSelectedCardsIdentityIsTheScrollTarget)
{
    const struct
    {
        const char *name;
        const char *selected;
        QSet<QString> favorites;
        FaceFilter filter;
        const char *search;
        std::optional<QString> identity;
    } cases[] = {
        { "grouped", "quartz", {}, FaceFilter::all(), "", QStringLiteral("category-analog-quartz") },
        { "the Favorites copy first", "quartz", { QStringLiteral("quartz") }, FaceFilter::all(), "",
            QStringLiteral("favorites-quartz") },
        { "flat", "quartz", { QStringLiteral("quartz") }, FaceFilter::all(), "qua", QStringLiteral("flat-quartz") },
        { "searched away", "quartz", {}, FaceFilter::all(), "orb", std::nullopt },
        { "filtered away", "quartz", {}, FaceFilter::category(FaceCategory::numeric), "", std::nullopt },
        { "unknown face", "ghost", {}, FaceFilter::all(), "", std::nullopt },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Selection and favourites are stored before the view exists, so its first pass already
        // starts from them.
        settings.setSelectedFaceId(QString::fromUtf8(c.selected));
        settings.setFavoriteFaceIds(c.favorites);
        AppView &view = galleryView();
        view.setSelectedFilter(c.filter);
        view.setSearchText(QString::fromUtf8(c.search));
        clock.drain();
        EXPECT_EQ(view.faceCardIdentity(), c.identity);
        if (c.identity) {
            EXPECT_NE(view.gallery()->card(*c.identity), nullptr) << "the gallery shows that card";
        }
        // Hiding the selected card must not change the selection. Even "ghost", which no card can
        // show, is still reported.
        EXPECT_EQ(view.selection().displayedSelectedFaceId(), QString::fromUtf8(c.selected)) << "the selection stays";
        views.clear();
    }
}

// The key joins its fields with "|", so the test splits it and checks by position: field 1 is the
// target, 2 the preset, 3 the solid colour, 6 the gradient angle and 7 the content colour mode.
// Unset values are written as "nil", which keeps the number of fields at nine.
TEST_F(GalleryTest, TheBackgroundCacheKeyHasNineFieldsOfTheTargetsOwnColours)
{
    AppView &view = galleryView();
    const QStringList fields = view.galleryBackgroundCacheKey().split(QLatin1Char('|'));
    ASSERT_EQ(fields.size(), 9);
    EXPECT_EQ(fields.at(0), QStringLiteral("app-window"));
    EXPECT_EQ(fields.at(1), QStringLiteral("global"));
    // The last argument is false here and true in CardValues, where a face's own colours do count.
    // The background behind the gallery belongs to the target, not to one face.
    const auto global = settings.colorSummaryForTarget(std::nullopt, std::nullopt, false);
    EXPECT_EQ(fields.at(2), rawValue(global.backgroundPreset));
    for (const int unset : { 3, 4, 5, 8 })
        EXPECT_EQ(fields.at(unset), QStringLiteral("nil")) << unset;
    EXPECT_EQ(fields.at(6), QStringLiteral("315.0000"));
    EXPECT_EQ(fields.at(7), rawValue(global.contentColorMode));

    settings.setCustomSolidColor(QColor(0x12, 0xAB, 0xEF));
    settings.setCustomGradientAngle(12.5);
    // A face's own colours never enter the key.
    settings.setFaceColorConfig(ownColours(QStringLiteral("#FF0000")), QStringLiteral("flip-type"));
    // flip-type is the selected face, so field 3 would read #FF0000 if its own colours were used.
    // The angle is written with four decimals: 12.5 becomes "12.5000".
    const QStringList changed = view.galleryBackgroundCacheKey().split(QLatin1Char('|'));
    EXPECT_EQ(changed.at(3), QStringLiteral("#12ABEF"));
    EXPECT_EQ(changed.at(6), QStringLiteral("12.5000"));

    // The stored target has the form "display:" plus the id, while the key holds the bare id. No
    // drain is needed, as the key is worked out when asked for.
    defaults.set(QString::fromLatin1(AppView::displayApplyTargetKey), QStringLiteral("display:") + idOf(1));
    EXPECT_EQ(view.galleryBackgroundCacheKey().split(QLatin1Char('|')).at(1), idOf(1));
}

TEST_F(GalleryTest, CardValues)
{
    settings.setFavoriteFaceIds({ QStringLiteral("orbit") });
    settings.setSelectedFaceId(QStringLiteral("orbit"));
    // A face is new when its introduced version is later than the last one seen. Versions compare
    // number by number: 1.10 is later than 1.9 because 10 is greater than 9, whereas a plain text
    // comparison would put it earlier. Departure's 1.3 is older than 2.0, and Pura has no version,
    // so it is not new even when nothing has been seen.
    const struct
    {
        const char *name;
        std::optional<QString> lastSeen;
        const char *face;
        bool isNew;
    } cases[] = {
        { "newer than the last seen", QStringLiteral("1.9"), "orbit", true },
        { "nothing seen yet", std::nullopt, "orbit", true },
        { "seen", QStringLiteral("1.10"), "orbit", false },
        { "seen a later one", QStringLiteral("2.0"), "departure", false },
        { "no introduced version", std::nullopt, "pura", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one defaults store, so a row without a last seen version has to remove
        // the value the previous row wrote.
        if (c.lastSeen)
            defaults.set(QStringLiteral("tovira_last_seen_version"), *c.lastSeen);
        else
            defaults.remove(QStringLiteral("tovira_last_seen_version"));
        AppView &view = galleryView();
        const ClockFace &face = *gallery.face(QString::fromUtf8(c.face));
        // The selected id and the cache key are passed in and used as given, whereas the favourite
        // mark comes from the settings.
        const FaceCardView::Value value = view.faceCard(face, QStringLiteral("orbit"), QStringLiteral("key"));
        EXPECT_EQ(value.isNew, c.isNew);
        EXPECT_EQ(value.isSelected, face.id() == QStringLiteral("orbit"));
        EXPECT_EQ(value.isFavorite, face.id() == QStringLiteral("orbit"));
        EXPECT_EQ(value.tagline, face.tagline());
        EXPECT_EQ(value.backgroundCacheKey, QStringLiteral("key"));
        views.clear();
    }

    // The seven preview values are the target's colours with the face's own entries consulted.
    settings.setCustomContentColor(QColor(0x10, 0x20, 0x30));
    settings.setFaceColorConfig(ownColours(QStringLiteral("#405060")), QStringLiteral("pura"));
    // Runs once for the global target and once for the first display. Pura's own #405060 must win
    // both times, while the other values have to equal the settings' summary for the same target.
    for (const QString &target : { QStringLiteral("global"), QStringLiteral("display:") + idOf(0) }) {
        SCOPED_TRACE(target.toStdString());
        defaults.set(QString::fromLatin1(AppView::displayApplyTargetKey), target);
        AppView &view = galleryView();
        const std::optional<QString> display
            = target == QStringLiteral("global") ? std::nullopt : std::optional(idOf(0));
        const auto expected = settings.colorSummaryForTarget(QStringLiteral("pura"), display, true);
        const FaceCardView::Value value = view.faceCard(*gallery.face(QStringLiteral("pura")), QString(), QString());
        EXPECT_EQ(value.previewDisplayId, display);
        EXPECT_EQ(value.previewBackgroundPreset, expected.backgroundPreset);
        EXPECT_EQ(value.previewCustomSolidColor, expected.customSolidColor);
        EXPECT_EQ(value.previewCustomSolidColor, QColor(0x40, 0x50, 0x60)) << "the face's own colour";
        EXPECT_EQ(value.previewCustomGradientStartColor, expected.customGradientStartColor);
        EXPECT_EQ(value.previewCustomGradientEndColor, expected.customGradientEndColor);
        EXPECT_EQ(value.previewCustomGradientAngle, expected.customGradientAngle);
        EXPECT_EQ(value.previewContentColorMode, expected.contentColorMode);
        EXPECT_EQ(value.previewCustomContentColor, expected.customContentColor);
        views.clear();
    }
}

// The two checks bracket the warm-up: previews are still held back 0.17 s after show() and
// released by 0.19 s. The drain after that gives the gallery a pass in which the placeholder is
// replaced by a real preview.
TEST_F(GalleryTest, PreviewsWaitForTheWarmUpAndClosingEarlyCancelsIt)
{
    AppView &view = galleryView();
    const QString identity = QStringLiteral("category-numeric-flip-type");
    EXPECT_TRUE(view.suppressGalleryCardPreviewRendering());
    view.show();
    clock.advance(0.17);
    EXPECT_TRUE(view.suppressGalleryCardPreviewRendering());
    EXPECT_EQ(view.gallery()->card(identity)->preview(), nullptr) << "a placeholder";
    clock.advance(0.02);
    clock.drain();
    EXPECT_FALSE(view.suppressGalleryCardPreviewRendering());
    EXPECT_NE(view.gallery()->card(identity)->preview(), nullptr);

    // A second view is needed because the first has finished its warm-up. Hidden after 0.1 s, it
    // must still be holding previews back after another full second, well past the 0.19 s above.
    AppView &closed = galleryView();
    closed.show();
    clock.advance(0.1);
    closed.hide();
    clock.advance(1.0);
    EXPECT_TRUE(closed.suppressGalleryCardPreviewRendering()) << "cancelled";
}

// A display target names the editor's display and wins over the window's own: with display 0 as
// target in a window on display 1, the request is for display 0. With the global target the
// window's display is used, or none if the view has none.
TEST_F(GalleryTest, TheEditActionLiftsTheHoldAndOpensTheEditorOnTheTargetsDisplay)
{
    recordEditor();
    const struct
    {
        const char *name;
        QString target;
        std::optional<QString> windowDisplay;
        QString expected;
    } cases[] = {
        { "global: the window's display", QStringLiteral("global"), idOf(1), QStringLiteral("hex on ") + idOf(1) },
        { "global, no window display", QStringLiteral("global"), std::nullopt, QStringLiteral("hex on -") },
        { "a display target", QStringLiteral("display:") + idOf(0), idOf(1), QStringLiteral("hex on ") + idOf(0) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        editorRequests.clear();
        defaults.set(QString::fromLatin1(AppView::displayApplyTargetKey), c.target);
        AppView &view = galleryView(c.windowDisplay);
        const FaceCardView::Value value = view.faceCard(*gallery.face(QStringLiteral("hex")), QString(), QString());
        // Despite its name, this callback is the edit action. The view was never shown and no time
        // has been advanced, so the lifted hold checked below comes from this call.
        value.onPreview();
        EXPECT_EQ(editorRequests, QStringList { c.expected });
        EXPECT_FALSE(view.suppressGalleryCardPreviewRendering());
        views.clear();
    }
}

TEST_F(GalleryTest, CardActionsSelectAndToggleTheFavourite)
{
    AppView &view = galleryView();
    FaceCardView *card = view.gallery()->card(QStringLiteral("category-analog-quartz"));
    ASSERT_NE(card, nullptr);
    card->value().onToggleFavorite();
    EXPECT_TRUE(settings.favoriteFaceIds().contains(QStringLiteral("quartz")));
    clock.drain();
    // The new favourite gets its section and its card in the pass that the drain runs, so the card
    // is looked up by identity only after it.
    ASSERT_NE(view.gallery()->card(QStringLiteral("favorites-quartz")), nullptr);
    view.gallery()->card(QStringLiteral("favorites-quartz"))->value().onSelect();
    // Two stages are checked: the view shows the pick at once, while the settings are given 0.05 s
    // of clock time to receive it.
    EXPECT_EQ(view.selection().displayedSelectedFaceId(), QStringLiteral("quartz")) << "shown at once";
    clock.advance(0.05);
    EXPECT_EQ(settings.selectedFaceId(), QStringLiteral("quartz")) << "applied after the delay";
}

// QPointer turns null when its widget is destroyed, which is how the test tells a kept card from a
// new one with the same identity. Adding a favourite leaves the gallery grouped, so the quartz
// card survives; a search changes each identity from "category-…" to "flat-…", so the old cards
// go.
TEST_F(GalleryTest, SwitchingBetweenGroupedAndFlatMakesFreshCards)
{
    AppView &view = galleryView();
    const QPointer<FaceCardView> grouped = view.gallery()->card(QStringLiteral("category-analog-quartz"));
    const QPointer<FaceCardView> kept = view.gallery()->card(QStringLiteral("category-numeric-flip-type"));
    ASSERT_TRUE(grouped);
    settings.toggleFavoriteFace(QStringLiteral("pura"));
    clock.drain();
    EXPECT_EQ(view.gallery()->card(QStringLiteral("category-analog-quartz")), grouped.data())
        << "a card whose identity stays is kept";
    view.setSearchText(QStringLiteral("qu"));
    clock.drain();
    EXPECT_FALSE(grouped) << "the grouped card went with its identity";
    const QPointer<FaceCardView> flat = view.gallery()->card(QStringLiteral("flat-quartz"));
    ASSERT_TRUE(flat);
    view.clearSearch();
    clock.drain();
    EXPECT_FALSE(flat);
    ASSERT_NE(view.gallery()->card(QStringLiteral("category-analog-quartz")), nullptr);
    // The flip-type card of the first grouped gallery is gone too, although a card with the same
    // identity is on screen again. Going back to grouped builds new cards and does not revive old
    // ones.
    EXPECT_FALSE(kept) << "fresh again";
}

TEST_F(GalleryTest, TheSelectedCardScrollsToTheMiddle)
{
    // Enough faces to scroll: the selected one far down.
    settings.setFavoriteFaceIds({});
    // Pura is the only spectrum face and spectrum is the last section, so its card is the very
    // last. It cannot reach the middle, and the bar is expected to stop at its maximum.
    settings.setSelectedFaceId(QStringLiteral("pura"));
    AppView &view = galleryView();
    view.resize(1100, 700);
    view.show();
    clock.drain();
    QScrollBar *bar = view.galleryScrollArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the gallery scrolls";
    // Gives the signed distance in pixels from the middle of the viewport to the middle of the
    // card: 0 is centred, negative is above.
    const auto middleOf = [&](const QString &identity) {
        const FaceCardView *card = view.gallery()->card(identity);
        // The card as it shows (preview, name and tagline), without the room it keeps for its lift.
        const QRect shown = card->rect().adjusted(FaceCardView::liftMargin, FaceCardView::liftMargin,
            -FaceCardView::liftMargin, -FaceCardView::liftMargin);
        const QPoint centre = card->mapTo(view.galleryScrollArea()->viewport(), shown.center());
        return centre.y() - view.galleryScrollArea()->viewport()->height() / 2;
    };
    EXPECT_EQ(bar->value(), bar->maximum()) << "the last card: as far as it goes";

    view.selection().selectFace(QStringLiteral("cafe"));
    // The first step lets the delayed selection reach the settings, and the second lets the view
    // respond and start scrolling. The target is read while the animation runs; 0.1 s later the
    // bar must still be short of it, and after 0.5 s more it must be there.
    clock.advance(0.05);
    ASSERT_EQ(settings.selectedFaceId(), QStringLiteral("cafe"));
    clock.advance(0.01);
    const std::optional<int> target = view.galleryScrollTarget();
    ASSERT_TRUE(target) << "animated";
    clock.advance(0.1);
    EXPECT_NE(bar->value(), *target) << "still on its way";
    clock.advance(0.5);
    EXPECT_EQ(bar->value(), *target);
    EXPECT_LE(std::abs(middleOf(QStringLiteral("category-analog-cafe"))), 12)
        << "centred, as far as the scroll range allows";
}

// Every card is as tall as it asks to be at the width its column gives it, at any window width: its name
// and tagline stay whole below the preview. A card's height policy is fixed, and a grid that took the size
// hint's height as the most a card may have gave the wider columns' cards a cut text block or none.
TEST_F(GalleryTest, EveryCardGetsTheHeightItAsksForAtItsColumnsWidth)
{
    AppView &view = galleryView();
    view.show();
    // The range makes the columns' widths vary, and with them the height each card asks for, so a
    // height that is right at one width alone does not pass.
    for (const int width : { 1040, 1100, 1200, 1300, 1500, 1920 }) {
        SCOPED_TRACE(width);
        view.resize(width, 800);
        clock.drain();
        // Qt delivers layout requests as posted events. Sending them here lets the grid settle
        // before any height is read.
        QCoreApplication::sendPostedEvents();
        const QStringList identities = view.gallery()->cardIdentities();
        // Without this check an empty gallery would pass, since the loop below would have nothing
        // to look at.
        ASSERT_FALSE(identities.isEmpty());
        for (const QString &identity : identities) {
            const FaceCardView *card = view.gallery()->card(identity);
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->height(), card->heightForWidth(card->width())) << qPrintable(identity);
            EXPECT_LE(card->textBlockRect().bottom(), card->height() - FaceCardView::liftMargin)
                << qPrintable(identity) << ": the name and tagline inside the card";
            // And inside what the gallery shows of it: no parent cuts the card.
            const QRect inGallery(card->mapTo(view.gallery(), QPoint()), card->size());
            EXPECT_TRUE(view.gallery()->rect().contains(inGallery)) << qPrintable(identity);
        }
    }
}

TEST_F(GalleryTest, ScrollingHoldsPreviewBuildsBack)
{
    AppView &view = galleryView();
    PreviewBuildScheduler &scheduler = PreviewBuildScheduler::shared();
    // Taken before the scroll is noted, so the pause must reach at least this time plus the
    // movement pause. The comparison is "at least" because the clock may have moved on by the time
    // the view reads it.
    const double before = PreviewBuildScheduler::now();
    view.noteGalleryScroll();
    EXPECT_GE(scheduler.pauseBuildsUntil(), before + PreviewBuildScheduler::scrollMovementPause);
    // The scheduler is shared by the whole process, so a pause left behind would also hold back
    // builds in later tests. A failed EXPECT does not end the test, so this line runs in that case
    // as well.
    scheduler.setPauseBuildsUntil(0);
}

} // namespace

namespace {

TEST_F(GalleryTest, AnIdleGalleryRunsNoPasses)
{
    AppView &view = galleryView();
    view.show();
    clock.advance(1.0);
    clock.drain();
    // By now the warm-up, over within 0.19 s of show(), and the passes it causes are done. Two
    // more seconds without any change must add none; a view that requested a new pass from within
    // its own would keep raising the count.
    const int passes = view.evaluationCount();
    clock.advance(2.0);
    clock.drain();
    EXPECT_EQ(view.evaluationCount(), passes);
}

} // namespace
