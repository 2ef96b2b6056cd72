/*
 * Draws a capsule with a symbol and the word "Reset" beside it, on top of the click and hover
 * behaviour of ToviraPanelButton. sizeHint() and paintEvent() use the same insets and the same
 * resetText(), so the content fits the size fixed at construction.
 */
#include "ui/tovira_panel_reset_button.h"

#include "kit/graphics/symbols.h"
#include "kit/localization.h"
#include "kit/text/text_line.h"
#include "ui/tovira_shape.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kSymbolSize = 9;
constexpr qreal kGap = 4;
constexpr qreal kHorizontalInset = 10;
constexpr qreal kVerticalInset = 5;

kit::TextLine resetText(const QColor &color)
{
    kit::TextAttributes attributes;
    attributes.font = kit::Font::systemFont(11, kit::FontWeight::medium);
    attributes.foregroundColor = color;
    return kit::TextLine(kit::AttributedString(kit::tr("Reset"), attributes));
}

} // namespace

ToviraPanelResetButton::ToviraPanelResetButton(std::function<void()> action, QWidget *parent)
    : ToviraPanelButton(std::move(action), parent)
{
    // The word is painted, not set as the button's text, so the accessible name has to be given
    // separately.
    setAccessibleName(kit::tr("Reset"));
    setFixedSize(sizeHint());
}

QSize ToviraPanelResetButton::sizeHint() const
{
    // The colour does not matter for measuring. Text 30.4 wide and 13.2 high gives 10 + 9 + 4 +
    // 30.4 + 10 = 63.4 by 5 + 13.2 + 5 = 23.2, rounded up to 64 by 24.
    const kit::TextLine text = resetText(Qt::white);
    const qreal width = kHorizontalInset + kSymbolSize + kGap + text.advanceWidth() + kHorizontalInset;
    const qreal height = kVerticalInset + std::max(kSymbolSize, text.ascent() + text.descent()) + kVerticalInset;
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

void ToviraPanelResetButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const qreal inset = rimWidth / 2;
    drawBackground(painter, ToviraShape::capsule(QRectF(rect()).adjusted(inset, inset, -inset, -inset)));

    const QColor glyph = glyphColor(0.62);
    kit::SymbolConfiguration symbol;
    symbol.pointSize = kSymbolSize;
    symbol.weight = kit::FontWeight::bold;
    symbol.color = glyph;
    kit::Symbols::draw(painter, QStringLiteral("arrow.counterclockwise"),
        QRectF(kHorizontalInset, (height() - kSymbolSize) / 2, kSymbolSize, kSymbolSize), symbol);
    const kit::TextLine text = resetText(glyph);
    const qreal lineHeight = text.ascent() + text.descent();
    text.draw(painter, QPointF(kHorizontalInset + kSymbolSize + kGap, (height() - lineHeight) / 2 + text.ascent()));
}
