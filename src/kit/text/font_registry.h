#pragma once

#include <QString>

#include <optional>

namespace kit {

// Font files made available to this process only (the platform's process-scope font registration).
// Files are usually found with kit::Resources::path(name, "ttf", "Fonts"). Thread-safe.
class FontRegistry
{
public:
    // The PostScript name of the first face in the font file at `filePath`, read from the file itself;
    // none when the file is missing, unreadable or not a font. Registers nothing.
    static std::optional<QString> postScriptName(const QString &filePath);

    // Makes every face in the file available to kit::Font by family and by PostScript name, for the rest
    // of the process. Registering a file again is harmless and returns true. False (logged) when the file
    // is missing or not a font.
    static bool registerFile(const QString &filePath);

    // Makes the bundled fonts and the system's fallback faces available now rather than as text first
    // asks for them. Every font that joins later empties the process's font matches, which are then
    // made again as text is laid out: a window about to draw in many fonts registers them all first, so
    // that each of its fonts is matched once.
    static void registerAllBundledFonts();
};

} // namespace kit
