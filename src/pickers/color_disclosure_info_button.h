#pragma once

#include "pickers/color_disclosure_context.h"
#include "ui/tovira_plain_button_style.h"

#include <QPointer>
#include <QRectF>
#include <QSizeF>

// A small question-mark button beside a colour choice: a press opens a bubble with the explanation of
// its context, pointing down at the button from above (from below when there is no room above); a
// second press on the button, a press anywhere else or Escape closes it. The bubble is a popup window
// (override-redirect on X11) owned by the button. Its text wraps within the popover width (points),
// computed each time the bubble opens: the text's one-line width at 11 points, rounded up to a whole
// point and held to 140…220. The button reads and writes nothing but whether its bubble is open; its
// accessible name is the explanation. Main thread.
class ColorDisclosureInfoButton : public ToviraPlainButtonStyle
{
    Q_OBJECT

public:
    static constexpr qreal symbolPointSize = 11;
    static constexpr qreal padding = 2;
    static constexpr qreal textPointSize = 11;
    static constexpr qreal contentPadding = 10;
    static constexpr qreal minimumPopoverWidth = 140;
    static constexpr qreal maximumPopoverWidth = 220;
    static constexpr qreal arrowHeight = 8;
    static constexpr qreal arrowWidth = 18;
    static constexpr qreal bubbleCornerRadius = 10;

    explicit ColorDisclosureInfoButton(ColorDisclosureContext context, QWidget *parent = nullptr);
    ~ColorDisclosureInfoButton() override;

    ColorDisclosureContext context() const { return m_context; }
    // Whether the bubble is open.
    bool isPresented() const { return m_presented; }
    // The bubble's window while it is open; null otherwise.
    QWidget *popover() const { return m_popover; }

    // The width rule for a text `measuredWidth` points wide on one line.
    static qreal popoverWidth(qreal measuredWidth);
    // The width of the bubble's text column for a context.
    static qreal popoverWidth(ColorDisclosureContext context);

    // Where a bubble of `size` (points, arrow included) goes for a button at `anchor` on a screen whose
    // usable area is `available` (both global): above the anchor with the arrow on its bottom edge when
    // it fits there, else below with the arrow on its top edge; moved sideways to stay on the screen.
    // `arrowX` is the arrow tip's x in the bubble, kept off its rounded corners.
    struct Placement
    {
        QRectF frame;
        bool arrowOnBottom = true;
        qreal arrowX = 0;
    };
    static Placement placement(const QRectF &anchor, const QSizeF &size, const QRectF &available);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    class Popover;

    void open();
    void popoverDidHide();

    ColorDisclosureContext m_context;
    bool m_presented = false;
    QPointer<QWidget> m_popover;
};
