// The gallery of the real program on a real display, with the built-in faces: every face has its card,
// the previews come (a screenshot is kept to look at), assistive tools find the cards by name and select
// one through its action, a pointer click on a card changes the desktop's face, and wheel scrolling builds
// no preview until its pause has ended.
#include "accessible_program_e2e_fixture.h"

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

class GalleryE2E : public AccessibleProgramE2E
{
protected:
    void SetUp() override
    {
        AccessibleProgramE2E::SetUp();
        // The preview builds, one line each.
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tovira.Signposts.debug=true"));
    }

    static QString executable()
    {
        return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../tovira"));
    }

    // The cards script over the program's bus: its output, or none when it failed.
    std::optional<QString> cards(const QStringList &arguments)
    {
        return runScript(QStringLiteral("gallery_cards.py"), arguments);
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

    // A first run shows the tutorial over the gallery; skipped here, so that the pointer reaches the cards.
    EXPECT_TRUE(e2e::waitUntil([&] {
        return runScript(QStringLiteral("../onboarding/tutorial_controls.py"),
            { QStringLiteral("press"), QStringLiteral("Skip tutorial") })
            .has_value();
    }));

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
