#include "kit/text/text_caches.h"

#include "kit/text/text_engine_p.h"
#include "kit/text/text_layout_p.h"

namespace kit {

TextCaches::Counts TextCaches::counts()
{
    return { cachedLineCount(), cachedBlockCount(), cachedGlyphOutlineCount(), GlyphImages::count() };
}

void TextCaches::clear()
{
    // First, so that a layout made meanwhile with the old fonts is not cached again.
    TextEngine::instance().renewFontMap();
    clearLineCache();
    clearBlockCache();
    clearGlyphOutlineCache();
    GlyphImages::clear();
    TextEngine::releaseHeldOverFonts();
}

void TextCaches::trim()
{
    GlyphImages::clearColoredLargeGlyphs();
}

} // namespace kit
