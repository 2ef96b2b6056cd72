#pragma once

#include "complications/moon_phase.h"
#include "kit/graphics/symbols.h"
#include "kit/text/font.h"
#include "kit/views/layout_types.h"
#include "kit/views/view.h"
#include "providers/complication_inline_segment.h"
#include "settings/complication_type.h"

#include <QColor>
#include <QString>

#include <memory>

// The small icons of an inline complication row, sized from the point size p of the row's font: an
// artwork square of side p × 0.96 with rounded corners, a symbol in a column p × 0.84 wide drawn at p ×
// 0.78 in medium weight, and the moon phases as a drawn moon of side p × 0.84. Icons line up with the
// row's texts through inlineComplicationIconBaseline. Main thread only (views).

// The colour of symbol `symbolName` in a row of `type` drawn in `color`: the moon and the play, pause and
// stop symbols of now playing with an alpha of at least 0.82; every other symbol in `color` as it is.
QColor inlineComplicationIconColor(ComplicationType type, const QColor &color, const QString &symbolName);

// The view of one icon: an artwork bitmap (not recoloured) or a symbol in its icon colour.
std::unique_ptr<kit::View> inlineComplicationIconView(ComplicationType type, const kit::Font &font,
    const QColor &color, const ComplicationInlineVisualAsset &asset);
// Symbol `name` in `color`, framed p × 0.84 wide: the drawn moon for the eight moon-phase names (when
// moonLitPath draws one at that size), else the symbol (battery symbols in hierarchical rendering).
std::unique_ptr<kit::View> inlineComplicationSymbolView(
    const kit::Font &font, const QString &name, const QColor &color);
// The drawn moon of side p × 0.84: the faint disc, the lit part in `color`, the nearly opaque rim.
std::unique_ptr<kit::View> inlineComplicationMoonView(
    const kit::Font &font, const MoonPaths &paths, const QColor &color);

// The first-text-baseline guide of an icon of dimensions `icon` in a row set in `font`: the icon's centre
// sits half-way between the font's descender and ascender lines (layout space, y down).
qreal inlineComplicationIconBaseline(const kit::Font &font, const kit::ViewDimensions &icon);

// The moon's disc: `color` in sRGB with alpha × 0.28, but at least 0.22.
QColor moonDiscColor(const QColor &color);
// The moon's rim: `color` in sRGB with its alpha, but at least 0.92.
QColor moonOutlineColor(const QColor &color);

// A symbol drawn by kit::Symbols at a fixed size (a square of the configuration's point size); an unknown
// name takes that space and draws nothing.
class InlineComplicationSymbolView : public kit::View
{
public:
    InlineComplicationSymbolView(const QString &name, const kit::SymbolConfiguration &configuration);

    QString symbolName() const { return m_name; }
    kit::SymbolConfiguration configuration() const { return m_configuration; }

    QSizeF sizeThatFits(const kit::ProposedSize &proposal) const override;

private:
    QString m_name;
    kit::SymbolConfiguration m_configuration;
};
