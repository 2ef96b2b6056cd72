/*
 * Matches the gallery's widgets to a new content description while reusing what it can. A
 * configure pass first drops vanished sections, then updates or makes the sections and their
 * cards, then handles the empty state and finally the order of the sections. The two hashes find
 * blocks and cards by key, while m_order and each block's identities hold the order shown. The
 * query methods read this same state, so they answer for the last configure pass.
 */
#include "mainwindow/face_gallery_view.h"

#include "mainwindow/gallery_empty_state_view.h"
#include "mainwindow/gallery_section_header.h"
#include "ui/adaptive_grid.h"
#include "ui/tovira_divider.h"

#include <QVBoxLayout>

namespace {

// The cards' lift margins lie inside the grid's cells: the grid's spacings and minimum width make up for
// them, so the visible cards stand as far apart as the grid asks.
constexpr qreal lift = FaceCardView::liftMargin;

} // namespace

// One section: the divider above it (with its padding), the header, the grid of cards.
class FaceGalleryView::SectionBlock : public QWidget
{
public:
    // Divider, header and grid each sit in a host widget whose layout margins hold the padding.
    // Hiding a host therefore removes its padding too, which setHeader relies on.
    SectionBlock(const QString &id, QWidget *parent)
        : QWidget(parent)
        , id(id)
    {
        setObjectName(QStringLiteral("gallerySection-") + id);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        divider = new ToviraDivider(this);
        dividerSpace = new QWidget(this);
        auto *dividerLayout = new QVBoxLayout(dividerSpace);
        // 14 pt of padding, less the lift margins of the cards on either side.
        dividerLayout->setContentsMargins(0, int(14 - lift), 0, int(14 - lift));
        dividerLayout->addWidget(divider);
        layout->addWidget(dividerSpace);
        headerSpace = new QWidget(this);
        auto *headerLayout = new QVBoxLayout(headerSpace);
        // 16 pt from the header to the visible cards.
        headerLayout->setContentsMargins(int(columnMargin), 0, int(columnMargin), int(16 - lift));
        layout->addWidget(headerSpace);
        gridHost = new QWidget(this);
        // Each cell holds a card with its lift on both sides. With a lift of 4, say, cells would
        // be at least 288 wide and 12 apart, leaving visible cards at least 280 wide and 12 + 4 +
        // 4 = 20 apart.
        grid = new AdaptiveGrid(minimumCardWidth + 2 * lift, horizontalSpacing - 2 * lift, verticalSpacing - 2 * lift);
        auto *gridMargins = new QVBoxLayout(gridHost);
        // The outermost cards bring their own lift, so the margin is smaller by that much and the
        // visible edges land on the 20 pt column margin.
        gridMargins->setContentsMargins(int(columnMargin - lift), 0, int(columnMargin - lift), 0);
        gridMargins->addLayout(grid);
        layout->addWidget(gridHost);
    }

    void setHeader(const Section &section)
    {
        // The header is made on the first call that wants one; later calls only give it new
        // values. A block keeps its id, so a flat one never gets a header.
        const bool wanted = section.id != QLatin1String("flat");
        if (wanted && !header) {
            header = new GallerySectionHeader(section.title, section.symbol, section.count, section.subtitle, headerSpace);
            headerSpace->layout()->addWidget(header);
        } else if (header) {
            header->setValue(section.title, section.symbol, section.count, section.subtitle);
        }
        headerSpace->setVisible(wanted);
        dividerSpace->setVisible(section.hasDivider);
    }

    QString id;
    QWidget *dividerSpace = nullptr;
    ToviraDivider *divider = nullptr;
    QWidget *headerSpace = nullptr;
    GallerySectionHeader *header = nullptr;
    QWidget *gridHost = nullptr;
    AdaptiveGrid *grid = nullptr;
    // The cards now in the grid, in order. Configure compares the new content with this list to
    // find vanished cards and to decide whether the grid must be refilled, so it is replaced only
    // after both steps.
    QStringList identities;
};

