// The build assembles the screen-saver module folder beside `tovira`: the program, its description and
// its own copy of the resources.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Source strings are decoded as UTF-8.
QString qs(const char *text)
{
    return QString::fromUtf8(text);
}

TEST(SaverModuleTest, TheModuleFolderHoldsTheProgramItsDescriptionAndTheResources)
{
    // The folder path comes in as a string literal macro, so the test reads what the build left on
    // disk.
    const QDir module(qs(TOVIRA_SAVER_MODULE_DIR));
    EXPECT_EQ(module.dirName(), qs("Tovira.saver"));
    EXPECT_TRUE(QFileInfo(module.filePath(qs("tovira-saver"))).isExecutable());

    QFile description(module.filePath(qs("module.json")));
    ASSERT_TRUE(description.open(QIODevice::ReadOnly));
    QJsonParseError error;
    // A failed parse yields an empty object, so the error is asserted before any value is
    // compared.
    const QJsonObject json = QJsonDocument::fromJson(description.readAll(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_EQ(json.value(qs("CFBundleIdentifier")).toString(), qs("quenbar.Tovira.ScreenSaver"));
    EXPECT_EQ(json.value(qs("CFBundleName")).toString(), qs("Tovira"));
    EXPECT_EQ(json.value(qs("CFBundleDisplayName")).toString(), qs("Tovira"));
    // Only presence is checked, so a new version number needs no change here.
    EXPECT_FALSE(json.value(qs("CFBundleShortVersionString")).toString().isEmpty());
    EXPECT_EQ(json.value(qs("CFBundleExecutable")).toString(), qs("tovira-saver"));

    // The same files as the resources the application reads.
    const QDir source(qs(TOVIRA_TEST_DIR "/../../resources"));
    const QDir copy(module.filePath(qs("resources")));
    ASSERT_TRUE(copy.exists());
    // Checking the source as well keeps a name missing on both sides from passing as equal.
    for (const char *file : { "quotes.json", "Fonts" }) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(QFileInfo::exists(source.filePath(qs(file))));
        EXPECT_TRUE(QFileInfo::exists(copy.filePath(qs(file))));
    }
    // Names are compared, not contents. Both lists come in QDir's default name order, so equal
    // folders give equal lists.
    EXPECT_EQ(QDir(copy.filePath(qs("Fonts"))).entryList(QDir::Files),
        QDir(source.filePath(qs("Fonts"))).entryList(QDir::Files));
}

} // namespace
