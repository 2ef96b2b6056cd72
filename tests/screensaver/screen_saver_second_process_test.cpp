/*
 * Assigns a screen-saver face through UserSettings and then starts a separate reader program,
 * whose printed values show what had reached the disk by then. The assignment travels from the
 * settings through the current ScreenSaverAssignmentSink, so the sink has to be set before the
 * call.
 */
#include "screen_saver_test_stores.h"

#include "screensaver/screen_saver_assignment_store_sink.h"
#include "settings/multi_display_diagnostics.h"
#include "settings/user_settings.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using SecondProcessTest = ScreenSaverStoresTest;

// The screen saver may start the moment the application has assigned a face: the writes are on disk
// when the assignment returns, not a moment later.
TEST_F(SecondProcessTest, AnotherProcessReadsTheAssignmentAsSoonAsItReturns)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The settings get a file in the temporary folder, while the suite store is the process-wide
    // one that the fixture has emptied.
    kit::Defaults defaults(dir.filePath(QStringLiteral("settings.json")));
    MultiDisplayDiagnostics diagnostics(defaults);
    UserSettings settings(defaults,
        UserSettings::Environment { .connectedDisplays = [] { return QList<DisplayDescriptor>(); },
            .diagnostics = &diagnostics,
            .screenSaverSuite = &ScreenSaverSuite::suiteDefaults() });
    settings.setBackgroundPreset(BackgroundPreset::paper);
    ScreenSaverAssignmentStoreSink sink;
    ScreenSaverAssignmentSink::setCurrent(&sink);
    settings.assignScreenSaverFace(QStringLiteral("word-clock"));
    // The sink is a local object, so the global pointer to it is cleared before it goes out of
    // scope.
    ScreenSaverAssignmentSink::setCurrent(nullptr);

    // Nothing is flushed and no event loop is run between the assignment and this start. Adding
    // either here would hide a write that comes late.
    QProcess reader;
    reader.start(QStringLiteral(TOVIRA_ASSIGNMENT_READER), {});
    ASSERT_TRUE(reader.waitForFinished(30000)) << reader.errorString().toStdString();
    EXPECT_EQ(reader.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(reader.readAllStandardOutput()),
        QStringLiteral("screensaver.assignedFaceId=word-clock\n"
                       "screensaver.pendingAssignedFaceId=word-clock\n"
                       "screensaver.selectedFaceId=word-clock\n"
                       "screensaver.palettePreset=paper\n"
                       "screensaver.backgroundMode=solid\n"));
}

} // namespace
