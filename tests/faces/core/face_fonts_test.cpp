#include "faces/core/face_fonts.h"

#include "faces/core/dseg_classic_mini_font_provider.h"
#include "faces/core/handjet_font_provider.h"
#include "faces/core/system_serif_font_provider.h"
#include "kit/resources.h"
#include "kit/text/attributed_string.h"
#include "kit/text/font.h"
#include "kit/text/text_engine_p.h"
#include "kit/text/text_line.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Every font that joins empties the process's font matches; a window that registered them all first keeps
// its matches, whichever face's text it draws after that.
TEST(FaceFontsTest, OnceAllAreRegisteredNoFaceTextAddsAFont)
{
    FaceFonts::registerAll();
    kit::TextEngine &engine = kit::TextEngine::instance();
    const QStringList registered = engine.registeredFiles();
    const QString fonts = QFileInfo(kit::Resources::path(QStringLiteral("Handjet-Variable"),
                                        QStringLiteral("ttf"), QStringLiteral("Fonts")))
                              .absolutePath();
    const QStringList files = QDir(fonts).entryList({ QStringLiteral("*.ttf") }, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &file : files)
        EXPECT_TRUE(registered.contains(QFileInfo(QDir(fonts).filePath(file)).canonicalFilePath()))
            << file.toStdString();

    const quint64 generation = engine.generation();
    const QList<kit::Font> faceFonts {
        HandjetFontProvider::font(20, 300),
        kit::Font(DSEGClassicMiniFontProvider::postScriptName().value_or(QString()), 20),
        SystemSerifFontProvider::serifFontOrSystem(20, 0, false),
        SystemSerifFontProvider::serifFontOrSystem(20, 0, true),
        kit::Font::monospacedSystemFont(20),
        kit::Font::roundedSystemFont(20),
    };
    for (const kit::Font &font : faceFonts) {
        // A character outside the bundled fonts too, which asks for every fallback face.
        const kit::TextLine line(kit::AttributedString(QStringLiteral("12:34 時"), font));
        EXPECT_FALSE(line.outline().isEmpty()) << font.familyName().toStdString();
    }
    EXPECT_EQ(engine.generation(), generation);
}

} // namespace
