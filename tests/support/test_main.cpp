// The main of every test binary: a headless application in a fresh config and cache folder, with a fixed
// time zone and language, so that tests see the same world on every machine.
#include <QApplication>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);

    // Tests labelled e2e run on a real X display; everything else draws offscreen.
    if (qEnvironmentVariableIsEmpty("TOVIRA_TEST_USE_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "Europe/Berlin");
    tzset();
    qputenv("LANG", "en_US.UTF-8");
    qunsetenv("LC_ALL");
    qunsetenv("LANGUAGE");

    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tovira"));
    QApplication::setOrganizationName(QStringLiteral("Tovira"));
    return RUN_ALL_TESTS();
}
