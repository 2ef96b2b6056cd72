/*
 * Checks how the resources folder is chosen and how files are looked up inside it. Each test gets
 * a fresh temporary tree, which becomes the root while a ResourcesDirOverride for it is in scope.
 * Lookups then go through that root and yield an absolute path, or an empty string when nothing is
 * found or the request is refused. The default root is tested with the environment variable
 * removed.
 */
#include "kit/resources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/resources_dir_override.h"

namespace {

class ResourcesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Comes before the files, because opening a file for writing does not create its parent
        // folder.
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("Fonts")));
        touch(QStringLiteral("quotes.json"));
        touch(QStringLiteral("LICENSE"));
        touch(QStringLiteral("Fonts/Handjet-Variable.ttf"));
        // Lies in the root but outside Fonts, so the escaping rows below aim at a file that
        // exists: an empty answer there means refusal, not mere absence.
        touch(QStringLiteral("outside.txt"));
    }

    void touch(const QString &relative)
    {
        QFile file(m_dir.path() + u'/' + relative);
        // A failure returns only from this helper, not from SetUp, but it is recorded as fatal and
        // googletest then skips the test body.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir m_dir;
};

TEST_F(ResourcesTest, TheBuildTreeResourcesAreTheRootByDefault)
{
    // A value inherited from the caller's environment would otherwise choose the root and hide the
    // default.
    qunsetenv("TOVIRA_RESOURCES_DIR");
    const QString root = kit::Resources::root();
    ASSERT_FALSE(root.isEmpty());
    EXPECT_TRUE(QFileInfo(root).isDir());
    EXPECT_EQ(QFileInfo(root).fileName(), QLatin1String("resources"));
}

TEST_F(ResourcesTest, TheEnvironmentChoosesTheRootWhenTheFolderExists)
{
    {
        ResourcesDirOverride env(m_dir.path());
        EXPECT_EQ(kit::Resources::root(), QDir(m_dir.path()).absolutePath());
    }
    {
        // A folder that does not exist is not taken as the root; the lookup falls back to another
        // one instead of returning nothing.
        ResourcesDirOverride env(m_dir.path() + QLatin1String("/missing"));
        EXPECT_NE(kit::Resources::root(), m_dir.path() + QLatin1String("/missing"));
        EXPECT_FALSE(kit::Resources::root().isEmpty());
    }
}

// The three inputs are passed to the lookup in the order name, extension, subfolder.
struct PathCase
{
    const char *name;
    QString resource, ext, subfolder;
    QString expected; // relative to the root; empty: not found
};

TEST_F(ResourcesTest, PathFindsFilesByNameExtensionAndSubfolder)
{
    ResourcesDirOverride env(m_dir.path());
    // An extension works with or without its dot, so "json" and ".json" both find quotes.json. The
    // refusals go by the form of the request, not by where it ends up: "Fonts/.." leads back to
    // the root, which does hold outside.txt, and the absolute rows spell out the real location of
    // quotes.json, yet all expect nothing.
    const std::vector<PathCase> cases = {
        { "top level", QStringLiteral("quotes"), QStringLiteral("json"), {}, QStringLiteral("quotes.json") },
        { "extension with dot", QStringLiteral("quotes"), QStringLiteral(".json"), {},
            QStringLiteral("quotes.json") },
        { "no extension", QStringLiteral("LICENSE"), {}, {}, QStringLiteral("LICENSE") },
        { "subfolder", QStringLiteral("Handjet-Variable"), QStringLiteral("ttf"), QStringLiteral("Fonts"),
            QStringLiteral("Fonts/Handjet-Variable.ttf") },
        { "a folder by name", QStringLiteral("Fonts"), {}, {}, QStringLiteral("Fonts") },
        { "missing file", QStringLiteral("nothing"), QStringLiteral("json"), {}, {} },
        { "wrong subfolder", QStringLiteral("quotes"), QStringLiteral("json"), QStringLiteral("Fonts"), {} },
        { "empty name", {}, QStringLiteral("json"), {}, {} },
        { "name escaping", QStringLiteral("../outside"), QStringLiteral("txt"), QStringLiteral("Fonts"), {} },
        { "subfolder escaping", QStringLiteral("outside"), QStringLiteral("txt"), QStringLiteral("Fonts/.."),
            {} },
        { "subfolder escaping at start", QStringLiteral("quotes"), QStringLiteral("json"),
            QStringLiteral(".."), {} },
        { "absolute subfolder", QStringLiteral("quotes"), QStringLiteral("json"), m_dir.path(), {} },
        { "absolute name", m_dir.path() + QLatin1String("/quotes"), QStringLiteral("json"), {}, {} },
        { "extension escaping", QStringLiteral("quotes"), QStringLiteral("/../../x"), {}, {} },
    };
    for (const auto &c : cases) {
        // Adds the row's name to any failure reported in this pass of the loop.
        SCOPED_TRACE(c.name);
        const QString found = kit::Resources::path(c.resource, c.ext, c.subfolder);
        // Empty is tested on its own, because resolving an empty relative path against the folder
        // would give the folder itself rather than an empty string.
        if (c.expected.isEmpty())
            EXPECT_TRUE(found.isEmpty()) << found.toStdString();
        else
            EXPECT_EQ(found, QDir(m_dir.path()).absoluteFilePath(c.expected));
    }
}

} // namespace
