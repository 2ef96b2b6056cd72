/*
 * Answers name queries by having fontconfig read the font file directly, and hands registration on
 * to the process-wide TextEngine.
 */
#include "kit/text/font_registry.h"

#include "kit/text/text_engine_p.h"

#include <QFileInfo>

#include <fontconfig/fcfreetype.h>

namespace kit {

std::optional<QString> FontRegistry::postScriptName(const QString &filePath)
{
    const QFileInfo info(filePath);
    if (filePath.isEmpty() || !info.isFile() || !info.isReadable())
        return std::nullopt;
    int faceCount = 0;
    // Index 0 asks for the first face, also in a collection; the encoded path is a temporary that
    // lives until the call returns.
    FcPattern *pattern = FcFreeTypeQuery(
        reinterpret_cast<const FcChar8 *>(QFile::encodeName(info.absoluteFilePath()).constData()), 0, nullptr,
        &faceCount);
    if (!pattern)
        return std::nullopt;
    FcChar8 *name = nullptr;
    std::optional<QString> result;
    // The string belongs to the pattern, so it is copied before the pattern is destroyed.
    if (FcPatternGetString(pattern, FC_POSTSCRIPT_NAME, 0, &name) == FcResultMatch && name && *name)
        result = QString::fromUtf8(reinterpret_cast<const char *>(name));
    FcPatternDestroy(pattern);
    return result;
}

bool FontRegistry::registerFile(const QString &filePath)
{
    return TextEngine::instance().registerFile(filePath);
}

void FontRegistry::registerAllBundledFonts()
{
    TextEngine::instance().completeFontSet();
}

} // namespace kit
