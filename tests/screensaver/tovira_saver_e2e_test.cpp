// tovira-saver as XScreenSaver runs its hacks, on a real X display (scripts/e2e-session): drawing into a
// window of another program given by --window-id or by XSCREENSAVER_WINDOW with --root, following its
// size, ending with status 0 however it is ended, and the options window.
#include "support/display_probe.h"

#include "kit/defaults.h"
#include "screensaver/screen_saver_keys.h"
#include "settings/screen_saver_suite.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace {

QString qs(const char *text)
{
    return QString::fromUtf8(text);
}

// Stands for "not drawn over yet": a probed point that still shows this colour is taken as not
// covered by the saver.
const QColor parentColour(255, 0, 255);

// The saver program with the test's settings folder; its output gathered.
class Saver
{
public:
    Saver(const QStringList &arguments, const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
    {
        // The environment is set before the start because a running process can't be given another
        // one. A failed start is not reported here; it shows when a test waits for a log line that
        // never comes.
        m_process.setProcessEnvironment(environment);
        // Keeps standard output apart, so errors() holds nothing but what the saver wrote to
        // standard error.
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(qs(TOVIRA_SAVER), arguments);
        m_process.waitForStarted(5000);
    }
    ~Saver()
    {
        // A failed ASSERT leaves the test early with the saver still running; it is killed here so
        // that it does not live on into the next test.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    qint64 pid() const { return m_process.processId(); }
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    void signal(int number) const { ::kill(pid_t(m_process.processId()), number); }
    // Waits up to `timeoutMs` for the end; the exit status, or -1 when it did not end or crashed.
    int waitForExit(int timeoutMs)
    {
        const bool ended = e2e::waitUntil([this] { return !isRunning(); }, timeoutMs);
        // QProcess reports a process that died of a signal as CrashExit. A result of 0 therefore
        // means that the saver itself exited with 0, even after a signal was sent to it.
        if (!ended || m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        return m_process.exitCode();
    }
    QString errors()
    {
        // Reading takes the bytes out of the process, so they are added to what came before. That
        // lets a test look for an old line again, and lets waitForLog find a text that arrived in
        // two pieces.
        m_errors += QString::fromLocal8Bit(m_process.readAllStandardError());
        return m_errors;
    }
    bool waitForLog(const QString &text, int timeoutMs = 15000)
    {
        return e2e::waitUntil([&] { return errors().contains(text); }, timeoutMs);
    }

private:
    QProcess m_process;
    QString m_errors;
};

class SaverE2ETest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, and it returns before the
        // settings folder is removed.
        if (!e2e::onRealDisplay())
            GTEST_SKIP() << "needs a real X display (TOVIRA_TEST_USE_DISPLAY=1 under scripts/e2e-session)";
        // Each test starts without stored settings, so a face chosen in one test can't change the
        // log lines another one waits for.
        QDir(kit::Defaults::directory()).removeRecursively();
    }

    // The window of "another program" the saver draws into: a magenta window at a fixed place.
    std::unique_ptr<e2e::ColourWindow> makeParent(const QRect &geometry)
    {
        auto window = std::make_unique<e2e::ColourWindow>(parentColour);
        // Without a frame the window's content fills exactly the given rectangle, which the colour
        // probes and the screenshots rely on.
        window->setWindowFlag(Qt::FramelessWindowHint);
        window->setGeometry(geometry);
        window->show();
        // EXPECT and not ASSERT, since ASSERT returns without a value and can't be used in a
        // function that returns one. The window must be viewable and its colour on the screen
        // before a saver starts; otherwise a missing magenta would pass for a covered window.
        EXPECT_TRUE(e2e::waitUntil([&] { return e2e::isViewable(window->winId()); }));
        EXPECT_TRUE(e2e::waitUntil([&] { return e2e::showsColour(geometry.center(), parentColour); }));
        return window;
    }

    static bool parentIsCovered(const QRect &geometry)
    {
        // The three points have to be covered in the same poll. For a window at 100,100 of 1000 by
        // 640 they are 599,419 in the middle, then 104,104 and 1095,735 near two opposite corners,
        // so a picture that fills only part of the window fails.
        return e2e::waitUntil([&] {
            return !e2e::showsColour(geometry.center(), parentColour)
                && !e2e::showsColour(geometry.topLeft() + QPoint(4, 4), parentColour)
                && !e2e::showsColour(geometry.bottomRight() - QPoint(4, 4), parentColour);
        });
    }

    static void keepScreenshot(const QRect &area, const QString &name)
    {
        // Window 0 grabs from the screen itself, so the saver's drawing over the parent is in the
        // picture. The file is only for looking at: a failed save does not fail the test.
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(),
            area.height()).toImage();
        const QString folder = QCoreApplication::applicationDirPath() + qs("/saver-screenshots");
        QDir().mkpath(folder);
        shot.save(folder + u'/' + name + qs(".png"));
    }

