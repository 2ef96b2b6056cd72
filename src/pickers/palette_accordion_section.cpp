/*
 * Lays out a header above content that is uncovered by one fraction, m_reveal, running between 0
 * and 1. setOpen() sends the fraction towards its new end, and the callback given to m_reveal
 * places the widgets again and reports a changed size. heightForWidth() scales the added height by
 * the same fraction that layoutContent() uses for offset and opacity, so the section's size and
 * its content move together.
 */
#include "pickers/palette_accordion_section.h"

#include "kit/graphics/timing_function.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSectionSpacing = 8;

} // namespace

PaletteAccordionSection::PaletteAccordionSection(
    QWidget *header, QWidget *content, qreal headerInset, double duration, QWidget *parent)
    : QWidget(parent)
    , m_header(header)
    , m_clip(new QWidget(this))
    , m_content(content)
    , m_headerInset(int(headerInset))
    , m_duration(duration)
    , m_reveal(
          [this] {
              layoutContent();
              updateGeometry();
          },
          0)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_header->setParent(this);
    m_clip->setAttribute(Qt::WA_TranslucentBackground);
    m_content->setParent(m_clip);
    // The content is a child of m_clip, not of the section, so the filter is what lets the section
    // follow the content's layout requests with a new height.
    m_content->installEventFilter(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_clip->hide();
}

PaletteAccordionSection::~PaletteAccordionSection() = default;

void PaletteAccordionSection::setOpen(bool open, bool animated)
{
    if (open == m_open && !animated)
        return;
    m_open = open;
    // The clip has to be visible before the content can slide in. On closing it stays shown until
    // layoutContent() finds the fraction at 0.
    if (open)
        m_clip->show();
    m_reveal.animateTo(open ? 1.0 : 0.0, animated ? m_duration : 0.0,
        kit::TimingFunction(kit::TimingFunction::Name::easeInEaseOut));
    m_header->update();
    layoutContent();
    updateGeometry();
}

int PaletteAccordionSection::contentHeight(int width) const
{
    const int height = m_content->hasHeightForWidth() ? m_content->heightForWidth(width) : -1;
    return height >= 0 ? height : m_content->sizeHint().height();
}

int PaletteAccordionSection::headerWidth() const
{
    return std::max(m_header->minimumWidth(), m_header->minimumSizeHint().width()) + 2 * m_headerInset;
}

bool PaletteAccordionSection::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_content && event->type() == QEvent::LayoutRequest) {
        layoutContent();
        updateGeometry();
    }
    return QWidget::eventFilter(watched, event);
}

int PaletteAccordionSection::heightForWidth(int width) const
{
    const qreal reveal = m_reveal.value();
    const int header = m_header->height();
    if (reveal <= 0)
        return header;
    // Rounded up so that a fraction of a pixel still gets a whole row. Content 100 high at half
    // reveal adds (8 + 100) * 0.5 = 54 to the header's height.
    return header + int(std::ceil((kSectionSpacing + contentHeight(width)) * reveal));
}

QSize PaletteAccordionSection::sizeHint() const
{
    const int width = std::max(headerWidth(), m_content->sizeHint().width());
    return QSize(width, heightForWidth(width));
}

QSize PaletteAccordionSection::minimumSizeHint() const
{
    const int width = headerWidth();
    return QSize(width, heightForWidth(width));
}

void PaletteAccordionSection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

void PaletteAccordionSection::layoutContent()
{
    m_header->setGeometry(m_headerInset, 0, std::max(0, width() - 2 * m_headerInset), m_header->height());
    const qreal reveal = m_reveal.value();
    // When opening starts, the fraction can still be 0 while m_open is already true. Testing the
    // fraction alone would hide the clip that setOpen() has just shown.
    if (reveal <= 0 && !m_open) {
        m_clip->hide();
        return;
    }
    const int full = contentHeight(width());
    const int top = m_header->height() + kSectionSpacing;
    m_clip->setGeometry(0, top, width(), std::max(0, height() - top));
    // Moves in from the top edge and fades in as it is revealed.
    m_content->setGeometry(0, int(std::lround(-(1 - reveal) * full)), width(), full);
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(m_clip->graphicsEffect());
    if (reveal < 1) {
        if (!effect) {
            effect = new QGraphicsOpacityEffect(m_clip);
            m_clip->setGraphicsEffect(effect);
        }
        effect->setOpacity(reveal);
    } else if (effect) {
        // Setting null makes the clip delete its effect, so fully revealed content is painted
        // without one; the next partial reveal creates another.
        m_clip->setGraphicsEffect(nullptr);
    }
}
