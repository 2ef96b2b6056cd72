#include "faces/core/system_serif_font_provider.h"

#include "faces/core/bundled_font_provider.h"

namespace SystemSerifFontProvider {

std::optional<kit::Font> serifFont(qreal size, qreal weight, bool italic)
{
    static BundledFontProvider roman(QStringLiteral("SourceSerif4-Variable"));
    static BundledFontProvider oblique(QStringLiteral("SourceSerif4-Italic-Variable"));
    // By PostScript name: the two files share a family, and the name picks the file's slant.
    if (const std::optional<QString> name = (italic ? oblique : roman).postScriptName())
        return kit::Font(*name, size).withWeight(weight);
    return std::nullopt;
}

kit::Font serifFontOrSystem(qreal size, qreal weight, bool italic)
{
    return serifFont(size, weight, italic).value_or(kit::Font::systemFont(size, weight));
}

} // namespace SystemSerifFontProvider
