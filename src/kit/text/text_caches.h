#pragma once

#include <QtGlobal>

namespace kit {

// The process-wide caches behind text drawing: laid-out lines and blocks (TextLine, TextBlock), glyph
// outlines, and the glyph pictures blended when text is drawn again. They are bounded, but a window that
// draws much text (the gallery's previews, the editor's panels) fills them, and they would stay full after
// it closed. Clearing them changes no drawing: what is drawn next is laid out and filled again. The fonts
// Pango loaded go too, and those cairo holds after their last use, with their font files: text drawn next
// loads the same faces again. Any thread.
class TextCaches
{
public:
    struct Counts
    {
        qsizetype lines = 0;
        qsizetype blocks = 0;
        qsizetype glyphOutlines = 0;
        qsizetype glyphPictures = 0;

        bool operator==(const Counts &) const = default;
    };

    // What each cache holds now.
    static Counts counts();
    // Empties them all and lets go of the loaded fonts; layouts, pictures and fonts in use elsewhere stay
    // alive until released there.
    static void clear();
    // Lets go of what is kept only so that text drawn again soon costs nothing: the pictures of large
    // glyphs in colour. Their coverage stays, and colours them again when they are next drawn. For a
    // clock's release once a minute, after the change of minute has drawn its digits.
    static void trim();
};

} // namespace kit
