// The gallery of the real program on a real display, with the built-in faces: every face has its card,
// the previews come (a screenshot is kept to look at), assistive tools find the cards by name and select
// one through its action, a pointer click on a card changes the desktop's face, and wheel scrolling builds
// no preview until its pause has ended.
#include "support/display_probe.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {

class GalleryE2E : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(e2e::onRealDisplay()) << "needs TOVIRA_TEST_USE_DISPLAY=1";
        ASSERT_TRUE(home.isValid());
        for (const char *folder : { "config", "cache", "data", "runtime" })
            QDir(home.path()).mkpath(QString::fromLatin1(folder));
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const std::optional<QString> bus = e2e::run(QStringLiteral("dbus-daemon"),
            { QStringLiteral("--session"), QStringLiteral("--fork"), QStringLiteral("--print-address=1"),
                QStringLiteral("--print-pid=1") });
        ASSERT_TRUE(bus) << "no session bus";
        const QStringList lines = bus->split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 2);
        busPid = lines.at(1).trimmed().toLongLong();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), lines.at(0).trimmed());
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
        // The preview builds, one line each, and the accessibility bridge whatever the desktop says.
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tovira.Signposts.debug=true"));
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("0"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    }

    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.terminate();
            if (!program.waitForFinished(10000))
                program.kill();
        }
        if (busPid > 0)
            ::kill(pid_t(busPid), SIGTERM);
    }

    static QString executable()
    {
        return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../tovira"));
    }

    // The cards script over the program's bus: its output, or none when it failed.
    std::optional<QString> cards(const QStringList &arguments)
    {
        QProcess script;
        script.setProcessEnvironment(environment);
        // pyatspi comes with the system's Python, which a python3 earlier on PATH may not be.
        const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                               : QStringLiteral("python3");
        script.start(python,
            QStringList { QStringLiteral(TOVIRA_TEST_DIR "/gallery_cards.py") } + arguments);
        if (!script.waitForFinished(20000) || script.exitCode() != 0)
            return std::nullopt;
        return QString::fromUtf8(script.readAllStandardOutput()).trimmed();
    }

    QStringList cardNames()
    {
        return cards({ QStringLiteral("list") }).value_or(QString()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // The face in effect on the screen's display as the program stored it: a single display always has its
    // own record, which names the face unless it follows the global one.
    QString storedFace()
    {
        QFile file(home.filePath(QStringLiteral("config/tovira/quenbar.Tovira.json")));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        const QJsonObject values = QJsonDocument::fromJson(file.readAll()).object().value(u"values").toObject();
        const QByteArray displays = QByteArray::fromBase64(
            values.value(u"tovira_multidisplay_settings_v2").toObject().value(u"data").toString().toLatin1());
        const QJsonArray records = QJsonDocument::fromJson(displays).object().value(u"displays").toArray();
        for (const QJsonValue &record : records) {
            if (!record.toObject().value(u"useGlobalFace").toBool(true))
                return record.toObject().value(u"faceId").toString();
        }
        return values.value(u"tovira_selected_face").toObject().value(u"string").toString();
    }

    // Preview builds the program has logged so far.
    int builds()
    {
        log += QString::fromUtf8(program.readAll());
        return int(log.count(QStringLiteral("begin previewSnapshotRender")));
    }

    // Waits `ms` without any new build; false as soon as one comes.
    bool buildsNothingFor(int ms)
    {
        const int before = builds();
        e2e::waitUntil([] { return false; }, ms);
        return builds() == before;
    }

    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QProcess program;
    qint64 busPid = 0;
    QString log;
};

TEST_F(GalleryE2E, EveryFaceHasACardThatAssistiveToolsAndThePointerCanSelect)
{
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(executable(), { QStringLiteral("--demo") });
    ASSERT_TRUE(program.waitForStarted(5000));

    // A first run opens the main window; the previews follow the warm-up.
    QStringList names;
    ASSERT_TRUE(e2e::waitUntil([&] { return (names = cardNames()).size() == 22; }, 30000))
        << names.size() << " cards: " << qPrintable(names.join(QLatin1Char('\n')));
    names.removeDuplicates();
    EXPECT_EQ(names.size(), 22) << "one card per face, no favourites yet";
    EXPECT_TRUE(e2e::waitUntil([&] { return buildsNothingFor(3000); }, 60000)) << "the previews settle";
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    shot.save(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("gallery_all_built.png")));

    // Through the card's action.
    const QString before = storedFace();
    const QString target = names.at(3).section(QStringLiteral(" clock face"), 0, 0);
    ASSERT_TRUE(cards({ QStringLiteral("press"), target + QStringLiteral(" clock face") }));
    EXPECT_TRUE(e2e::waitUntil([&] { return storedFace() != before && !storedFace().isEmpty(); }))
        << "pressing " << qPrintable(target) << " kept " << qPrintable(before);
    EXPECT_TRUE(e2e::waitUntil([&] {
        return cardNames().filter(QStringLiteral("currently selected")).value(0).startsWith(target);
    })) << "the pressed card is the selected one";

    // With the pointer, on a card the window shows.
    const QString afterPress = storedFace();
    QString clicked;
    std::optional<QString> box;
    for (const QString &name : cardNames()) {
        const QString face = name.section(QStringLiteral(" clock face"), 0, 0);
        if (face == target || name.contains(QStringLiteral("currently selected")))
            continue;
        box = cards({ QStringLiteral("extents"), face + QStringLiteral(" clock face") });
        const QStringList parts = box.value_or(QString()).split(QLatin1Char(' '));
        if (parts.size() == 4 && parts.at(1).toInt() > 150 && parts.at(1).toInt() + parts.at(3).toInt() < 1000) {
            clicked = face;
            const QPoint centre(parts.at(0).toInt() + parts.at(2).toInt() / 2, parts.at(1).toInt() + parts.at(3).toInt() / 3);
            e2e::click(centre);
            break;
        }
    }
    ASSERT_FALSE(clicked.isEmpty()) << "no card on screen";
    EXPECT_TRUE(e2e::waitUntil([&] { return storedFace() != afterPress; })) << "clicked " << qPrintable(clicked);

    // Wheel steps at about 60 a second for 2 s: no build until the pause after them has ended.
    const QStringList extents = cards({ QStringLiteral("extents"), clicked + QStringLiteral(" clock face") })
                                    .value_or(QString())
                                    .split(QLatin1Char(' '));
    ASSERT_EQ(extents.size(), 4);
    EXPECT_TRUE(e2e::waitUntil([&] { return buildsNothingFor(2000); }, 30000)) << "the previews settle after the click";
    e2e::run(QStringLiteral("xdotool"), { QStringLiteral("mousemove"), extents.at(0), extents.at(1) });
    const int beforeScroll = builds();
    // One xdotool paces the steps itself: a process per step would leave gaps longer than the pause on a busy
    // machine.
    e2e::run(QStringLiteral("xdotool"),
        { QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("60"), QStringLiteral("--delay"),
            QStringLiteral("16"), QStringLiteral("5"), QStringLiteral("click"), QStringLiteral("--repeat"),
            QStringLiteral("60"), QStringLiteral("--delay"), QStringLiteral("16"), QStringLiteral("4") });
    // What was logged up to the last step (the log trails by a little).
    e2e::waitUntil([] { return false; }, 150);
    EXPECT_EQ(builds(), beforeScroll) << "no build while the wheel turns";
    EXPECT_TRUE(e2e::waitUntil([&] { return builds() > beforeScroll; }, 10000))
        << "cards that came into view render after the pause";
}

} // namespace
