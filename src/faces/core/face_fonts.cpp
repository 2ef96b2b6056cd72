#include "faces/core/face_fonts.h"

#include "faces/core/dseg_classic_mini_font_provider.h"
#include "faces/core/handjet_font_provider.h"
#include "faces/core/system_serif_font_provider.h"
#include "kit/text/font_registry.h"

namespace FaceFonts {

void registerAll()
{
    // Each provider registers its file the first time it is asked.
    HandjetFontProvider::postScriptName();
    DSEGClassicMiniFontProvider::postScriptName();
    SystemSerifFontProvider::serifFont(12, 0, false);
    SystemSerifFontProvider::serifFont(12, 0, true);
    kit::FontRegistry::registerAllBundledFonts();
}

} // namespace FaceFonts