FaceGalleryView::FaceGalleryView(QWidget *parent, UserSettings *settings, FacePreviewEnvironment previewEnvironment)
    : QWidget(parent)
    , m_settings(settings)
    , m_previewEnvironment(previewEnvironment)
{
    setObjectName(QStringLiteral("faceGallery"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

FaceGalleryView::~FaceGalleryView() = default;

void FaceGalleryView::configure(const Content &content)
{
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    // A search text, even an empty one, makes the section list empty, so the pass below destroys
    // all blocks and cards; they are built anew when sections return.
    const QList<Section> sections = content.emptyStateSearchText ? QList<Section>() : content.sections;

    // Sections by id: kept, made, or dropped with their cards.
    QList<SectionBlock *> order;
    QSet<QString> wantedSections;
    for (const Section &section : sections)
        wantedSections.insert(section.id);
    for (auto it = m_sections.begin(); it != m_sections.end();) {
        if (wantedSections.contains(it.key())) {
            ++it;
            continue;
        }
        // The cards are children of the block's grid host and die with the block. Their entries
        // must leave m_cards first, or later lookups would return dangling pointers.
        for (const QString &identity : it.value()->identities)
            m_cards.remove(identity);
        layout->removeWidget(it.value());
        delete it.value();
        it = m_sections.erase(it);
    }

    for (const Section &section : sections) {
        SectionBlock *block = m_sections.value(section.id);
        if (!block) {
            block = new SectionBlock(section.id, this);
            m_sections.insert(section.id, block);
        }
        block->setHeader(section);

        QStringList identities;
        for (const Card &card : section.cards)
            identities.append(card.identity);
        // Cards by identity within the section.
        for (const QString &identity : std::as_const(block->identities)) {
            if (!identities.contains(identity)) {
                FaceCardView *gone = m_cards.take(identity);
                block->grid->removeWidget(gone);
                delete gone;
            }
        }
        for (const Card &card : section.cards) {
            if (FaceCardView *existing = m_cards.value(card.identity)) {
                existing->update(card.value);
            } else {
                auto *made = new FaceCardView(card.value, block->gridHost, m_settings, m_previewEnvironment);
                made->setProperty("identity", card.identity);
                m_cards.insert(card.identity, made);
                // A new child widget counts as hidden until it is shown, and updateCardVisibility
                // treats hidden cards as off screen.
                made->show();
            }
        }
        // The grid is refilled only when the identities or their order changed, for example from
        // a, b to b, a. Deleting a layout item taken out of the grid leaves its card alive, so the
        // same cards can be added again.
        if (identities != block->identities) {
            while (QLayoutItem *item = block->grid->takeAt(0))
                delete item;
            for (const QString &identity : identities)
                block->grid->addWidget(m_cards.value(identity));
            block->identities = identities;
        }
        order.append(block);
    }

    if (content.emptyStateSearchText) {
        if (!m_emptyState) {
            m_emptyState = new GalleryEmptyStateView(*content.emptyStateSearchText, content.onClearSearch, this);
            layout->addWidget(m_emptyState);
            // The empty state has no margins of its own here, so the outer layout supplies them.
            // They return to zero afterwards because the sections bring their own and the dividers
            // need the full width.
            layout->setContentsMargins(int(columnMargin), 0, int(columnMargin), 0);
        } else {
            m_emptyState->setValue(*content.emptyStateSearchText, content.onClearSearch);
        }
    } else if (m_emptyState) {
        layout->removeWidget(m_emptyState);
        delete m_emptyState;
        m_emptyState = nullptr;
        layout->setContentsMargins(0, 0, 0, 0);
    }

    // Blocks are compared by pointer. On a difference the layout is refilled from the start, since
    // addWidget only appends.
    if (order != m_order) {
        for (SectionBlock *block : std::as_const(m_order))
            layout->removeWidget(block);
        for (SectionBlock *block : std::as_const(order)) {
            layout->addWidget(block);
            block->show();
        }
        m_order = order;
    }
}

FaceCardView *FaceGalleryView::card(const QString &identity) const
{
    return m_cards.value(identity);
}

QStringList FaceGalleryView::cardIdentities() const
{
    QStringList identities;
    for (const SectionBlock *block : m_order)
        identities += block->identities;
    return identities;
}

QStringList FaceGalleryView::sectionIds() const
{
    QStringList ids;
    for (const SectionBlock *block : m_order)
        ids.append(block->id);
    return ids;
}

GallerySectionHeader *FaceGalleryView::header(const QString &sectionId) const
{
    const SectionBlock *block = m_sections.value(sectionId);
    // Tests isHidden rather than isVisible, so the answer depends on what setHeader chose and not
    // on whether the window is on screen yet.
    return block && !block->headerSpace->isHidden() ? block->header : nullptr;
}

bool FaceGalleryView::hasDivider(const QString &sectionId) const
{
    const SectionBlock *block = m_sections.value(sectionId);
    return block && !block->dividerSpace->isHidden();
}

void FaceGalleryView::updateCardVisibility(const QRect &visible)
{
    for (FaceCardView *card : std::as_const(m_cards)) {
        // Rounds outwards to whole units, so a partly covered edge still counts: a left edge of
        // 10.4 and a width of 100 become 10 to 111. The corner is then mapped from the card's
        // coordinates to the gallery's, in which the visible rectangle is given.
        const QRect preview = card->previewRect().toAlignedRect();
        const QRect inGallery(card->mapTo(this, preview.topLeft()), preview.size());
        card->setPreviewOnScreen(!card->isHidden() && inGallery.intersects(visible));
    }
}
