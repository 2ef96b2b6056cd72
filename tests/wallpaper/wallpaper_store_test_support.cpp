/*
 * Builds the variants and paths that the wallpaper tests feed to the code under test. A choice
 * nests into a store entry, options become property list bytes stored inside that entry, and the
 * fixture paths start from one test folder fixed at compile time. The temporary folder's methods
 * take paths relative to it and hand back full ones.
 */
#include "wallpaper_store_test_support.h"

#include "property_list_xml.h"
#include "support/media_fixtures.h"

#include <QDir>

namespace wallpaper_store_test {

QString qs(const char *text)
{
    return QString::fromUtf8(text);
}

QString fixtureHome(const char *name)
{
    return QStringLiteral(TOVIRA_TEST_DIR "/fixtures/wallpaper_store/homes/") + qs(name);
}

QString fixtureWallpaperFolder(const char *name)
{
    return fixtureHome(name) + QStringLiteral("/Library/Application Support/com.apple.wallpaper");
}

QUrl fixtureFile(const char *home, const char *relative)
{
    return QUrl::fromLocalFile(fixtureWallpaperFolder(home) + QLatin1Char('/') + qs(relative));
}

QString fixturePicture(const char *name)
{
    return QStringLiteral(TOVIRA_TEST_DIR "/fixtures/wallpaper_store/pictures/") + qs(name);
}

QByteArray encodedOptions(const QVariantMap &values)
{
    return xmlPropertyList(QVariantMap { { QStringLiteral("values"), values } });
}

QVariantMap storeEntry(const QVariantMap &choice, const std::optional<QDateTime> &lastUse,
    const std::optional<QByteArray> &options)
{
    QVariantMap content { { QStringLiteral("Choices"), QVariantList { choice } } };
    // Maps are copied by value, so the content must be complete before it goes into the desktop
    // map; a later insert would not show up there.
    if (options)
        content.insert(QStringLiteral("EncodedOptionValues"), *options);
    QVariantMap desktop { { QStringLiteral("Content"), content } };
    if (lastUse)
        desktop.insert(QStringLiteral("LastUse"), *lastUse);
    return { { QStringLiteral("Desktop"), desktop } };
}

QVariantMap choice(const QStringList &files, const std::optional<QString> &provider)
{
    // Turns the string list into a list of variants, so that each file is a text variant of its
    // own rather than the whole being one QStringList.
    QVariantMap result { { QStringLiteral("Files"), QVariant(files).toList() } };
    if (provider)
        result.insert(QStringLiteral("Provider"), *provider);
    return result;
}

kit::ScreenInfo screenNumbered(quint32 number)
{
    kit::ScreenInfo screen;
    screen.number = number;
    return screen;
}

QVariant spacesList(const QString &displayIdentifier, const QString &uuid)
{
    return QVariantList { QVariantMap { { QStringLiteral("Display Identifier"), displayIdentifier },
        { QStringLiteral("Current Space"), QVariantMap { { QStringLiteral("uuid"), uuid } } } } };
}

void expectColorNear(const std::optional<QColor> &actual, double red, double green, double blue, double alpha)
{
    // A failed assertion leaves just this helper; the calling test goes on.
    ASSERT_TRUE(actual.has_value());
    // One 8-bit colour step is 1/255, about 0.0039, so a component off by a whole step fails,
    // while a deviation of up to about 0.00195 passes.
    constexpr double tolerance = 1.0 / 512;
    EXPECT_NEAR(actual->redF(), red, tolerance);
    EXPECT_NEAR(actual->greenF(), green, tolerance);
    EXPECT_NEAR(actual->blueF(), blue, tolerance);
    EXPECT_NEAR(actual->alphaF(), alpha, tolerance);
}

QString TemporaryFolder::touch(const QString &relative, const QByteArray &bytes)
{
    return media_fixtures::writeFile(filePath(relative), bytes);
}

QString TemporaryFolder::makeFolder(const QString &relative)
{
    const QString path = filePath(relative);
    QDir().mkpath(path);
    return path;
}

} // namespace wallpaper_store_test
