/*
 * Lays swatch buttons out in one row inside a scroll area and glides a chosen one to the middle,
 * on request or a delay after each show. Positions are reckoned in tiles, the widgets less their
 * shadow margins, so shadows reach into the gaps and paddings. contentWidth() feeds the size hint,
 * the content widget's size and the scroll limit, which must agree. The animated value m_scroll
 * moves the hidden scroll bar through its callback.
 */
#include "pickers/swatch_strip.h"

#include "kit/main_queue.h"
#include "pickers/swatch_button.h"

#include <QPointer>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kVerticalPadding = 2;

qreal leadingPadding(bool compact)
{
    return compact ? 26 : 20;
}

qreal trailingPadding(bool compact)
{
    return compact ? 18 : 20;
}

qreal spacing(bool compact)
{
    return compact ? 6 : 8;
}

// A button's tile: the widget without the room it leaves for the shadow.
QSizeF tileSize(const SwatchButton *button)
{
    const QSize size = button->sizeHint();
    return QSizeF(
        size.width() - 2 * SwatchButton::shadowMargin, size.height() - 2 * SwatchButton::shadowMargin);
}

} // namespace

SwatchStrip::SwatchStrip(const QList<SwatchButton *> &buttons, bool compact, qreal height, QWidget *parent)
    : QScrollArea(parent)
    , m_compact(compact)
    , m_height(height)
    , m_buttons(buttons)
    , m_scroll([this] { horizontalScrollBar()->setValue(int(std::lround(m_scroll.value()))); }, 0)
{
    setFrameShape(QFrame::NoFrame);
    // Picked with the pointer, as its swatches are: focus would scroll the panel around it.
    setFocusPolicy(Qt::NoFocus);
    // Hiding the bars leaves their range and value working, and the horizontal one still holds the
    // scroll offset.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // layoutButtons() sizes the content; a resizable one would be fitted to the viewport instead.
    setWidgetResizable(false);
    setAttribute(Qt::WA_TranslucentBackground);
    viewport()->setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *content = new QWidget;
    content->setAttribute(Qt::WA_TranslucentBackground);
    content->setAutoFillBackground(false);
    // Reparenting ties the buttons' lifetime to the content widget, which the scroll area deletes
    // with itself.
    for (SwatchButton *button : m_buttons)
        button->setParent(content);
    setWidget(content);
    // setWidget() turns the content's background on: the strip lies on the panel's material.
    content->setAutoFillBackground(false);
    // Must follow setWidget(), since it resizes widget().
    layoutButtons();
}

SwatchStrip::~SwatchStrip() = default;

// Three compact tiles 40 wide give 26 + 18 + 120 + 2 * 6 = 176.
qreal SwatchStrip::contentWidth() const
{
    qreal width = leadingPadding(m_compact) + trailingPadding(m_compact);
    for (const SwatchButton *button : m_buttons)
        width += tileSize(button).width();
    // One gap fewer than tiles; the lower bound keeps an empty strip from subtracting a gap.
    width += spacing(m_compact) * std::max<qsizetype>(0, m_buttons.size() - 1);
    return width;
}

QSize SwatchStrip::sizeHint() const
{
    return QSize(int(std::ceil(contentWidth())), int(m_height));
}

QSize SwatchStrip::minimumSizeHint() const
{
    // Width 0 lets a layout make the strip narrower than its row, which then scrolls.
    return QSize(0, int(m_height));
}

void SwatchStrip::layoutButtons()
{
    // Cut to whole points as in sizeHint(), so tiles are centred in the height really asked for.
    const qreal height = int(m_height);
    qreal x = leadingPadding(m_compact);
    for (SwatchButton *button : m_buttons) {
        const QSize size = button->sizeHint();
        const QSizeF tile = tileSize(button);
        // Centred across the strip between its paddings.
        const qreal tileTop = kVerticalPadding + (height - 2 * kVerticalPadding - tile.height()) / 2;
        // The widget starts one shadow margin before its tile. With height 44 and a tile 30 tall,
        // tileTop is 2 + (40 - 30) / 2 = 7. Rounding happens only here, while x stays fractional,
        // so errors do not add up along the row.
        button->setGeometry(int(std::lround(x - SwatchButton::shadowMargin)),
            int(std::lround(tileTop - SwatchButton::shadowMargin)), size.width(), size.height());
        x += tile.width() + spacing(m_compact);
    }
    widget()->resize(int(std::ceil(contentWidth())), int(height));
}

int SwatchStrip::scrollOffset() const
{
    return horizontalScrollBar()->value();
}

std::optional<int> SwatchStrip::centringOffset(const SwatchButton *button) const
{
    // The cast only serves the comparison with the list's non-const pointers.
    if (!button || !m_buttons.contains(const_cast<SwatchButton *>(button)))
        return std::nullopt;
    // QRect::center() names a pixel; the half moves to that pixel's middle.
    const qreal centre = button->geometry().center().x() + 0.5;
    // Never below 0, as std::clamp needs an upper bound no lower than its lower one. Content 350
    // in a viewport of 200 gives 150, so a centre at 300.5 asks for 201 and gets 150.
    const int maximum = std::max(0, int(std::ceil(contentWidth())) - viewport()->width());
    return std::clamp(int(std::lround(centre - viewport()->width() / 2.0)), 0, maximum);
}

void SwatchStrip::scrollToCentre(const SwatchButton *button, double duration)
{
    const std::optional<int> offset = centringOffset(button);
    if (!offset)
        return;
    // The bar may have moved since the last animation, for example when its range shrank, so start
    // from where it stands.
    m_scroll.setValue(scrollOffset());
    m_scroll.animateTo(*offset, duration, kit::TimingFunction(kit::TimingFunction::Name::easeInEaseOut));
}

// Only stores the request; the scrolling begins with the next showEvent().
void SwatchStrip::centreSelectionWhenShown(
    std::function<const SwatchButton *()> selected, double delay, double duration)
{
    m_selected = std::move(selected);
    m_selectionDelay = delay;
    m_selectionDuration = duration;
}

void SwatchStrip::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    // Each appearance (a section opening again) centres the selection afresh.
    if (!m_selected || !m_selected())
        return;
    // Becomes null if the strip is destroyed during the delay, and the callback then does nothing.
    QPointer<SwatchStrip> self(this);
    kit::MainQueue::asyncAfter(m_selectionDelay, [self] {
        // The selection of the moment it runs, not of the moment it was asked for.
        if (self)
            self->scrollToCentre(self->m_selected(), self->m_selectionDuration);
    });
}

void SwatchStrip::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    layoutButtons();
}
