// The tutorial in the real program on a real display, in a fresh home: the first start opens the main
// window with the tutorial over the gallery, Return walks it to its end and the flags are written, a second
// start opens no window; Skip from a middle step writes the skipped flags; at the window's minimum size the
// card is scaled. Screenshots of every step are kept beside the test program to look at.
#include "mainwindow/accessible_program_e2e_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

class TutorialE2E : public AccessibleProgramE2E
{
protected:
    void start()
    {
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../tovira")),
            { QStringLiteral("--demo") });
        ASSERT_TRUE(program.waitForStarted(5000));
    }

    void stop()
    {
        program.terminate();
        ASSERT_TRUE(program.waitForFinished(10000));
    }

    // "role<TAB>name" of every named object of the program, as assistive tools see it.
    QStringList controls()
    {
        return runScript(QStringLiteral("tutorial_controls.py"), { QStringLiteral("list") })
            .value_or(QString())
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    bool shows(const QString &name)
    {
        return !controls().filter(QLatin1Char('\t') + name).isEmpty();
    }
    bool press(const QString &name)
    {
        return runScript(QStringLiteral("tutorial_controls.py"), { QStringLiteral("press"), name }).has_value();
    }

    // The program's viewable ordinary windows (role Normal).
    QList<WId> normalWindows()
    {
        QList<WId> found;
        const std::optional<QString> ids = e2e::run(
            QStringLiteral("xdotool"), { QStringLiteral("search"), QStringLiteral("--pid"), QString::number(program.processId()) });
        for (const QString &id : ids.value_or(QString()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const WId window = WId(id.toULongLong());
            // The window's own type comes first; the desktop windows list "normal" after theirs.
            const QStringList types = e2e::property(window, "_NET_WM_WINDOW_TYPE");
            if (e2e::isViewable(window) && types.value(0) == QLatin1String("_NET_WM_WINDOW_TYPE_NORMAL"))
                found << window;
        }
        return found;
    }

    // A Boolean the program stored in its standard defaults; none when absent.
    std::optional<bool> storedFlag(const QString &key)
    {
        QFile file(home.filePath(QStringLiteral("config/tovira/quenbar.Tovira.json")));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QJsonObject values = QJsonDocument::fromJson(file.readAll()).object().value(u"values").toObject();
        const QJsonValue value = values.value(key).toObject().value(u"bool");
        if (!value.isBool())
            return std::nullopt;
        return value.toBool();
    }

    void screenshot(const QString &name)
    {
        // The cross-fade and the previews settle.
        e2e::waitUntil([] { return false; }, 1200);
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        shot.save(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(name));
    }

    void key(const char *name)
    {
        e2e::run(QStringLiteral("xdotool"), { QStringLiteral("key"), QString::fromLatin1(name) });
    }
};

TEST_F(TutorialE2E, FirstStartWalksThroughTheTutorialWithReturnAndTheSecondStartOpensNoWindow)
{
    start();
    ASSERT_TRUE(e2e::waitUntil([&] { return shows(QStringLiteral("Skip tutorial")); }, 30000))
        << qPrintable(controls().join(u'\n'));
    EXPECT_EQ(normalWindows().size(), 1) << "the main window, an ordinary window";
    EXPECT_TRUE(shows(QStringLiteral("Tovira onboarding")));
    EXPECT_FALSE(controls().filter(QStringLiteral(" clock face")).isEmpty()) << "over the gallery";
    EXPECT_TRUE(shows(QStringLiteral("1 of 7")));

    for (int step = 1; step <= 7; ++step) {
        screenshot(QStringLiteral("tutorial-e2e-step-%1.png").arg(step));
        EXPECT_TRUE(shows(QStringLiteral("%1 of 7").arg(step)));
        EXPECT_EQ(storedFlag(QStringLiteral("tovira_onboarding_completed")), std::nullopt) << "nothing written while paging";
        key("Return");
        if (step < 7) {
            EXPECT_TRUE(e2e::waitUntil([&] { return shows(QStringLiteral("%1 of 7").arg(step + 1)); }));
        }
    }
    EXPECT_TRUE(e2e::waitUntil([&] { return storedFlag(QStringLiteral("tovira_onboarding_completed")) == true; }));
    EXPECT_EQ(storedFlag(QStringLiteral("tovira_onboarding_dismissed")), false);
    EXPECT_TRUE(e2e::waitUntil([&] { return !shows(QStringLiteral("Skip tutorial")); }));
    EXPECT_EQ(normalWindows().size(), 1) << "the window stays with its gallery";
    stop();

    start();
    // The desktop comes; no window does.
    e2e::waitUntil([] { return false; }, 5000);
    EXPECT_TRUE(normalWindows().isEmpty());
}

TEST_F(TutorialE2E, SkipFromAMiddleStepWritesTheSkippedFlags)
{
    start();
    ASSERT_TRUE(e2e::waitUntil([&] { return shows(QStringLiteral("Continue")); }, 30000));
    for (int step = 2; step <= 4; ++step) {
        ASSERT_TRUE(press(QStringLiteral("Continue")));
        ASSERT_TRUE(e2e::waitUntil([&] { return shows(QStringLiteral("%1 of 7").arg(step)); }));
    }
    ASSERT_TRUE(press(QStringLiteral("Skip tutorial")));
    EXPECT_TRUE(e2e::waitUntil([&] { return storedFlag(QStringLiteral("tovira_onboarding_dismissed")) == true; }));
    EXPECT_EQ(storedFlag(QStringLiteral("tovira_onboarding_completed")), false);
    EXPECT_TRUE(e2e::waitUntil([&] { return !shows(QStringLiteral("Skip tutorial")); }));
    EXPECT_EQ(normalWindows().size(), 1);
}

TEST_F(TutorialE2E, AtTheWindowsMinimumSizeTheCardIsScaled)
{
    start();
    ASSERT_TRUE(e2e::waitUntil([&] { return shows(QStringLiteral("Skip tutorial")); }, 30000));
    const QList<WId> windows = normalWindows();
    ASSERT_EQ(windows.size(), 1);
    e2e::run(QStringLiteral("xdotool"),
        { QStringLiteral("windowsize"), QString::number(windows.first()), QStringLiteral("1040"), QStringLiteral("700") });
    // Scaled, the card is drawn through a view that assistive tools see by its label: the card's design
    // size times min(992 / 940, 668 / 720).
    const auto scaledWidths = [&] {
        QList<int> widths;
        const QString lines = runScript(QStringLiteral("tutorial_controls.py"),
            { QStringLiteral("extents"), QStringLiteral("Tovira onboarding") })
                                  .value_or(QString());
        for (const QString &line : lines.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            widths << line.section(QLatin1Char(' '), 2, 2).toInt();
        return widths;
    };
    EXPECT_TRUE(e2e::waitUntil([&] {
        const QList<int> widths = scaledWidths();
        return std::any_of(widths.begin(), widths.end(), [](int w) { return w >= 868 && w <= 876; });
    }));
    screenshot(QStringLiteral("tutorial-e2e-minimum-size.png"));
    // The keys still reach the card.
    key("Return");
    e2e::waitUntil([] { return false; }, 500);
    e2e::run(QStringLiteral("xdotool"),
        { QStringLiteral("windowsize"), QString::number(windows.first()), QStringLiteral("1200"), QStringLiteral("800") });
    EXPECT_TRUE(e2e::waitUntil([&] { return shows(QStringLiteral("2 of 7")); }));
}

} // namespace
