#include "pickers/background_swatch_strip.h"

#include "kit/main_queue.h"
#include "pickers/background_swatch_button.h"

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

} // namespace

BackgroundSwatchStrip::BackgroundSwatchStrip(BackgroundPaletteSwatches &picker,
    const QList<BackgroundPreset> &presets, bool showsCaptions, QWidget *parent)
    : QScrollArea(parent)
    , m_picker(picker)
    , m_compact(picker.isCompact())
    , m_showsCaptions(showsCaptions)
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
    for (const BackgroundPreset preset : presets) {
        auto *button = new BackgroundSwatchButton(picker, preset, showsCaptions, content);
        if (!m_compact)
            button->setToolTip(BackgroundPaletteSwatches::swatchName(preset));
        m_buttons.append(button);
    }
    setWidget(content);
    // setWidget() turns the content's background on: the strip lies on the panel's material.
    content->setAutoFillBackground(false);
    layoutButtons();
}

BackgroundSwatchStrip::~BackgroundSwatchStrip() = default;

BackgroundSwatchButton *BackgroundSwatchStrip::button(BackgroundPreset preset) const
{
    for (BackgroundSwatchButton *button : m_buttons) {
        if (button->preset() == preset)
            return button;
    }
    return nullptr;
}

qreal BackgroundSwatchStrip::contentWidth() const
{
    qreal width = leadingPadding(m_compact) + trailingPadding(m_compact);
    for (const BackgroundSwatchButton *button : m_buttons)
        width += button->sizeHint().width() - 2 * BackgroundSwatchButton::shadowMargin;
    width += spacing(m_compact) * std::max<qsizetype>(0, m_buttons.size() - 1);
    return width;
}

QSize BackgroundSwatchStrip::sizeHint() const
{
    const qreal height = m_showsCaptions ? BackgroundPaletteSwatches::captionedStripHeight
                                         : BackgroundPaletteSwatches::stripHeight;
    return QSize(int(std::ceil(contentWidth())), int(height));
}

QSize BackgroundSwatchStrip::minimumSizeHint() const
{
    return QSize(0, sizeHint().height());
}

void BackgroundSwatchStrip::layoutButtons()
{
    const qreal height = sizeHint().height();
    qreal x = leadingPadding(m_compact);
    for (BackgroundSwatchButton *button : m_buttons) {
        const QSize size = button->sizeHint();
        const qreal tileWidth = size.width() - 2 * BackgroundSwatchButton::shadowMargin;
        const qreal tileHeight = size.height() - 2 * BackgroundSwatchButton::shadowMargin;
        // Centred across the strip between its paddings.
        const qreal tileTop = kVerticalPadding + (height - 2 * kVerticalPadding - tileHeight) / 2;
        button->setGeometry(int(std::lround(x - BackgroundSwatchButton::shadowMargin)),
            int(std::lround(tileTop - BackgroundSwatchButton::shadowMargin)), size.width(), size.height());
        x += tileWidth + spacing(m_compact);
    }
    widget()->resize(int(std::ceil(contentWidth())), int(height));
}

int BackgroundSwatchStrip::scrollOffset() const
{
    return horizontalScrollBar()->value();
}

std::optional<int> BackgroundSwatchStrip::centringOffset(BackgroundPreset preset) const
{
    const BackgroundSwatchButton *target = button(preset);
    if (!target)
        return std::nullopt;
    const qreal centre = target->geometry().center().x() + 0.5;
    const int maximum = std::max(0, int(std::ceil(contentWidth())) - viewport()->width());
    return std::clamp(int(std::lround(centre - viewport()->width() / 2.0)), 0, maximum);
}

void BackgroundSwatchStrip::scrollToCentre(BackgroundPreset preset)
{
    const std::optional<int> offset = centringOffset(preset);
    if (!offset)
        return;
    m_scroll.setValue(scrollOffset());
    m_scroll.animateTo(*offset, BackgroundPaletteSwatches::scrollDuration,
        kit::TimingFunction(kit::TimingFunction::Name::easeInEaseOut));
}

void BackgroundSwatchStrip::selectionDidChange(BackgroundPreset preset)
{
    if (!m_compact && isVisible() && contains(preset))
        scrollToCentre(preset);
}

void BackgroundSwatchStrip::pickerDidChange()
{
    for (BackgroundSwatchButton *button : m_buttons)
        button->pickerDidChange();
}

void BackgroundSwatchStrip::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    // Each appearance (a section opening again) centres the selection afresh.
    if (m_compact)
        return;
    if (!contains(m_picker.selection()))
        return;
    QPointer<BackgroundSwatchStrip> self(this);
    kit::MainQueue::asyncAfter(BackgroundPaletteSwatches::scrollDelay, [self] {
        if (self)
            self->scrollToCentre(self->m_picker.selection());
    });
}

void BackgroundSwatchStrip::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    layoutButtons();
}
