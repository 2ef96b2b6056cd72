#include "pickers/content_color_swatch_row.h"

#include "pickers/content_color_swatch_button.h"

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

} // namespace

ContentColorSwatchRow::ContentColorSwatchRow(
    const QList<ContentColorSwatchButton *> &buttons, bool compact, QWidget *parent)
    : QScrollArea(parent)
    , m_compact(compact)
    , m_buttons(buttons)
    , m_scroll([this] { horizontalScrollBar()->setValue(int(std::lround(m_scroll.value()))); }, 0)
{
    setFrameShape(QFrame::NoFrame);
    // Picked with the pointer, as its swatches are: focus would scroll the panel around it.
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    setAttribute(Qt::WA_TranslucentBackground);
    viewport()->setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *content = new QWidget;
    content->setAttribute(Qt::WA_TranslucentBackground);
    content->setAutoFillBackground(false);
    for (ContentColorSwatchButton *button : m_buttons)
        button->setParent(content);
    setWidget(content);
    // setWidget() turns the content's background on: the row lies on the panel's material.
    content->setAutoFillBackground(false);
    layoutButtons();
}

ContentColorSwatchRow::~ContentColorSwatchRow() = default;

qreal ContentColorSwatchRow::contentWidth() const
{
    const qreal ring = ContentColorSwatchButton::ringSize;
    return leadingPadding(m_compact) + trailingPadding(m_compact) + ring * m_buttons.size()
        + spacing(m_compact) * std::max<qsizetype>(0, m_buttons.size() - 1);
}

QSize ContentColorSwatchRow::sizeHint() const
{
    return QSize(int(std::ceil(contentWidth())), int(height));
}

QSize ContentColorSwatchRow::minimumSizeHint() const
{
    return QSize(0, int(height));
}

void ContentColorSwatchRow::layoutButtons()
{
    const qreal margin = ContentColorSwatchButton::shadowMargin;
    const qreal ring = ContentColorSwatchButton::ringSize;
    // Centred across the row between its paddings.
    const qreal top = kVerticalPadding + (height - 2 * kVerticalPadding - ring) / 2;
    qreal x = leadingPadding(m_compact);
    for (ContentColorSwatchButton *button : m_buttons) {
        const QSize size = button->sizeHint();
        button->setGeometry(
            int(std::lround(x - margin)), int(std::lround(top - margin)), size.width(), size.height());
        x += ring + spacing(m_compact);
    }
    widget()->resize(int(std::ceil(contentWidth())), int(height));
}

int ContentColorSwatchRow::scrollOffset() const
{
    return horizontalScrollBar()->value();
}

std::optional<int> ContentColorSwatchRow::centringOffset(const ContentColorSwatchButton *button) const
{
    if (!button || !m_buttons.contains(const_cast<ContentColorSwatchButton *>(button)))
        return std::nullopt;
    const qreal centre = button->geometry().center().x() + 0.5;
    const int maximum = std::max(0, int(std::ceil(contentWidth())) - viewport()->width());
    return std::clamp(int(std::lround(centre - viewport()->width() / 2.0)), 0, maximum);
}

void ContentColorSwatchRow::scrollToCentre(const ContentColorSwatchButton *button, double duration)
{
    const std::optional<int> offset = centringOffset(button);
    if (!offset)
        return;
    m_scroll.setValue(scrollOffset());
    m_scroll.animateTo(*offset, duration, kit::TimingFunction(kit::TimingFunction::Name::easeInEaseOut));
}

void ContentColorSwatchRow::inputsDidChange()
{
    for (ContentColorSwatchButton *button : m_buttons)
        button->inputsDidChange();
}

void ContentColorSwatchRow::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    layoutButtons();
}
