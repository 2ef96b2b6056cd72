#pragma once

#include "kit/subscription.h"
#include "providers/complication_inline_segment.h"
#include "settings/complication_type.h"
#include "ui/tovira_fade.h"
#include "ui/tovira_plain_button_style.h"

#include <QColor>
#include <QImage>
#include <QMargins>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class NowPlayingProvider;

namespace kit {
class TextBlock;
}

// One card of the complication picker: a kind's current symbol (or the artwork of what is playing) on a
// 40-point tile, its value now and its title in the slot. A click calls `onSelect`. The card reads its
// content when it is made and again after each snapshot `nowPlaying` publishes, and repaints only when
// that content differs; weather, battery and date changes alone leave it as it is. Hover and selection
// fade over 0.15 s (ease-out); nothing runs between those fades. Lengths in points; main thread.
//
// Its shadow falls outside the card, where a widget cannot draw: a shadow host, an ancestor that leaves
// room around the card, draws it beneath the card (paintShadow) and is asked to repaint that area when the
// shadow changes. Without a host the card casts no shadow.
class ComplicationCardPreview : public ToviraPlainButtonStyle
{
    Q_OBJECT

public:
    static constexpr double fadeDuration = 0.15;
    static constexpr qreal cornerRadius = 16;
    static constexpr qreal tileSide = 40;

    // How a card looks in one state (the cards' table); the card mixes them while it fades.
    struct Look
    {
        qreal fillAccentOpacity = 0; // the fill runs from the accent at this opacity…
        qreal fillWhiteOpacity = 0; // …to white at this one
        QColor border;
        qreal borderWidth = 0;
        QColor shadowColor;
        qreal shadowRadius = 0;
        qreal shadowOffsetY = 0;
        qreal tileStartOpacity = 0; // the tile runs from the accent at this opacity…
        qreal tileEndOpacity = 0; // …to the accent at this one
        qreal symbolOpacity = 0; // white
        qreal tileOutlineOpacity = 0; // white
        qreal valueOpacity = 0; // white
        qreal titleOpacity = 0; // white
        qreal badgeOpacity = 0; // the check badge: 1 shown

        friend bool operator==(const Look &, const Look &) = default;
    };

    // What the card shows of its kind now.
    struct Content
    {
        QString valueText; // ComplicationType's preview value text
        QString symbolName; // the live symbol; empty while the artwork shows
        std::optional<ComplicationInlineBitmapAsset> artwork; // playingNow with a display image only

        friend bool operator==(const Content &, const Content &) = default;
    };

    ComplicationCardPreview(ComplicationType type, const QString &pickerDisplayName, bool isSelected,
        std::function<void()> onSelect, NowPlayingProvider &nowPlaying, qreal cardHeight, qreal titleBlockHeight,
        QWidget *parent = nullptr);
    ~ComplicationCardPreview() override;

    ComplicationType type() const { return m_type; }
    QString pickerDisplayName() const { return m_pickerDisplayName; }
    bool isSelected() const { return m_selected; }
    // Fades to the selected or the unselected look; the same value changes nothing.
    void setSelected(bool selected);

    // The kind's accent (white for `none`) and how many lines its value may take.
    static QColor accentColor(ComplicationType type);
    static int valueLineLimit(ComplicationType type);
    // The look of a state; selected wins over hovered.
    static Look look(ComplicationType type, bool selected, bool hovered);
    // The look on screen now, fades in flight included.
    Look currentLook() const;
    bool isFading() const;

    const Content &content() const { return m_content; }
    // The value text and the title as laid out in the card's width (white; drawn at the look's opacity).
    kit::TextBlock valueBlock() const;
    kit::TextBlock titleBlock() const;

    // The room the shadow takes around the card in every state.
    static QMargins shadowMargins();
    void setShadowHost(QWidget *host);
    // Draws the shadow of the card whose top-leading corner is at `origin` in the painter's coordinates.
    void paintShadow(QPainter &painter, QPointF origin);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Content evaluate() const;
    void reevaluate();
    void repaintCard();
    void paintTile(QPainter &painter, const Look &look, const QColor &accent) const;
    void paintBadge(QPainter &painter, const Look &look, const QColor &accent) const;

    ComplicationType m_type;
    QString m_pickerDisplayName;
    bool m_selected;
    std::function<void()> m_onSelect;
    NowPlayingProvider &m_nowPlaying;
    qreal m_cardHeight;
    qreal m_titleBlockHeight;
    Content m_content;
    bool m_reevaluationQueued = false;
    kit::Subscription m_snapshotSubscription;
    QPointer<QWidget> m_shadowHost;
    QImage m_shadow;
    Look m_shadowLook;
    ToviraFade m_hover;
    ToviraFade m_selection;
};