    static QString standardFile(const QString &name) { return kit::Defaults::directory() + u'/' + name + qs(".json"); }
};

TEST_F(SaverE2ETest, DrawsIntoTheWindowGivenByIdFollowsItsSizeAndEndsTwoSecondsAfterSigterm)
{
    const QRect geometry(100, 100, 1000, 640);
    const auto parent = makeParent(geometry);
    // The id goes out in hexadecimal here and in decimal in the small-window test, so both
    // spellings are tried against a real window.
    Saver saver({ qs("--window-id"), qs("0x%1").arg(parent->winId(), 0, 16) });
    ASSERT_TRUE(saver.waitForLog(qs("installFace: installed flip-type at 1000.000000x640.000000"))) << saver.errors().toStdString();
    ASSERT_TRUE(parentIsCovered(geometry)) << saver.errors().toStdString();
    // Gives the saver half a second to draw on before the picture is kept, then lets the test's
    // own window handle its waiting events.
    QThread::msleep(500);
    QCoreApplication::processEvents();
    keepScreenshot(geometry, qs("window-id"));

    // The parent grows: the saver follows and rebuilds its face at the new size.
    const QRect larger(100, 100, 1200, 760);
    // Only the test's window is resized and the saver gets no message from the test, so the second
    // log line proves that it noticed the new size itself.
    parent->setGeometry(larger);
    ASSERT_TRUE(saver.waitForLog(qs("installFace: installed flip-type at 1200.000000x760.000000"))) << saver.errors().toStdString();
    EXPECT_TRUE(parentIsCovered(larger));

    QElapsedTimer elapsed;
    elapsed.start();
    saver.signal(SIGTERM);
    const int status = saver.waitForExit(2500);
    EXPECT_EQ(status, 0) << saver.errors().toStdString();
    // The lower bound shows that the saver waits after SIGTERM instead of leaving at once; 1900
    // leaves 100 ms of play below the two seconds. The upper bound is the 2500 ms given to
    // waitForExit.
    EXPECT_GE(elapsed.elapsed(), 1900);
    EXPECT_TRUE(saver.errors().contains(qs("willstop notification received, scheduling exit(0)")));
    EXPECT_TRUE(saver.errors().contains(qs("stopAnimation")));
    // Lines with this prefix tell of an end that was not asked for, such as a fatal signal or a
    // lost display, so none may appear after a normal stop.
    EXPECT_FALSE(saver.errors().contains(qs("tovira-saver:"))) << "not a clean end";
}

TEST_F(SaverE2ETest, DrawsIntoXscreensaverWindowWithRootAndEndsAtOnceWhenTheWindowIsDestroyed)
{
    const QRect geometry(50, 80, 1100, 700);
    auto parent = makeParent(geometry);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(qs("XSCREENSAVER_WINDOW"), qs("0x%1").arg(parent->winId(), 0, 16));
    // "-install" is an option the saver does not know. It must be noted in the log and must not
    // keep the saver from drawing.
    Saver saver({ qs("-root"), qs("-install") }, environment);
    ASSERT_TRUE(saver.waitForLog(qs("installFace: installed"))) << saver.errors().toStdString();
    ASSERT_TRUE(parentIsCovered(geometry));
    EXPECT_TRUE(saver.errors().contains(qs("ignoring unknown argument \"-install\"")));
    QThread::msleep(500);
    QCoreApplication::processEvents();
    keepScreenshot(geometry, qs("xscreensaver-window"));

    QElapsedTimer elapsed;
    elapsed.start();
    // Destroys the window while the saver is drawing into it. The limit of 1500 ms lies below the
    // two seconds that follow a SIGTERM, so an end that went through that delay would fail.
    parent.reset();
    EXPECT_EQ(saver.waitForExit(2000), 0) << saver.errors().toStdString();
    EXPECT_LT(elapsed.elapsed(), 1500);
    EXPECT_FALSE(saver.errors().contains(qs("tovira-saver:"))) << "not a clean end";
}

