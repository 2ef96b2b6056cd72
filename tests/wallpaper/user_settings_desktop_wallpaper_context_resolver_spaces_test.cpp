/*
 * These tests follow a screen from its identifiers to the current Space that the system reports
 * for it, and back from an identifier text to a screen. The Space lookup reads from a fake system
 * source that is made anew for each row. The screen lookup goes through the process-wide screen
 * source of DisplayDescriptor, which the fixture installs before a test and removes after it.
 */
#include "wallpaper/user_settings_desktop_wallpaper_context_resolver.h"

#include "settings/display_descriptor.h"

#include "fake_wallpaper_system_source.h"
#include "wallpaper_store_test_support.h"

using Resolver = UserSettingsDesktopWallpaperContextResolver;
using namespace wallpaper_store_test;

namespace {

// Both values are QVariant so that rows can store a wrong type, such as a number as the identifier
// or a text as the Space.
QVariantMap spaceEntry(const QVariant &displayIdentifier, const QVariant &currentSpace)
{
    return { { qs("Display Identifier"), displayIdentifier }, { qs("Current Space"), currentSpace } };
}

QVariantMap space(const char *uuid)
{
    return { { qs("uuid"), qs(uuid) } };
}

// The connector name is what separates this screen from a plain numbered one: with it, the
// identifier comes from the descriptor and not from the number.
kit::ScreenInfo namedScreen(quint32 number, const char *connector)
{
    kit::ScreenInfo screen = screenNumbered(number);
    screen.name = qs(connector);
    return screen;
}

} // namespace

TEST(WallpaperSpacesTest, DisplayIdentifiersOfAScreen)
{
    EXPECT_EQ(Resolver::displayIdentifiers(screenNumbered(7)),
        (Resolver::DisplayIdentifiers { .descriptorId = qs("7"), .screenNumber = qs("7"), .displayUUID = std::nullopt }));
    // Without a display number the number and the identifier are "0".
    EXPECT_EQ(Resolver::displayIdentifiers(screenNumbered(0)),
        (Resolver::DisplayIdentifiers { .descriptorId = qs("0"), .screenNumber = qs("0"), .displayUUID = std::nullopt }));
    // A screen with a connector has the descriptor's identifier.
    const kit::ScreenInfo connected = namedScreen(65, "HDMI-1");
    const Resolver::DisplayIdentifiers identifiers = Resolver::displayIdentifiers(connected);
    EXPECT_EQ(identifiers.descriptorId, DisplayDescriptor::fromScreen(connected)->id);
    // The comparison above would also hold if the descriptor itself fell back to the number; this
    // line rules that out.
    EXPECT_NE(identifiers.descriptorId, qs("65"));
    EXPECT_EQ(identifiers.screenNumber, qs("65"));
}

// Candidates come in the order descriptor, number, UUID, which later decides which match wins.
// Duplicates are dropped after lower-casing, so "ABC-1" and "abc-1" leave one entry in the first
// place, and empty texts are left out.
TEST(WallpaperSpacesTest, IdentifierCandidatesAreLowerCaseAndDistinct)
{
    EXPECT_EQ(Resolver::displayIdentifierCandidates({ .descriptorId = qs("ABC-1"), .screenNumber = qs("7"),
                  .displayUUID = qs("abc-1") }),
        QStringList({ qs("abc-1"), qs("7") }));
    EXPECT_EQ(Resolver::displayIdentifierCandidates({ .descriptorId = qs(""), .screenNumber = qs("0"),
                  .displayUUID = qs("E1F2") }),
        QStringList({ qs("0"), qs("e1f2") }));
}

