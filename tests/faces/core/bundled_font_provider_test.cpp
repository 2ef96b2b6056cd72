#include "faces/core/bundled_font_provider.h"

#include "kit/resources.h"
#include "kit/text/font.h"
#include "kit/text/font_registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

#include "support/resources_dir_override.h"

namespace {

const QString fontName = QStringLiteral("DSEG14ClassicMini-Italic");

class BundledFontProviderTest : public ::testing::Test
{
protected:
    // Registered font files must outlive every later text layout in the process, so the resource
    // folders made here are removed only when the process exits.
    static void SetUpTestSuite()
    {
        s_root = std::make_unique<QTemporaryDir>();
        // The text engine loads the bundled fonts from the resources the first time it is used: start it
        // before the resources are pointed elsewhere.
        ASSERT_FALSE(kit::Font::systemFont(12).familyName().isEmpty());
        // Likewise the path of the real font file, which each test copies while resources point elsewhere
        // (each test may run alone in its own process).
        ASSERT_FALSE(bundledFontPath().isEmpty());
    }

    // A fresh resources folder named `name`, holding `files` (relative paths): "font" copies the bundled
    // font there, anything else writes a file that is no font.
    QString resources(const QString &name, const QList<std::pair<QString, bool>> &files)
    {
        const QString folder = s_root->filePath(name);
        EXPECT_TRUE(QDir().mkpath(folder + QStringLiteral("/Fonts")));
        for (const auto &[relative, isFont] : files)
            place(folder + u'/' + relative, isFont);
        return folder;
    }

    static void place(const QString &path, bool isFont)
    {
        if (isFont) {
            ASSERT_TRUE(QFile::copy(bundledFontPath(), path)) << path.toStdString();
            return;
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a font");
    }

    static QString bundledFontPath()
    {
        static const QString path
            = kit::Resources::path(fontName, QStringLiteral("ttf"), QStringLiteral("Fonts"));
        return path;
    }

    static QString bundledName()
    {
        return kit::FontRegistry::postScriptName(bundledFontPath()).value_or(QString());
    }

    static inline std::unique_ptr<QTemporaryDir> s_root;
};

TEST_F(BundledFontProviderTest, FindsTheFileInFontsThenAtTheTopLevel)
{
    ASSERT_FALSE(bundledName().isEmpty());
    const QString file = fontName + QStringLiteral(".ttf");
    struct Case
    {
        const char *name;
        QList<std::pair<QString, bool>> files;
        bool found;
    };
    const QList<Case> cases {
        { "in-fonts", { { QStringLiteral("Fonts/") + file, true } }, true },
        { "top-level", { { file, true } }, true },
        { "missing", {}, false },
        { "fonts-first", { { QStringLiteral("Fonts/") + file, false }, { file, true } }, false },
    };
    for (const Case &c : cases) {
        const ResourcesDirOverride override(resources(QString::fromLatin1(c.name), c.files));
        BundledFontProvider provider(fontName);
        const std::optional<QString> name = provider.postScriptName();
        EXPECT_EQ(name, c.found ? std::optional(bundledName()) : std::nullopt) << c.name;
    }
}

TEST_F(BundledFontProviderTest, AFailedLookupIsRetriedAndASuccessIsKept)
{
    const QString folder = resources(QStringLiteral("retry"), {});
    BundledFontProvider provider(fontName);
    {
        const ResourcesDirOverride override(folder);
        EXPECT_EQ(provider.postScriptName(), std::nullopt);
        place(folder + QStringLiteral("/Fonts/") + fontName + QStringLiteral(".ttf"), true);
        EXPECT_EQ(provider.postScriptName(), bundledName()) << "looked for again after a failure";
    }
    const ResourcesDirOverride elsewhere(resources(QStringLiteral("empty"), {}));
    EXPECT_EQ(provider.postScriptName(), bundledName()) << "kept once found";
}

} // namespace
