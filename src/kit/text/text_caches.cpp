#include "kit/text/text_caches.h"

#include "kit/text/text_layout_p.h"

namespace kit {

TextCaches::Counts TextCaches::counts()
{
    return { cachedLineCount(), cachedBlockCount(), cachedGlyphOutlineCount(), GlyphImages::count() };
}

void TextCaches::clear()
{
    clearLineCache();
    clearBlockCache();
    clearGlyphOutlineCache();
    GlyphImages::clear();
}

} // namespace kit
