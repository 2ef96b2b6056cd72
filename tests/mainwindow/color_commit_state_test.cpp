// The colour commit on its own: a face target writes the face's configuration and keeps every other
// override; clear() stops the scheduled write.
#include "mainwindow/color_commit_state.h"

#include "kit/defaults.h"
#include "kit/test_clock.h"
#include "settings/face_color_config.h"
#include "settings/user_settings.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// Drives ColorCommitState against a UserSettings stored in a temporary directory, with time moved
// by a test clock. Each test fills the pending fields, schedules a write, ends the burst by
// flush(), elapsed time or clear(), and reads the outcome back from the settings. The members
// initialise in declaration order, so the directory must precede the defaults that take their path
// from it, and the defaults the settings.
class ColorCommitStateTest : public testing::Test
{
protected:
    kit::TestClock clock;
    QTemporaryDir dir;
    kit::Defaults defaults { dir.filePath(QStringLiteral("settings.json")) };
    UserSettings settings { defaults, {} };
};

TEST_F(ColorCommitStateTest, AFaceTargetWritesTheFacesConfigurationAndKeepsItsOtherValues)
{
    // One pass for the face's configuration without a display, one for its configuration on
    // "display-a"; both passes share the fixture's settings.
    for (const std::optional<QString> &display :
        { std::optional<QString>(), std::optional<QString>("display-a") }) {
        FaceColorConfig config;
        // Seeds a value the commit does not carry, so finding it again below shows that the commit
        // merges into the stored configuration instead of replacing it.
        config.backgroundPresetRawValue = QStringLiteral("midnight");
        if (display)
            settings.setDisplayFaceColorConfig(config, QStringLiteral("type-blocks"), *display);
        else
            settings.setFaceColorConfig(config, QStringLiteral("type-blocks"));
        ColorCommitState state;
        state.targetFaceId = QStringLiteral("type-blocks");
        state.targetFaceDisplayId = display;
        state.pendingSolidColor = QColor(255, 0, 0);
        state.pendingGradientAngle = 30;
        state.pendingContentColor = QColor(0, 0, 255);
        state.scheduleCommit(settings);
        EXPECT_TRUE(state.hasPending());
        state.flush(settings);
        EXPECT_FALSE(state.hasPending());
        // The flush drops the target too, so a later edit on this state has to name its face
        // again.
        EXPECT_FALSE(state.targetFaceId);
        const FaceColorConfig written = display
            ? settings.faceColorConfigForDisplayFace(QStringLiteral("type-blocks"), display)
            : settings.faceColorConfigForFace(QStringLiteral("type-blocks"));
        EXPECT_EQ(written.backgroundPresetRawValue, QStringLiteral("midnight"));
        // Colours are stored as upper-case hex text: QColor(255, 0, 0) is read back as "#FF0000".
        EXPECT_EQ(written.customSolidColorHex, QStringLiteral("#FF0000"));
        EXPECT_EQ(written.customGradientAngle, 30.0);
        EXPECT_EQ(written.customContentColorHex, QStringLiteral("#0000FF"));
        // No start colour was pending, and an absent pending value must not turn into a stored
        // one.
        EXPECT_FALSE(written.customGradientStartColorHex);
        clock.advance(1.0); // the flushed write never comes again
        // The colour belongs to the face alone: the setting shared by all faces stays unset.
        EXPECT_EQ(settings.customSolidColor(), std::nullopt);
    }
}

TEST_F(ColorCommitStateTest, AScheduledWriteComesOnceAndClearStopsIt)
{
    ColorCommitState state;
    state.pendingSolidColor = QColor(0, 255, 0);
    state.scheduleCommit(settings);
    state.scheduleCommit(settings); // one timer per burst
    clock.advance(ColorCommitState::commitInterval);
    EXPECT_EQ(settings.customSolidColor(), QColor(0, 255, 0));
    EXPECT_FALSE(state.hasTimer());

    // Blue is pending while green is already stored, so green after the wait means that the
    // cleared write never ran.
    state.pendingSolidColor = QColor(0, 0, 255);
    state.scheduleCommit(settings);
    state.clear();
    EXPECT_FALSE(state.hasPending());
    clock.advance(1.0);
    EXPECT_EQ(settings.customSolidColor(), QColor(0, 255, 0));
}

} // namespace
