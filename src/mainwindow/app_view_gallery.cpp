// The root view's face gallery: the face lists behind it (search, filter, favourites, sections), the tab
// counts, the card values and identities, the background cache key, scrolling to the selected card, the
// preview warm-up and the report of scroll activity to the preview builds.
#include "mainwindow/app_view.h"

#include "facehost/preview_build_scheduler.h"
#include "faces/core/clock_face.h"
#include "faces/core/face_registry.h"
#include "kit/defaults.h"
#include "kit/localization.h"
#include "kit/localized_contains.h"
#include "kit/main_queue.h"
#include "mainwindow/face_gallery_view.h"
#include "mainwindow/face_selection.h"
#include "mainwindow/gallery_preview_refresh.h"
#include "mainwindow/gallery_scroll_activity_observer.h"
#include "settings/color_functions.h"
#include "settings/launch_state.h"
#include "settings/user_settings.h"
#include "ui/tovira_fade.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The hold on card previews after the window comes on screen (seconds).
constexpr double galleryPreviewWarmupDelay = 0.18;
// Seconds an animated scrollToCard takes.
constexpr double scrollAnimation = 0.3;

// An unset colour becomes "nil", which keeps it distinct from a set colour's hex string in the
// cache key.
QString colorField(const std::optional<QColor> &color)
{
    return color ? hexString(*color) : QStringLiteral("nil");
}

} // namespace

// ---- Face lists ----------------------------------------------------------------------------------------

QList<const ClockFace *> AppView::searchedFaces() const
{
    const QList<const ClockFace *> all = m_registry->allFaces();
    const QString search = searchText();
    // An empty search skips the name matching and returns the whole registry in its own order.
    if (search.isEmpty())
        return all;
    QList<const ClockFace *> found;
    for (const ClockFace *face : all) {
        // Only the face's name is matched, not its tagline or category.
        if (kit::localizedContains(face->name(), search))
            found.append(face);
    }
    return found;
}

// Applies the selected tab on top of the search, so a face has to pass both to stay in the list.
QList<const ClockFace *> AppView::filteredFaces() const
{
    const FaceFilter filter = selectedFilter();
    QList<const ClockFace *> faces = searchedFaces();
    switch (filter.kind()) {
    case FaceFilter::Kind::all:
        return faces;
    case FaceFilter::Kind::favorites: {
        const QSet<QString> favorites = m_settings->favoriteFaceIds();
        // Faces are removed from the registry's list rather than looked up from the set of ids, so
        // the order stays the registry's and a saved id without a registered face adds nothing.
        faces.removeIf([&](const ClockFace *face) { return !favorites.contains(face->id()); });
        return faces;
    }
    case FaceFilter::Kind::category:
        faces.removeIf([&](const ClockFace *face) { return face->category() != filter.faceCategory(); });
        return faces;
    }
    return faces;
}

// Starts from the full registry and ignores the search and the selected tab, as both the tab count
// and the Favorites section need.
QList<const ClockFace *> AppView::favoriteFaces() const
{
    const QSet<QString> favorites = m_settings->favoriteFaceIds();
    QList<const ClockFace *> faces = m_registry->allFaces();
    faces.removeIf([&](const ClockFace *face) { return !favorites.contains(face->id()); });
    return faces;
}

// Groups the filtered faces by category, in the order allCases gives; faces within a section keep
// their order from filteredFaces.
QList<AppView::CategorySection> AppView::categorySections() const
{
    const QList<const ClockFace *> faces = filteredFaces();
    QList<CategorySection> sections;
    for (const FaceCategory category : allCases<FaceCategory>()) {
        CategorySection section { category, {} };
        for (const ClockFace *face : faces) {
            if (face->category() == category)
                section.faces.append(face);
        }
        // A category without faces gets no section, so the gallery shows no heading with a zero
        // count.
        if (!section.faces.isEmpty())
            sections.append(section);
    }
    return sections;
}

