/*
 * Finds a bundled font file, reads its PostScript name and registers it, then answers later calls
 * from the kept name.
 */
#include "faces/core/bundled_font_provider.h"

#include "kit/resources.h"
#include "kit/text/font_registry.h"

BundledFontProvider::BundledFontProvider(QString fileName)
    : m_fileName(std::move(fileName))
{
}

std::optional<QString> BundledFontProvider::postScriptName()
{
    if (m_postScriptName)
        return m_postScriptName;

    const QString extension = QStringLiteral("ttf");
    QString path = kit::Resources::path(m_fileName, extension, QStringLiteral("Fonts"));
    if (path.isEmpty())
        path = kit::Resources::path(m_fileName, extension);
    if (path.isEmpty())
        return std::nullopt;

    const std::optional<QString> name = kit::FontRegistry::postScriptName(path);
    if (!name)
        return std::nullopt;
    // Registration waits until a name was read, so a file without one is never registered.
    kit::FontRegistry::registerFile(path);
    m_postScriptName = name;
    return m_postScriptName;
}
