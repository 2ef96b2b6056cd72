/*
 * Draws a centred label, a title followed by a symbol or spinner, on a rounded plate. Its geometry
 * is worked out on demand from the width, the title and the busy flag. indicatorRect is the common
 * anchor: painting places the title and symbol from it, and placeSpinner moves the child spinner
 * to it. Hovering drives a fade whose current value strokeOpacity reads at paint time.
 */
#include "mainwindow/status_action_button.h"

#include "kit/graphics/symbols.h"
#include "kit/text/attributed_string.h"
#include "kit/text/text_line.h"
#include "mainwindow/small_spinner.h"
#include "ui/tovira_colors.h"
#include "ui/tovira_shape.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal strokeAtHover = 0.14;
constexpr qreal fillOpacity = 0.08;

kit::AttributedString titleString(const QString &title, qreal scale, const QColor &color)
{
    return kit::AttributedString(title,
        { kit::Font::monospacedSystemFont(
              StatusActionButton::titlePointSize * scale, kit::FontWeight::medium),
            color });
}

} // namespace

StatusActionButton::StatusActionButton(
    const QString &title, const QString &symbol, bool stretches, QWidget *parent)
    : ToviraPlainButtonStyle(parent)
    , m_symbol(symbol)
    , m_stretches(stretches)
    , m_hover(this, 0.0)
{
    setText(title);
    setAccessibleName(title);
    setSizePolicy(stretches ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The spinner is a child, so the button owns it. It is made once and hidden, and its timer
    // does not run until setBusy shows it.
    m_spinner = new SmallSpinner(this);
    m_spinner->hide();
    connect(this, &ToviraPlainButtonStyle::hoveredChanged, this,
        [this](bool hovered) { m_hover.animateTo(hovered ? 1.0 : 0.0, hoverAnimation); });
    ToviraColors::repaintOnAppearanceChange(this);
}

StatusActionButton::~StatusActionButton() = default;

void StatusActionButton::setTitle(const QString &title)
{
    if (title == text())
        return;
    setText(title);
    setAccessibleName(title);
    // The size hint depends on the title, so the layout has to ask for it again.
    updateGeometry();
    update();
}

void StatusActionButton::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    // The flag must change before placeSpinner, because indicatorRect sizes the indicator by it.
    // Placing comes before showing, so the spinner does not appear at an old position.
    m_busy = busy;
    placeSpinner();
    m_spinner->setVisible(busy);
    update();
}

qreal StatusActionButton::strokeOpacity() const
{
    return strokeAtHover * m_hover.value();
}

qreal StatusActionButton::titleWidth() const
{
    return kit::TextLine(titleString(text(), 1.0, Qt::black)).advanceWidth();
}

qreal StatusActionButton::indicatorWidth() const
{
    // The symbol and the spinner may differ in width, so a change of the busy flag can shift the
    // centred label.
    return m_busy ? SmallSpinner::side : kit::Symbols::size(m_symbol, symbolPointSize).width();
}

qreal StatusActionButton::titleScale() const
{
    const qreal room = width() - 2 * horizontalPadding - labelSpacing - indicatorWidth();
    const qreal natural = titleWidth();
    // An empty title has no width and returns here, which also keeps the division below from
    // dividing by zero.
    if (!m_stretches || natural <= 0 || room >= natural)
        return 1.0;
    // In a width of 120 with the spinner, room is 120 - 20 - 4 - 12 = 84. A title 100 wide scales
    // to 0.84; one 120 wide would need 0.7, is held at 0.8 and gets truncated when painted.
    return std::max(minimumTitleScale, room / natural);
}

QSize StatusActionButton::sizeHint() const
{
    const kit::TextLine line(titleString(text(), 1.0, Qt::black));
    const qreal labelHeight
        = std::max({ line.ascent() + line.descent(), SmallSpinner::side, symbolPointSize });
    // Takes the wider of spinner and symbol, so the hint is the same busy or not and setBusy needs
    // no new layout.
    const qreal width = 2 * horizontalPadding + std::ceil(line.advanceWidth()) + labelSpacing
        + std::max(SmallSpinner::side, kit::Symbols::size(m_symbol, symbolPointSize).width());
    return QSize(int(std::ceil(width)), int(std::ceil(labelHeight + 2 * verticalPadding)));
}