// Decides between the flat list and the sections. configureGallery and faceCardIdentity both ask
// it, so that the identities they form agree.
bool AppView::isSearchOrFilterActive() const
{
    return !searchText().isEmpty() || selectedFilter() != FaceFilter::all();
}

// Counts run over the whole registry and not the searched faces, so typing in the search field
// leaves the numbers on the tabs unchanged.
int AppView::filterFaceCount(const FaceFilter &filter) const
{
    switch (filter.kind()) {
    case FaceFilter::Kind::all:
        return int(m_registry->allFaces().size());
    case FaceFilter::Kind::favorites:
        return int(favoriteFaces().size());
    case FaceFilter::Kind::category: {
        const QList<const ClockFace *> faces = m_registry->allFaces();
        return int(std::count_if(faces.cbegin(), faces.cend(),
            [&](const ClockFace *face) { return face->category() == filter.faceCategory(); }));
    }
    }
    // Reached only if the kind matches none of the cases above.
    return 0;
}

// ---- Identities and values -----------------------------------------------------------------------------

std::optional<QString> AppView::faceCardIdentity() const
{
    // The strings returned below have to match the card ids configureGallery builds, prefix
    // included; otherwise scrollToCard finds no card and does nothing.
    const QString selected = m_selection->displayedSelectedFaceId();
    if (isSearchOrFilterActive()) {
        for (const ClockFace *face : filteredFaces()) {
            if (face->id() == selected)
                return QStringLiteral("flat-") + selected;
        }
        // The search or filter hides the selected face, so there is no card to scroll to.
        return std::nullopt;
    }
    for (const ClockFace *face : favoriteFaces()) {
        // The Favorites copy comes first.
        if (face->id() == selected)
            return QStringLiteral("favorites-") + selected;
    }
    // The selected id may belong to no registered face, and then there is no category to name.
    const ClockFace *face = m_registry->face(selected);
    if (!face)
        return std::nullopt;
    // A face "dial" in a category whose raw value is "classic" gives "category-classic-dial".
    return QStringLiteral("category-") + rawValue(face->category()) + QLatin1Char('-') + selected;
}

// Joins the target's colour settings in a fixed order, so a change in one of these fields gives a
// different key. The angle is written with four decimals: 45 becomes "45.0000", and two angles
// that round to the same four decimals share a key.
QString AppView::galleryBackgroundCacheKey() const
{
    const DisplayApplyTarget target = m_selection->resolvedApplyTarget();
    const std::optional<QString> displayId
        = target.isGlobal() ? std::nullopt : std::optional<QString>(target.displayId());
    // No face id is passed, so one key serves all the cards of a pass; faceCard asks for the
    // colours again with its own face's id.
    const auto summary = m_settings->colorSummaryForTarget(std::nullopt, displayId, false);
    return QStringList { QStringLiteral("app-window"), displayId.value_or(QStringLiteral("global")),
        rawValue(summary.backgroundPreset), colorField(summary.customSolidColor),
        colorField(summary.customGradientStartColor), colorField(summary.customGradientEndColor),
        QString::asprintf("%.4f", summary.customGradientAngle), rawValue(summary.contentColorMode),
        colorField(summary.customContentColor) }
        .join(QLatin1Char('|'));
}

