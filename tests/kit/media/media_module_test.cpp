/*
 * Checks how decoder modules are found and loaded. MediaModule::load takes a path and returns null
 * with a reason when it refuses, while MediaModule::shared takes a bare name and logs what is
 * absent. Fake modules supply the good and the refused cases; the last test looks at the real
 * decoders and expects exactly those that the build made.
 */
#include "kit/media/media_module.h"

#include "kit/media/image_source.h"
#include "kit/media/video_frame_reader.h"
#include "support/log_capture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kit::MediaModule;

namespace {

// Has to be an absolute path, since good.so is loaded from it directly and load() refuses relative
// ones.
const QString fakeModules = QStringLiteral(TOVIRA_FAKE_MEDIA_MODULES);

TEST(MediaModuleTest, LoadsOnlyAnAbsoluteModuleOfItsOwnVersionWithTheEntryPoint)
{
    QTemporaryDir dir;
    const QString notALibrary = dir.filePath(QStringLiteral("text.so"));
    QFile text(notALibrary);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a shared object\n");
    // Closed before the table is used, so that the text is on disk when load() looks at the file.
    text.close();

    // The relative path leads to the same good.so that loads below, so the form of the path is the
    // one thing left to refuse. Each reason is a part of the message, enough to tell the refusals
    // apart.
    const struct
    {
        const char *name;
        QString path;
        const char *reason;
    } refused[] = {
        { "a missing file", dir.filePath(QStringLiteral("missing.so")), "no module" },
        { "a file that is no library", notALibrary, "cannot load" },
        { "a module without the entry point", fakeModules + QStringLiteral("/no_entry.so"),
            "no entry point" },
        { "a module of another version", fakeModules + QStringLiteral("/other_version.so"),
            "another interface version" },
        { "a relative path", QDir::current().relativeFilePath(fakeModules + QStringLiteral("/good.so")),
            "not an absolute path" },
    };
    for (const auto &c : refused) {
        QString error;
        EXPECT_EQ(MediaModule::load(c.path, &error), nullptr) << c.name;
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << c.name << ": " << error.toStdString();
    }

    const kit::MediaModuleInterface *good = MediaModule::load(fakeModules + QStringLiteral("/good.so"));
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->version, kit::mediaModuleInterfaceVersion);
    // A module may leave an entry null and still load, so callers have to check an entry before
    // they call it.
    EXPECT_EQ(good->openVideoFrames, nullptr);
    ASSERT_NE(good->openImageSource, nullptr);
    const std::unique_ptr<kit::ImageSourceBackend> backend = good->openImageSource(QStringLiteral("any"));
    ASSERT_TRUE(backend);
    EXPECT_EQ(backend->thumbnail(0, {}).pixelColor(0, 0), QColor(Qt::green))
        << "the module's own code answers";
}

TEST(MediaModuleTest, AMissingModuleIsAbsentAndSaidOnce)
{
    // Has to exist before the calls, or their messages would be missed.
    const LogCapture log("tovira.Media");
    EXPECT_EQ(MediaModule::shared(QStringLiteral("tovira-no-such-module")), nullptr);
    EXPECT_EQ(MediaModule::shared(QStringLiteral("tovira-no-such-module")), nullptr);
    EXPECT_EQ(MediaModule::shared(QStringLiteral("../fake-media-modules/good")), nullptr)
        << "names only, no paths";
    // Three calls give two messages: the repeated name is silent the second time, and the name
    // with a path gets its own.
    ASSERT_EQ(log.messages().size(), 2) << log.messages().join(u'\n').toStdString();
    EXPECT_TRUE(log.messages().first().contains(QLatin1String("tovira-no-such-module.so")));
}

TEST(MediaModuleTest, TheBuildsDecoderModulesAreFoundBesideTheProgram)
{
    // Comparing as QFileInfo matches the folder itself, even where the two paths are spelled
    // differently.
    EXPECT_EQ(QFileInfo(MediaModule::directory()), QFileInfo(QCoreApplication::applicationDirPath()));
    // Where the build made a decoder, the program finds it; the HEIC and video tests then decode through it.
    EXPECT_EQ(kit::ImageSource::supportsHeif(), bool(TOVIRA_BUILT_HEIF_MODULE));
    // Comparing with the build's flag works both ways: a decoder that was built must be found, and
    // one that was not built must be reported as unavailable.
    EXPECT_EQ(kit::VideoFrameReader::isAvailable(), bool(TOVIRA_BUILT_AV_MODULE));
}

} // namespace