QSize StatusActionButton::minimumSizeHint() const
{
    if (!m_stretches)
        return sizeHint();
    const QSize natural = sizeHint();
    // The smallest width still holds the title at its minimum scale: a title 100 wide gives 20 +
    // 80 + 4 + 12 = 116 with the spinner.
    const qreal shrunk = 2 * horizontalPadding + std::ceil(titleWidth() * minimumTitleScale) + labelSpacing
        + SmallSpinner::side;
    return QSize(int(std::ceil(shrunk)), natural.height());
}

QRectF StatusActionButton::indicatorRect() const
{
    const qreal scale = titleScale();
    const qreal room = width() - 2 * horizontalPadding - labelSpacing - indicatorWidth();
    // The title counts for no more than the room there is, and a negative room counts as 0, as
    // when the button is narrower than its padding.
    const qreal title = std::min(titleWidth() * scale, std::max<qreal>(0, room));
    const qreal label = title + labelSpacing + indicatorWidth();
    const qreal left = (width() - label) / 2;
    const qreal side = indicatorWidth();
    const qreal height = m_busy ? SmallSpinner::side : kit::Symbols::size(m_symbol, symbolPointSize).height();
    // For a width of 120, a title of 60 and the spinner, the label is 76 wide and starts at 22, so
    // the indicator starts at 22 + 60 + 4 = 86. The local height hides the method, hence
    // this->height().
    return QRectF(left + title + labelSpacing, (this->height() - height) / 2, side, height);
}

void StatusActionButton::placeSpinner()
{
    const QRectF rect = indicatorRect();
    m_spinner->move(int(std::round(rect.left())), int(std::round(rect.top())));
}

void StatusActionButton::resizeEvent(QResizeEvent *event)
{
    ToviraPlainButtonStyle::resizeEvent(event);
    placeSpinner();
}

void StatusActionButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const kit::Appearance::Name appearance = ToviraColors::appearanceOf(this);
    // The half-point inset keeps the 1 pt stroke, centred on the path, inside the widget.
    const QPainterPath shape
        = ToviraShape::roundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius);
    ToviraShape::fillAndRim(painter, shape, ToviraColors::primary(appearance, fillOpacity),
        ToviraColors::primary(appearance, strokeOpacity()), 1.0);

    const QColor labelColor = ToviraColors::secondary(appearance);
    const qreal scale = titleScale();
    const qreal room = width() - 2 * horizontalPadding - labelSpacing - indicatorWidth();
    const kit::AttributedString title = titleString(text(), scale, labelColor);
    // The small tolerance absorbs rounding: a title scaled by room / natural should fill the room
    // exactly, and a tiny excess must not truncate it.
    const kit::TextLine line = titleWidth() * scale <= room + 0.01
        ? kit::TextLine(title)
        : kit::TextLine(title, std::max<qreal>(0, room), kit::TruncationMode::tail);
    const QRectF indicator = indicatorRect();
    // Set back from the indicator by the width of the line really drawn, so the gap stays right
    // when the title is scaled or truncated.
    const qreal titleLeft = indicator.left() - labelSpacing - line.advanceWidth();
    // Centres ascent plus descent: at height 24 with ascent 11 and descent 3 the baseline is 16,
    // and the text spans 5 to 19.
    const qreal baseline = height() / 2.0 + (line.ascent() - line.descent()) / 2;
    line.draw(painter, QPointF(titleLeft, baseline));

    if (m_busy) {
        // The spinner paints itself and only takes its colour from here, so it follows the
        // appearance. setColor ignores an equal colour, so this does not set off endless repaints.
        m_spinner->setColor(labelColor);
        return;
    }
    kit::SymbolConfiguration symbol;
    symbol.pointSize = symbolPointSize;
    symbol.weight = kit::FontWeight::bold;
    symbol.color = labelColor;
    kit::Symbols::draw(painter, m_symbol, indicator, symbol);
}
