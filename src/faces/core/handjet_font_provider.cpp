/*
 * Serves a variable font from a bundled file, with a system font when the file gives no name.
 */
#include "faces/core/handjet_font_provider.h"

#include "faces/core/bundled_font_provider.h"

namespace HandjetFontProvider {

namespace {

constexpr kit::FontTag weightAxisTag { "wght" };

} // namespace

std::optional<QString> postScriptName()
{
    // Static, so the provider and what it has already found last from one call to the next.
    static BundledFontProvider provider(QStringLiteral("Handjet-Variable"));
    return provider.postScriptName();
}

kit::Font font(qreal size, qreal weightAxisValue)
{
    if (const std::optional<QString> name = postScriptName())
        return kit::Font(*name, size).withVariation(weightAxisTag, weightAxisValue);
    return kit::Font::monospacedDigitSystemFont(size, kit::FontWeight::light);
}

} // namespace HandjetFontProvider