// Fills a card with a snapshot of the current settings, so a later change shows only once the card
// is configured again. The card keeps a pointer to the face, which therefore has to outlive it.
FaceCardView::Value AppView::faceCard(const ClockFace &face, const QString &selectedFaceId, const QString &backgroundCacheKey)
{
    const DisplayApplyTarget target = m_selection->resolvedApplyTarget();
    const std::optional<QString> displayId
        = target.isGlobal() ? std::nullopt : std::optional<QString>(target.displayId());
    const auto colors = m_settings->colorSummaryForTarget(face.id(), displayId, true);
    const QString faceId = face.id();
    // The callbacks below can run after the view is gone, so they hold a guarded pointer and their
    // own copy of the face's id.
    const QPointer<AppView> view(this);

    FaceCardView::Value card;
    card.face = &face;
    card.tagline = face.tagline();
    card.category = face.category();
    card.isSelected = faceId == selectedFaceId;
    card.isNew = isNewerVersion(face.introducedInVersion(), m_defaults->string(QStringLiteral("tovira_last_seen_version")));
    card.isFavorite = m_settings->favoriteFaceIds().contains(faceId);
    card.backgroundCacheKey = backgroundCacheKey;
    card.refreshToken = m_previewRefresh->state().refreshToken;
    card.previewDisplayId = displayId;
    // While this is set the card holds back its preview; the warm-up or a click on preview clears
    // the flag.
    card.suppressPreviewRendering = suppressGalleryCardPreviewRendering();
    card.previewBackgroundPreset = colors.backgroundPreset;
    card.previewCustomSolidColor = colors.customSolidColor;
    card.previewCustomGradientStartColor = colors.customGradientStartColor;
    card.previewCustomGradientEndColor = colors.customGradientEndColor;
    card.previewCustomGradientAngle = colors.customGradientAngle;
    card.previewContentColorMode = colors.contentColorMode;
    card.previewCustomContentColor = colors.customContentColor;
    card.onSelect = [view, faceId] {
        if (view)
            view->selection().selectFace(faceId);
    };
    card.onPreview = [view, faceId] {
        if (!view)
            return;
        // Asking for a preview ends the hold at once, without waiting for the warm-up delay.
        view->setSuppressGalleryCardPreviewRendering(false);
        // The global target edits on the window's own display.
        const DisplayApplyTarget target = view->selection().resolvedApplyTarget();
        // The target is resolved at the click and not when the card was filled, so a change of
        // target in between is respected.
        view->editFaceOnDesktop(faceId, target.isGlobal() ? view->appWindowDisplayId() : std::optional(target.displayId()));
    };
    card.onToggleFavorite = [view, faceId] {
        if (view)
            view->settings().toggleFavoriteFace(faceId);
    };
    return card;
}

// ---- The gallery's content -----------------------------------------------------------------------------

void AppView::buildGallery()
{
    FacePreviewEnvironment previews;
    previews.settings = m_settings;
    previews.registry = m_registry;
    // Created without a parent; adding it to the layout below gives it one.
    m_gallery = new FaceGalleryView(nullptr, m_settings, previews);
    m_galleryContentLayout->addWidget(m_gallery);
    // The gallery's parts keep the column's margins themselves (the dividers run across them).
    if (auto *outer = qobject_cast<QBoxLayout *>(m_galleryScroll->widget()->layout())) {
        // Only the left and right margins are cleared; the top and bottom ones stay as the column
        // set them.
        QMargins margins = outer->contentsMargins();
        margins.setLeft(0);
        margins.setRight(0);
        outer->setContentsMargins(margins);
    }
    // Reports the gallery's scrolls to the preview builds.
    const QPointer<AppView> view(this);
    new GalleryScrollActivityObserver([view] {
        if (view)
            view->noteGalleryScroll();
    }, m_galleryScroll->widget());
    // The cards in view change when the bar moves and also when its range does, as when the
    // content or the viewport changes height without a scroll; hence the second connection below.
    connect(m_galleryScroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
        [this] { updateGalleryCardVisibility(); });
    connect(m_galleryScroll->verticalScrollBar(), &QScrollBar::rangeChanged, this,
        [this] { updateGalleryCardVisibility(); });
    // Routes the events of the viewport and the gallery through this view's eventFilter.
    m_galleryScroll->viewport()->installEventFilter(this);
    m_gallery->installEventFilter(this);
    m_startGalleryPreviewWarmup = [this] { return scheduleGalleryPreviewWarmup(); };
}