TEST(WallpaperSpacesTest, CurrentSpace)
{
    const Resolver::DisplayIdentifiers identifiers { .descriptorId = qs("4268-41234-0-77"), .screenNumber = qs("7"),
        .displayUUID = qs("0a1b2c3d-0000-4000-8000-000000000001") };
    struct Case
    {
        const char *name;
        // Empty when the system reports no Spaces; a value of the wrong type is a separate case.
        std::optional<QVariant> spaces;
        std::optional<QString> expected;
    };
    // Identifiers must match as a whole, apart from case: "70" does not match the number 7. One
    // element that is no dictionary rejects the entire list, even though the entry after it would
    // match, while a matching dictionary without a usable Space is merely passed over.
    const Case cases[] = {
        { "no Spaces at all", std::nullopt, std::nullopt },
        { "the display UUID in upper case matches; the Space is kept as stored",
            QVariantList { spaceEntry(qs("0A1B2C3D-0000-4000-8000-000000000001"), space("Space-UUID-1")) }, qs("Space-UUID-1") },
        { "the display number matches",
            QVariantList { spaceEntry(qs("8"), space("other")), spaceEntry(qs("7"), space("seven")) }, qs("seven") },
        { "a matching entry without a Space is passed over",
            QVariantList { spaceEntry(qs("7"), qs("not a dictionary")), spaceEntry(qs("7"), space("")),
                spaceEntry(qs("4268-41234-0-77"), space("by-descriptor")) },
            qs("by-descriptor") },
        { "an identifier that is no string does not match", QVariantList { spaceEntry(7, space("seven")) }, std::nullopt },
        { "a display not listed", QVariantList { spaceEntry(qs("70"), space("seventy")) }, std::nullopt },
        { "a list with something else than dictionaries",
            QVariantList { qs("x"), spaceEntry(qs("7"), space("seven")) }, std::nullopt },
        { "no list", QVariant(QVariantMap()), std::nullopt },
    };
    for (const Case &c : cases) {
        FakeWallpaperSystemSource system;
        system.spaces = c.spaces;
        EXPECT_EQ(Resolver::currentSpaceUUID(identifiers, system), c.expected) << c.name;
    }
}

class WallpaperScreenLookupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The function reads m_screens at every call, so a test can change the list after this
        // point. It captures the fixture, which is why TearDown must remove it before the fixture
        // is destroyed.
        DisplayDescriptor::setScreenSource([this] { return m_screens; });
    }
    void TearDown() override { DisplayDescriptor::setScreenSource({}); }

    // The order matters: the first screen is the primary one. The two also cover both kinds of
    // identifier, one from a connector and one from the number alone.
    QList<kit::ScreenInfo> m_screens { namedScreen(65, "DP-1"), screenNumbered(7) };
};

TEST_F(WallpaperScreenLookupTest, ScreenForDisplayId)
{
    // Taken from DisplayDescriptor and not written out, so the test does not depend on the format
    // of the identifier.
    const QString descriptorId = DisplayDescriptor::displayIdForScreen(m_screens[0]);
    struct Case
    {
        const char *name;
        QString displayId;
        std::optional<quint32> expectedNumber;
    };
    const Case cases[] = {
        { "the descriptor identifier", descriptorId, 65 },
        { "the descriptor identifier in upper case with blanks", qs(" ") + descriptorId.toUpper() + qs("\n"), 65 },
        { "the display number", qs("65"), 65 },
        { "the display number with blanks", qs(" 7 "), 7 },
        { "blank", qs(" \t"), std::nullopt },
        { "unknown", qs("66"), std::nullopt },
    };
    for (const Case &c : cases) {
        const std::optional<kit::ScreenInfo> screen = Resolver::screenForDisplayId(c.displayId);
        EXPECT_EQ(screen ? std::optional(screen->number) : std::nullopt, c.expectedNumber) << c.name;
    }
}

TEST_F(WallpaperScreenLookupTest, ScreenForDisplayIds)
{
    // Reduces a screen to its number, keeping "no screen" distinct from a screen with the number
    // 0.
    const auto number = [](const std::optional<kit::ScreenInfo> &screen) {
        return screen ? std::optional(screen->number) : std::nullopt;
    };
    EXPECT_EQ(number(Resolver::screenForDisplayIds(qs("7"), qs("65"))), 7u);
    EXPECT_EQ(number(Resolver::screenForDisplayIds(std::nullopt, qs("7"))), 7u);
    // A first identifier that names no screen does not fall back to the second.
    EXPECT_EQ(number(Resolver::screenForDisplayIds(qs("99"), qs("7"))), std::nullopt);
    // Without identifiers the primary (first) screen.
    EXPECT_EQ(number(Resolver::screenForDisplayIds(std::nullopt, std::nullopt)), 65u);
    // The installed source now returns an empty list, so not even a primary screen is left.
    m_screens.clear();
    EXPECT_EQ(number(Resolver::screenForDisplayIds(std::nullopt, std::nullopt)), std::nullopt);
}
