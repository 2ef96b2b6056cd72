/*
 * Measures and paints a hint card from three strings, with no child widgets and no stored text
 * layout. The size hints, heightForWidth(), messageLineCount() and paintEvent() build the title
 * line and the message afresh through the same local helpers, so the fonts measured are the fonts
 * drawn. The card's width gives the text width, that gives the wrapped message's height, and that
 * gives the card's height. The metrics in the header enter both the measuring and the painting, so
 * a new one has to be added to both.
 */
#include "editor/desktop_editor_hint_panel.h"

#include "kit/graphics/symbols.h"
#include "kit/text/attributed_string.h"
#include "kit/text/text_block.h"
#include "kit/text/text_line.h"
#include "ui/tovira_panel_surface.h"
#include "ui/tovira_shape.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

QColor white(qreal opacity)
{
    return QColor::fromRgbF(1, 1, 1, float(opacity));
}

kit::AttributedString text(const QString &string, const kit::Font &font, const QColor &color)
{
    kit::TextAttributes attributes;
    attributes.font = font;
    attributes.foregroundColor = color;
    return kit::AttributedString(string, attributes);
}

kit::TextLine titleLine(const QString &title)
{
    return kit::TextLine(text(title, kit::Font::systemFont(13, kit::FontWeight::semibold), white(0.92)));
}

kit::TextBlock messageBlock(const QString &message, qreal width)
{
    // textWidth() goes below zero on a card narrower than 68 (2 × 14 padding, 28 tile, 12 gap), so
    // the wrapping width is held at 1 or more.
    return kit::TextBlock(text(message, kit::Font::systemFont(12, kit::FontWeight::medium), white(0.7)),
        std::max<qreal>(width, 1));
}

} // namespace

DesktopEditorHintPanel::DesktopEditorHintPanel(
    const QString &icon, const QString &title, const QString &message, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_title(title)
    , m_message(message)
{
    setAttribute(Qt::WA_TranslucentBackground);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(title);
    setAccessibleDescription(message);
}

DesktopEditorHintPanel::~DesktopEditorHintPanel() = default;

qreal DesktopEditorHintPanel::textWidth(int width) const
{
    // A card 300 wide leaves 300 − 28 − 28 − 12 = 232 for the text.
    return width - 2 * horizontalPadding - iconTileSize - spacing;
}

int DesktopEditorHintPanel::messageLineCount() const
{
    return messageBlock(m_message, textWidth(width())).lineCount();
}

int DesktopEditorHintPanel::heightForWidth(int width) const
{
    const kit::TextLine title = titleLine(m_title);
    const qreal textHeight = title.ascent() + title.descent() + textSpacing
        + messageBlock(m_message, textWidth(width)).size().height();
    // The 28 high tile sets the floor: with less text than that the card is 2 × 12 + 28 = 52 high.
    // Rounding up keeps a fraction of the last line from being cut off.
    return int(std::ceil(2 * verticalPadding + std::max(iconTileSize, textHeight)));
}

QSize DesktopEditorHintPanel::sizeHint() const
{
    // Wide enough for the message on one line where the panel allows it.
    const qreal messageWidth
        = kit::TextLine(text(m_message, kit::Font::systemFont(12, kit::FontWeight::medium), Qt::white))
              .advanceWidth();
    // Rounded up so that textWidth() of the result is not less than the longer of the two texts.
    const int width = int(std::ceil(2 * horizontalPadding + iconTileSize + spacing
        + std::max(titleLine(m_title).advanceWidth(), messageWidth)));
    return QSize(width, heightForWidth(width));
}

QSize DesktopEditorHintPanel::minimumSizeHint() const
{
    // Leaves 120 for the text, 188 in all; the height is then that of the message wrapped to 120.
    const int width = int(std::ceil(2 * horizontalPadding + iconTileSize + spacing + 120));
    return QSize(width, heightForWidth(width));
}

void DesktopEditorHintPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half the outline, 0.3 on each side, which leaves a stroke centred on the card's
    // edge room inside the widget.
    const QRectF card
        = QRectF(rect()).adjusted(outlineWidth / 2, outlineWidth / 2, -outlineWidth / 2, -outlineWidth / 2);
    // No backdrop blur on X11: the ultra-thin material is the design system's translucent dark fill.
    ToviraShape::fillAndRim(painter, ToviraShape::roundedRect(card, cornerRadius),
        ToviraPanelSurface::materialFill(kit::Appearance::Name::dark, false), white(0.1), outlineWidth);

    const QRectF tile(horizontalPadding, verticalPadding, iconTileSize, iconTileSize);
    painter.fillPath(ToviraShape::roundedRect(tile, iconTileRadius), white(0.1));
    kit::SymbolConfiguration symbol;
    symbol.pointSize = iconPointSize;
    symbol.weight = kit::FontWeight::semibold;
    symbol.color = white(0.86);
    // The symbol's square is centred on the tile: the tile's centre is (28, 26), so the 14 wide
    // square starts at (21, 19).
    kit::Symbols::draw(painter, m_icon,
        QRectF(tile.center() - QPointF(iconPointSize / 2, iconPointSize / 2),
            QSizeF(iconPointSize, iconPointSize)),
        symbol);

    const qreal x = tile.right() + spacing;
    const kit::TextLine title = titleLine(m_title);
    // The title is placed by its baseline, hence the added ascent. The message starts below
    // ascent, descent and gap, the same sum heightForWidth() counts.
    title.draw(painter, QPointF(x, verticalPadding + title.ascent()));
    messageBlock(m_message, textWidth(width()))
        .draw(painter, QPointF(x, verticalPadding + title.ascent() + title.descent() + textSpacing));
}
