#pragma once

#include "complications/complication_picker_model.h"
#include "providers/now_playing_provider.h"
#include "ui/tovira_binding.h"

#include <QImage>
#include <QList>
#include <QWidget>

#include <functional>

class ComplicationCardPreview;
class QAbstractButton;
class QScrollArea;

// The panel in which the user chooses what one complication slot of the edited face shows: a header
// ("Change Complication", the shown kind's title, Reset and a close button) over a scrolling area of cards,
// the "None" card first, then one section per category. A click on a card stores its kind through
// `config` at once and the drawer stays open; Reset removes the slot's assignment; the close button calls
// `onDismiss`. The host owns the configuration: the drawer keeps no copy and reads the binding again after
// each pick or reset, and when observable state the binding reads changes elsewhere.
//
// The rounded background (radius 16) sits inside shadowMargins(), which the drawer keeps whether or not it
// casts its shadow, so `showsShadow` changes neither size nor place. The background is 540 to 760 points
// wide (ideally 620); the card area is as tall as its cards, at most `visibleContentHeight`. Lengths in
// points; main thread.
class ComplicationPickerDrawer : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal cornerRadius = 16;
    static constexpr qreal minimumBackgroundWidth = 540;
    static constexpr qreal idealBackgroundWidth = 620;
    static constexpr qreal maximumBackgroundWidth = 760;
    static constexpr qreal cardMinimumWidth = 148;
    static constexpr qreal cardMaximumWidth = 172;
    static constexpr qreal cardSpacing = 14;
    static constexpr qreal cardHeight = 110;
    static constexpr qreal titleBlockHeight = 36;

    // `nowPlaying` is the media source the cards follow (the process-wide provider unless a test gives one).
    ComplicationPickerDrawer(const ComplicationSlot &slot, ToviraBinding<ComplicationConfig> config,
        std::function<void()> onDismiss, bool showsShadow, qreal visibleContentHeight,
        NowPlayingProvider &nowPlaying = NowPlayingProvider::shared(), QWidget *parent = nullptr);
    ~ComplicationPickerDrawer() override;

    const ComplicationPickerModel &model() const { return m_model; }
    bool showsShadow() const { return m_showsShadow; }
    qreal visibleContentHeight() const { return m_visibleContentHeight; }

    // The "None" card, then the sections' cards in order.
    QList<ComplicationCardPreview *> cards() const { return m_cards; }
    ComplicationCardPreview *card(ComplicationType type) const;
    // The header's subtitle as shown: the shown kind's title in this slot.
    QString subtitle() const;
    QAbstractButton *resetButton() const;
    QAbstractButton *closeButton() const;
    QScrollArea *scrollArea() const { return m_scrollArea; }
    // The widgets holding the card grids: the "None" card's, then one per section.
    QList<QWidget *> cardGrids() const { return m_grids; }

    static QMargins shadowMargins();
    // The background, in the drawer's coordinates.
    QRectF backgroundRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    class Title;
    class ResetButton;
    class CloseButton;
    class CardArea;

    void refresh();

    ComplicationPickerModel m_model;
    std::function<void()> m_onDismiss;
    bool m_showsShadow;
    qreal m_visibleContentHeight;
    Title *m_title = nullptr;
    ResetButton *m_reset = nullptr;
    CloseButton *m_close = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    QList<ComplicationCardPreview *> m_cards;
    QList<QWidget *> m_grids;
    QImage m_shadow;
    bool m_observing = false;
};
