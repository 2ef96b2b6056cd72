#pragma once

#include "kit/text/font.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace kit {

// How the parts of a symbol are coloured: all in the one colour, or hierarchical, where the parts the table
// marks as secondary (a battery's shell around its charge) are drawn at half the colour's opacity.
enum class SymbolRenderingMode {
    monochrome,
    hierarchical,
};

// How a symbol is drawn.
struct SymbolConfiguration
{
    qreal pointSize = 13.0; // the side of the symbol's square box, in points
    qreal weight = FontWeight::regular; // the stroke weight on the font weight scale (-1…1)
    QColor color = Qt::black; // with its alpha, the symbol is blended as one piece
    SymbolRenderingMode renderingMode = SymbolRenderingMode::monochrome;
};

// The program's system-symbol names ("play.fill", …) and their drawing. Each name maps to a bundled open
// icon (resources/Symbols, Lucide, ISC licence): a 24-unit square SVG drawn through QtSvg, its strokes
// thickened by the weight and, for the ".fill" names whose icon is one shape, its outline filled. This
// table is the one place a name is known; an unknown name draws nothing and is logged once. Thread-safe
// (the SVG text is read once and cached).
class Symbols
{
public:
    Symbols() = delete;

    // Whether `name` is in the table.
    static bool contains(const QString &name);

    // The symbol's box at `pointSize`: a square of that side; empty for an unknown name.
    static QSizeF size(const QString &name, qreal pointSize);

    // Draws `name` fitted into `rect` (painter units, taken as points; aspect kept, centred). The stroke is
    // as thick as the point size and weight make it, whatever the rect. Answers whether anything was drawn:
    // false for an unknown name, a missing or unreadable icon, or an empty or non-finite rect.
    static bool draw(
        QPainter &painter, const QString &name, const QRectF &rect, const SymbolConfiguration &configuration);

    // Drops the parsed icons the calling thread keeps for drawing again; the next draw parses anew.
    static void clearDrawingCache();
};

} // namespace kit
