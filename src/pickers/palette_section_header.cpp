/*
 * Paints a section header in layers: the hover band, then the chevron, then whatever the subclass
 * draws as its title. The open and hovered states are asked of the subclass during each paint and
 * not stored here, so a change of either shows only once the widget is repainted.
 */
#include "pickers/palette_section_header.h"

#include "kit/graphics/symbols.h"
#include "pickers/background_palette_text_p.h"
#include "ui/tovira_colors.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal kChevronWidth = 12;
constexpr qreal kChevronPointSize = 9;

} // namespace

PaletteSectionHeader::PaletteSectionHeader(const QString &title, QWidget *parent)
    : ToviraPlainButtonStyle(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(title);
    ToviraColors::repaintOnAppearanceChange(this);
}

PaletteSectionHeader::~PaletteSectionHeader() = default;

QString PaletteSectionHeader::chevronSymbol() const
{
    // isExpanded() is pure virtual here, so this must not be called from this class's constructor.
    return isExpanded() ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right");
}

void PaletteSectionHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isShownHovered()) {
        QPainterPath band;
        band.addRoundedRect(QRectF(rect()), 8, 8);
        painter.fillPath(band, ToviraColors::primary(ToviraColors::appearanceOf(this), 0.03));
    }
    const qreal middle = height() / 2.0;
    kit::SymbolConfiguration chevron;
    chevron.pointSize = kChevronPointSize;
    chevron.weight = kit::FontWeight::semibold;
    chevron.color = BackgroundPaletteText::color(BackgroundPaletteText::Style::tertiary, this);
    // The 9 point symbol is centred in its 12 point column: x starts at 1.5, and in a header 20
    // high y starts at 10 - 4.5 = 5.5.
    kit::Symbols::draw(painter, chevronSymbol(),
        QRectF((kChevronWidth - kChevronPointSize) / 2, middle - kChevronPointSize / 2, kChevronPointSize,
            kChevronPointSize),
        chevron);
    drawTitle(painter);
}
