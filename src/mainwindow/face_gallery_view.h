#pragma once

#include "mainwindow/face_card_view.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class GalleryEmptyStateView;
class GallerySectionHeader;
class UserSettings;

// The gallery's content in the main window's scrolling column: sections of cards in adaptive grids
// (grouped), one grid (flat) or the empty state, as the root view configures it on every pass.
//
// Cards are kept by identity: a card whose identity is in the new content is updated in place (its view
// state and preview stay), a new identity gets a new card, and a card whose identity is gone is destroyed.
// Sections are kept by their id the same way. Grids: minimum width 280, spacing 20 × 28 between the
// visible cards (the cards' lift margins included). The widget spans the column's full width; headers,
// grids and the empty state keep the column's 20 pt margins and the dividers run across them. Main thread
// only; sizes in points.
class FaceGalleryView : public QWidget
{
    Q_OBJECT

public:
    struct Card
    {
        QString identity;
        FaceCardView::Value value;
    };

    struct Section
    {
        // "favorites", "category-<raw value>" or "flat"; a flat section has no header.
        QString id;
        bool hasDivider = false;
        QString title;
        QString symbol;
        int count = 0;
        QString subtitle;
        QList<Card> cards;
    };

    struct Content
    {
        QList<Section> sections;
        // Shown instead of sections when set: the empty state with this search text.
        std::optional<QString> emptyStateSearchText;
        std::function<void()> onClearSearch;
    };

    static constexpr qreal columnMargin = 20;
    static constexpr qreal minimumCardWidth = 280;
    static constexpr qreal horizontalSpacing = 20;
    static constexpr qreal verticalSpacing = 28;

    explicit FaceGalleryView(QWidget *parent = nullptr, UserSettings *settings = nullptr,
        FacePreviewEnvironment previewEnvironment = {});
    ~FaceGalleryView() override;

    void configure(const Content &content);

    // The card of an identity; null when the gallery shows none.
    FaceCardView *card(const QString &identity) const;
    // Every card's identity, in the order shown.
    QStringList cardIdentities() const;
    // The section ids in the order shown, the header of one (null for the flat grid or an unknown id),
    // and whether a divider stands above it.
    QStringList sectionIds() const;
    GallerySectionHeader *header(const QString &sectionId) const;
    bool hasDivider(const QString &sectionId) const;
    GalleryEmptyStateView *emptyState() const { return m_emptyState; }

    // Tells each card whether its preview area lies in `visible` (this widget's coordinates).
    void updateCardVisibility(const QRect &visible);

private:
    class SectionBlock;

    QList<SectionBlock *> m_order;
    QHash<QString, SectionBlock *> m_sections;
    QHash<QString, FaceCardView *> m_cards;
    GalleryEmptyStateView *m_emptyState = nullptr;
    UserSettings *m_settings;
    FacePreviewEnvironment m_previewEnvironment;
};