TEST_F(SaverE2ETest, ASmallWindowShowsTheBuiltInClockAndEndsAtOnceOnASignal)
{
    // At 240 by 180 the saver is expected to take the window for a thumbnail, which the
    // isThumbnail line confirms.
    const QRect geometry(300, 300, 240, 180);
    const auto parent = makeParent(geometry);
    Saver saver({ qs("--window-id"), QString::number(parent->winId()) });
    ASSERT_TRUE(saver.waitForLog(qs("isThumbnail=true"))) << saver.errors().toStdString();
    ASSERT_TRUE(parentIsCovered(geometry));
    // The hands and the label are white over the gradient.
    EXPECT_TRUE(e2e::waitUntil([&] {
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, geometry.x(), geometry.y(),
            geometry.width(), geometry.height()).toImage();
        // Lightness runs from 0 to 255, so above 220 counts as white. More than 100 of the 43200
        // pixels must be that bright: enough to prove that hands and label are drawn, without
        // fixing where they are at this time of day.
        int white = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                white += shot.pixelColor(x, y).lightness() > 220 ? 1 : 0;
        return white > 100;
    }));
    keepScreenshot(geometry, qs("thumbnail"));

    QElapsedTimer elapsed;
    elapsed.start();
    saver.signal(SIGHUP);
    EXPECT_EQ(saver.waitForExit(1500), 0) << saver.errors().toStdString();
    // The thumbnail has no two-second wait: the whole end must take less than one second.
    EXPECT_LT(elapsed.elapsed(), 1000);
    EXPECT_FALSE(saver.errors().contains(qs("tovira-saver:"))) << "not a clean end";
}

TEST_F(SaverE2ETest, ACrashEndsWithStatusZeroAndOneLine)
{
    const QRect geometry(100, 100, 1000, 640);
    const auto parent = makeParent(geometry);
    Saver saver({ qs("--window-id"), qs("0x%1").arg(parent->winId(), 0, 16) });
    ASSERT_TRUE(saver.waitForLog(qs("installFace: installed")));
    saver.errors();
    // Marks where the log ends before the signal, so that the count below sees only what the crash
    // itself wrote.
    const qsizetype before = saver.errors().size();
    // The signal stands in for a real crash. waitForExit gives 0 only if the saver catches it and
    // exits normally; dying of the signal would give -1.
    saver.signal(SIGSEGV);
    EXPECT_EQ(saver.waitForExit(3000), 0);
    const QString after = saver.errors().mid(before);
    EXPECT_EQ(after.count(qs("fatal signal")), 1) << after.toStdString();
    EXPECT_TRUE(after.contains(qs("tovira-saver: fatal signal SIGSEGV, exiting with status 0\n")));
}

TEST_F(SaverE2ETest, OwnFullScreenWindowEndsWithStatusZeroWhenTheDisplayGoesAway)
{
    // A display of the test's own, which it then takes away.
    const QString display = qs(":%1").arg(70 + (QCoreApplication::applicationPid() % 20));
    QProcess server;
    server.start(qs("Xvfb"), { display, qs("-screen"), qs("0"), qs("1024x768x24"), qs("-nolisten"), qs("tcp") });
    ASSERT_TRUE(server.waitForStarted(5000));
    const QString socket = qs("/tmp/.X11-unix/X") + display.mid(1);
    // The server has started before it can take connections, so the saver is held back until the
    // socket is there. mid(1) drops the colon: ":75" becomes the file X75.
    ASSERT_TRUE(e2e::waitUntil([&] { return QFileInfo::exists(socket); }, 10000));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only the saver is sent to the new display; the test process stays on its own, so taking the
    // server away does not end the test.
    environment.insert(qs("DISPLAY"), display);
    // With no arguments the saver opens a window of its own, and the size in the log line must be
    // that of the whole 1024 by 768 screen.
    Saver saver({}, environment);
    ASSERT_TRUE(saver.waitForLog(qs("installFace: installed flip-type at 1024.000000x768.000000"))) << saver.errors().toStdString();
    EXPECT_TRUE(saver.errors().contains(qs("effectivePreview=false")));
    // Ended, not killed, so that it takes its lock file and socket with it.
    server.terminate();
    server.waitForFinished(5000);
    EXPECT_EQ(saver.waitForExit(5000), 0) << saver.errors().toStdString();
    // Unlike in the tests of a clean end, a line with the prefix is wanted here, though the status
    // is still 0.
    EXPECT_TRUE(saver.errors().contains(qs("tovira-saver: ended without being asked"))) << saver.errors().toStdString();
}