// Builds the whole content anew from the current state and hands it to the gallery in one call.
// The selected id and the background key are passed in, so all cards of a pass share the same
// values.
void AppView::configureGallery(const QString &selectedFaceId, const QString &backgroundCacheKey)
{
    FaceGalleryView::Content content;
    // The prefix keeps ids unique: a favourite appears both in Favorites and in its category, and
    // the same face id alone would name two cards.
    const auto cards = [&](const QList<const ClockFace *> &faces, const QString &prefix) {
        QList<FaceGalleryView::Card> list;
        for (const ClockFace *face : faces)
            list.append({ prefix + face->id(), faceCard(*face, selectedFaceId, backgroundCacheKey) });
        return list;
    };
    if (isSearchOrFilterActive()) {
        const QList<const ClockFace *> faces = filteredFaces();
        if (faces.isEmpty()) {
            // No section is added in this case. The text can be empty, since a tab such as
            // Favorites may have no faces without any search.
            content.emptyStateSearchText = searchText();
            const QPointer<AppView> view(this);
            content.onClearSearch = [view] {
                if (view)
                    view->clearSearch();
            };
        } else {
            FaceGalleryView::Section flat;
            flat.id = QStringLiteral("flat");
            flat.cards = cards(faces, QStringLiteral("flat-"));
            content.sections.append(flat);
        }
    } else {
        const QList<const ClockFace *> favorites = favoriteFaces();
        if (!favorites.isEmpty()) {
            FaceGalleryView::Section section;
            section.id = QStringLiteral("favorites");
            section.title = kit::tr("Favorites");
            section.symbol = QStringLiteral("heart.fill");
            section.count = int(favorites.size());
            section.subtitle = kit::tr("Your saved clock faces");
            section.cards = cards(favorites, QStringLiteral("favorites-"));
            content.sections.append(section);
        }
        // No search or filter is active in this branch, so the sections draw on the whole
        // registry, favourites included.
        for (const CategorySection &entry : categorySections()) {
            FaceGalleryView::Section section;
            const QString raw = rawValue(entry.category);
            section.id = QStringLiteral("category-") + raw;
            // The first section has no divider above it. With favourites present the first
            // category gets one; without them it does not.
            section.hasDivider = !content.sections.isEmpty();
            section.title = displayName(entry.category);
            section.symbol = FaceFilter::category(entry.category).symbolName();
            section.count = int(entry.faces.size());
            section.subtitle = detailText(entry.category);
            section.cards = cards(entry.faces, QStringLiteral("category-") + raw + QLatin1Char('-'));
            content.sections.append(section);
        }
    }
    m_gallery->configure(content);
    // After the layout settles, which cards' previews are in view.
    kit::MainQueue::async([view = QPointer<AppView>(this)] {
        if (view)
            view->updateGalleryCardVisibility();
    });
}

void AppView::updateGalleryCardVisibility()
{
    // Scroll signals and queued calls lead here, so the widgets are checked before use.
    if (!m_gallery || !m_galleryScroll)
        return;
    if (!isVisible()) {
        // An empty rectangle overlaps no card, so a hidden window counts none as in view.
        m_gallery->updateCardVisibility(QRect());
        return;
    }
    QWidget *viewport = m_galleryScroll->viewport();
    // The viewport's area in the gallery's own coordinates. With the gallery at the top of the
    // content, scrolled by 300 in an 800 by 600 viewport, this is x 0, y 300, 800 wide and 600
    // high.
    const QRect visible(m_gallery->mapFrom(viewport, QPoint(0, 0)), viewport->size());
    m_gallery->updateCardVisibility(visible);
}

// ---- Scrolling -------------------------------------------------------------------------------------------

