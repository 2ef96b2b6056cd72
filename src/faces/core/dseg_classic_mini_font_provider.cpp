/*
 * Asks one function-local provider for the name, so the provider's state carries over from call to
 * call.
 */
#include "faces/core/dseg_classic_mini_font_provider.h"

#include "faces/core/bundled_font_provider.h"

namespace DSEGClassicMiniFontProvider {

std::optional<QString> postScriptName()
{
    static BundledFontProvider provider(QStringLiteral("DSEG14ClassicMini-Italic"));
    return provider.postScriptName();
}

} // namespace DSEGClassicMiniFontProvider
