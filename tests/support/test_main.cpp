// The main of every test binary: a headless application in a fresh config and cache folder, with a fixed
// time zone and language, so that tests see the same world on every machine.
#include <QApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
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
    const int result = RUN_ALL_TESTS();
    // The shared location source keeps a thread of its own that can sit in a bus call to GeoClue for
    // long; the application ends it when it quits, which a test program never does. Run at exit, the
    // libraries' handlers would pull Qt away under that thread, so a test program ends without them.
    // The sanitizer build keeps them, as its leak check runs there: it says the application is quitting
    // and waits for the source as the application does.
#if defined(__SANITIZE_ADDRESS__)
    QMetaObject::invokeMethod(&app, "aboutToQuit", Qt::DirectConnection);
    return result;
#else
    home.remove();
    std::fflush(nullptr);
    std::_Exit(result);
#endif
}