TEST_F(SaverE2ETest, ConfigureShowsTheOptionsWindowReturnClosesItAndTheChoiceIsStored)
{
    // The application handed a face over before the options window opened.
    {
        // The block ends this store's life, and flush comes before that, so the face is on disk
        // when the saver starts and reads it.
        kit::Defaults suite(standardFile(QString(ScreenSaverSuite::suiteName)));
        suite.set(QString(ScreenSaverKeys::pendingAssignedFaceId), qs("metro-timetable"));
        kit::Defaults::flush();
    }
    const QString applicationFile = standardFile(QString(kit::Defaults::standardDomainName));
    {
        QFile file(applicationFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\"format\": \"tovira.defaults\", \"version\": 1, \"values\": "
                   "{\"tovira_time_format\": {\"string\": \"h24\"}}}\n");
    }
    // Kept as bytes, not as parsed values, so that the comparison at the end also catches a
    // rewrite that leaves the values the same.
    const QByteArray applicationBytes = [&] {
        QFile file(applicationFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    Saver saver({ qs("--configure") });
    std::optional<QString> window;
    ASSERT_TRUE(e2e::waitUntil([&] {
        // The window takes a while to appear, so a missing or empty answer means asking again.
        // xdotool prints one id to a line, and the first is used.
        window = e2e::run(qs("xdotool"), { qs("search"), qs("--onlyvisible"), qs("--name"), qs("Tovira Screen Saver") });
        return window && !window->isEmpty();
    }, 15000)) << saver.errors().toStdString();
    const WId id = window->split(u'\n').first().toULongLong();
    EXPECT_TRUE(e2e::hasAtom(id, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL"));
    EXPECT_TRUE(saver.errors().contains(qs("configureSheet accessed")));
    // The wait for activation comes before the key, so that Return reaches a window that already
    // has the focus.
    e2e::run(qs("xdotool"), { qs("windowactivate"), qs("--sync"), QString::number(id) });
    e2e::run(qs("xdotool"), { qs("key"), qs("--window"), QString::number(id), qs("Return") });
    EXPECT_EQ(saver.waitForExit(5000), 0) << saver.errors().toStdString();
    EXPECT_FALSE(saver.errors().contains(qs("tovira-saver:"))) << "not a clean end";

    // The choice is on disk in the screen saver's own store; the application's file is as it was.
    bool stored = false;
    for (const QFileInfo &file : QDir(kit::Defaults::directory() + qs("/ByHost")).entryInfoList(QDir::Files)) {
        QFile f(file.absoluteFilePath());
        // Only the start of the file name is compared, since the test does not work out the part
        // that follows it.
        if (file.fileName().startsWith(qs("quenbar.Tovira.ScreenSaver.")) && f.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = f.readAll();
            // The face handed over as pending must now stand in this store beside the key for the
            // selected face: Return accepted it with no other choice made.
            stored = bytes.contains("screensaver.selectedFaceId") && bytes.contains("metro-timetable");
        }
    }
    EXPECT_TRUE(stored);
    QFile application(applicationFile);
    ASSERT_TRUE(application.open(QIODevice::ReadOnly));
    EXPECT_EQ(application.readAll(), applicationBytes);
    EXPECT_TRUE(QFileInfo::exists(standardFile(qs("tovira-saver"))));
}

} // namespace
