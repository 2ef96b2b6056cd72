/*
 * Pins the exact wording the launch screen shows for the screen saver, as a function of two flags:
 * whether an install is running and whether the module is already there. One table goes through
 * the four combinations, and further tests cover the badge, the location hint and the punctuation.
 * The functions are called directly, with no widgets or shared state.
 */
#include "onboarding/launch_state_texts.h"

#include <gtest/gtest.h>

namespace {

struct TwoFlagCase
{
    const char *name;
    bool isInstalling;
    bool isInstalled;
    const char *status;
    const char *button;
};

TEST(LaunchStateTexts, StepStatusAndButtonDecideBusyFirstThenInstallOrReinstall)
{
    // A running install decides the status text whatever the second flag says, so the last two
    // rows share it. The button still tells them apart: "Installing" against "Reinstalling".
    const TwoFlagCase cases[] = {
        { "idle, not installed", false, false, "Not installed yet — click the button above to get started.",
            "Install Screen Saver" },
        { "idle, installed", false, true, "Installed — select Tovira in XScreenSaver Settings to finish.",
            "Reinstall Screen Saver" },
        { "installing, not installed", true, false, "Installing… This may take a moment.", "Installing Screen Saver…" },
        { "installing, installed", true, true, "Installing… This may take a moment.", "Reinstalling Screen Saver…" },
    };
    for (const TwoFlagCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The expected texts hold a dash and an ellipsis beyond Latin-1, so they must be read as
        // UTF-8.
        EXPECT_EQ(screenSaverStepStatusText(c.isInstalling, c.isInstalled), QString::fromUtf8(c.status));
        EXPECT_EQ(screenSaverInstallButtonTitle(c.isInstalling, c.isInstalled), QString::fromUtf8(c.button));
    }
}

TEST(LaunchStateTexts, BadgeAndLocationHint)
{
    EXPECT_EQ(screenSaverInstallStatusText(true), QStringLiteral("Installed"));
    EXPECT_EQ(screenSaverInstallStatusText(false), QStringLiteral("Not installed"));
    EXPECT_EQ(screenSaverLocationHint(),
        QString::fromUtf8("In XScreenSaver Settings › Display Modes, find Tovira in the list."));
}

TEST(LaunchStateTexts, UseTypographicCharactersNotAsciiLookAlikes)
{
    const QString texts[] = { screenSaverLocationHint(), screenSaverStepStatusText(false, true),
        screenSaverStepStatusText(true, false), screenSaverInstallButtonTitle(true, true) };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(text.contains(QStringLiteral("...")));
        EXPECT_FALSE(text.contains(QStringLiteral(" - ")));
        EXPECT_FALSE(text.contains(QStringLiteral(" > ")));
    }
    // The checks above would also pass for a text without any separator, so the real characters
    // are required too: › (203A), — (2014) and … (2026).
    EXPECT_TRUE(screenSaverLocationHint().contains(QChar(0x203A)));
    EXPECT_TRUE(screenSaverStepStatusText(false, true).contains(QChar(0x2014)));
    EXPECT_TRUE(screenSaverStepStatusText(true, false).contains(QChar(0x2026)));
}

} // namespace
