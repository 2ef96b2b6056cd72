#pragma once

#include "ui/tovira_fade.h"
#include "ui/tovira_plain_button_style.h"

#include <QColor>
#include <QRectF>

// The look and feel the pickers' swatches share: a 22 pt face under a 28 pt ring (the accent at 2 pt while
// selected, else the primary colour at 1 pt, opacity 0.35 hovered and 0.15 not) and a shadow while hovered
// (primary at 0.2, radius 3, 1 pt down); hover eases over 0.15 s. The widget leaves `shadowMargin` around
// the tile (the ring at its top-left, and whatever a subclass adds below) for the shadow; only the tile
// takes clicks. A subclass says what it pictures and when it is selected or hovered, and calls
// followState() when that may have changed. Main thread.
class SwatchButton : public ToviraPlainButtonStyle
{
    Q_OBJECT

public:
    static constexpr qreal faceSize = 22;
    static constexpr qreal ringSize = 28;
    static constexpr qreal shadowMargin = 3;
    static constexpr double hoverDuration = 0.15;

    ~SwatchButton() override;

    virtual bool isSelected() const = 0;
    virtual bool isShownHovered() const = 0;
    // The hover reaction now, 0…1 (eased).
    qreal hoverProgress() const { return m_hover.value(); }
    // The ring's colour and line width now.
    QColor ringColor() const;
    qreal ringWidth() const;

    // The tile (the ring and anything below it) and the ring inside the widget.
    QRectF tileRect() const;
    QRectF ringRect() const;

    // The ring alone; a subclass with more in its tile says so.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    explicit SwatchButton(QWidget *parent = nullptr);

    // Takes the selected state as it is now without telling assistive technologies (from a constructor).
    void takeSelectionState() { m_wasSelected = isSelected(); }
    // Eases towards the hovered state now and tells assistive technologies when the selection changed.
    // Repainting for anything else is the caller's business.
    void followState();

    static void fillDisc(QPainter &painter, const QRectF &rect, const QBrush &brush);
    // The face of a custom colour not chosen yet: a faint disc with a "plus".
    static void drawPlaceholder(QPainter &painter, const QRectF &rect, const QWidget *appearanceSource);

    bool hitButton(const QPoint &pos) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Draws the face into `face`, the inner disc of the ring.
    virtual void drawFace(QPainter &painter, const QRectF &face) const = 0;
    // Draws what the tile shows besides the ring, after it.
    virtual void drawExtras(QPainter &, const QRectF & /*ring*/) const { }

    bool m_wasSelected = false;
    ToviraFade m_hover;
};