void AppView::scrollToSelectedCard(bool animated)
{
    // Taken now and carried into the queued call, so a selection that changes in between does not
    // redirect this scroll.
    const std::optional<QString> identity = faceCardIdentity();
    if (!identity)
        return;
    // After the current pass has laid the card out.
    kit::MainQueue::async([view = QPointer<AppView>(this), identity = *identity, animated] {
        if (view)
            view->scrollToCard(identity, animated);
    });
}

void AppView::scrollToCard(const QString &identity, bool animated)
{
    // Looked up by identity at this late point because the gallery may have been configured again
    // since the scroll was queued; a card that has gone ends it here.
    FaceCardView *card = m_gallery ? m_gallery->card(identity) : nullptr;
    if (!card)
        return;
    // Forces any pending layout to be applied, since the card's position and the bar's range are
    // read next.
    m_galleryScroll->widget()->layout()->activate();
    QScrollBar *bar = m_galleryScroll->verticalScrollBar();
    const QWidget *content = m_galleryScroll->widget();
    const QRectF visibleCard = QRectF(card->rect()).adjusted(
        FaceCardView::liftMargin, FaceCardView::liftMargin, -FaceCardView::liftMargin, -FaceCardView::liftMargin);
    const qreal centre = card->mapTo(content, visibleCard.center().toPoint()).y();
    // Puts the card's centre in the middle of the viewport, within the bar's range. A centre at
    // 1000 in a viewport 600 high gives 700, or 500 if the bar ends there; a centre at 200 gives
    // -100, which becomes 0.
    const int target = std::clamp(int(std::lround(centre - m_galleryScroll->viewport()->height() / 2.0)),
        bar->minimum(), bar->maximum());
    if (!animated || target == bar->value()) {
        // Drops a running animation first, so that it cannot move the bar away from the value set
        // next.
        m_galleryScrollAnimation.reset();
        bar->setValue(target);
        return;
    }
    // Starting from the bar's present value lets a new scroll take over from a running one without
    // a jump.
    m_galleryScrollFrom = bar->value();
    m_galleryScrollTo = target;
    // The fade runs from 0 to 1 and the callback maps that onto the distance: from 200 to 700, a
    // progress of 0.5 sets the bar to 450.
    m_galleryScrollAnimation = std::make_unique<ToviraFade>(
        [this] {
            // The callback reads its progress through the member, which is null until the first
            // fade is assigned and again after a reset.
            if (!m_galleryScrollAnimation)
                return;
            const qreal progress = m_galleryScrollAnimation->value();
            m_galleryScroll->verticalScrollBar()->setValue(
                int(std::lround(m_galleryScrollFrom + (m_galleryScrollTo - m_galleryScrollFrom) * progress)));
        },
        0.0);
    // Started only after the assignment, because the callback needs the member to point at this
    // fade.
    m_galleryScrollAnimation->animateTo(
        1.0, scrollAnimation, kit::TimingFunction(kit::TimingFunction::Name::easeInEaseOut));
}

// Gives the end position only while a scroll is animating; a finished fade stays in the member but
// no longer counts.
std::optional<int> AppView::galleryScrollTarget() const
{
    if (!m_galleryScrollAnimation || !m_galleryScrollAnimation->isAnimating())
        return std::nullopt;
    return m_galleryScrollTo;
}

void AppView::noteGalleryScroll()
{
    PreviewBuildScheduler::shared().noteScrollActivity(PreviewBuildScheduler::now());
}

// ---- Warm-up -------------------------------------------------------------------------------------------

kit::WorkItem AppView::scheduleGalleryPreviewWarmup()
{
    // The previews are already allowed, so nothing is queued and the caller gets an empty item.
    if (!suppressGalleryCardPreviewRendering())
        return {};
    kit::WorkItem item([view = QPointer<AppView>(this)] {
        if (view)
            view->setSuppressGalleryCardPreviewRendering(false);
    });
    // The item queued here is also the one returned, which gives the caller a handle on the
    // pending warm-up.
    kit::MainQueue::asyncAfter(galleryPreviewWarmupDelay, item);
    return item;
}
