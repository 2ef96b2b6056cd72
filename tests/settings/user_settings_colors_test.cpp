/*
 * Checks how the text colour of a display and the flap colour of a face are found, and how flap
 * choices are written back. Reading goes from the narrowest source to the global one, with two
 * stacks in the render context able to supply a temporary override or the display being drawn. The
 * middle test covers the pure function that merges a choice into an entry; the last one runs
 * choices through the store's setters and looks at which entry changed.
 */
#include "settings/user_settings.h"

#include "user_settings_test_support.h"

#include <functional>

using Access = UserSettingsTestAccess;

namespace {

using Arrange = std::function<void(UserSettings &)>;

// The entry keys below spell this id out, as in A|flip-type, so a change here must be made in them
// too.
const QString splitFlap = QStringLiteral("flip-type");

class ColorTest : public UserSettingsTest
{
protected:
    ColorTest()
    {
        m_displays = { displayA(), displayB() };
        store();
        drain();
    }

    // Goes further than the entry maps because the cases also change the global mode and push onto
    // the render stacks without popping. A leftover override or drawn display would change the
    // answer of the next case.
    void reset()
    {
        UserSettings &s = store();
        Access::records(s).clear();
        Access::faceConfigs(s).clear();
        Access::displayFaceConfigs(s).clear();
        Access::contentColorMode(s) = ContentColorMode::automatic;
        Access::customContentColor(s).reset();
        while (!s.renderContextState().galleryContentColorOverrideStack().isEmpty())
            s.renderContextState().galleryContentColorOverrideStack().pop();
        while (!s.renderContextState().renderingDisplayContextStack().isEmpty())
            s.renderContextState().renderingDisplayContextStack().pop();
    }
};

} // namespace

// A matching override comes first, then the colour settings of the display. Automatic, and custom
// with no colour anywhere, give no explicit colour.
TEST_F(ColorTest, ExplicitContentColour)
{
    const struct
    {
        const char *name;
        Arrange setup;
        std::optional<QString> display;
        std::optional<QColor> expected;
    } cases[] = {
        { "automatic", [](UserSettings &) {}, qs("A"), std::nullopt },
        { "custom without a colour",
            [](UserSettings &s) { Access::contentColorMode(s) = ContentColorMode::custom; }, qs("A"),
            std::nullopt },
        { "a fixed mode", [](UserSettings &s) { Access::contentColorMode(s) = ContentColorMode::appleRed; },
            std::nullopt, color(ContentColorMode::appleRed) },
        { "an override for another display does not apply",
            [](UserSettings &s) {
                Access::contentColorMode(s) = ContentColorMode::paper;
                // The override names B while A is asked for, so the global paper colour must come
                // through.
                s.renderContextState().galleryContentColorOverrideStack().push(GalleryContentColorOverride {
                    .displayId = qs("B"), .mode = ContentColorMode::appleRed, .customColor = std::nullopt });
            },
            qs("A"), color(ContentColorMode::paper) },
        { "an override without a display matches no display only",
            [](UserSettings &s) {
                // An override without a display is not a wildcard. It would match a query without
                // a display, but this one asks for A and gets the automatic result.
                s.renderContextState().galleryContentColorOverrideStack().push(
                    GalleryContentColorOverride { .displayId = std::nullopt,
                        .mode = ContentColorMode::appleRed,
                        .customColor = std::nullopt });
            },
            qs("A"), std::nullopt },
        { "a custom override without colour takes the display's",
            [](UserSettings &s) {
                DisplaySettings record = recordFor(qs("A"));
                record.useGlobalContentColor = false;
                // The override says custom but brings no colour, so the colour is looked up in A's
                // own settings.
                record.customContentColorHex = qs("#336699");
                Access::records(s).insert(qs("A"), record);
                s.renderContextState().galleryContentColorOverrideStack().push(GalleryContentColorOverride {
                    .displayId = qs("A"), .mode = ContentColorMode::custom, .customColor = std::nullopt });
            },
            qs("A"), qtColor("#336699") },
        { "no display: the display being drawn",
            [](UserSettings &s) {
                Access::faceConfigs(s)[splitFlap].contentColorModeRawValue = qs("appleTeal");
                // The query names no display, so B on the stack stands in for it, and B's face
                // leads to the teal entry. Without the push the global automatic mode would give
                // no colour.
                s.renderContextState().renderingDisplayContextStack().push(qs("B"));
            },
            std::nullopt, color(ContentColorMode::appleTeal) },
    };
    for (const auto &c : cases) {
        reset();
        c.setup(store());
        EXPECT_EQ(store().contentColor(c.display), c.expected) << c.name;
    }
}

// Mode and colour are read by separate calls and checked together, since they must agree on which
// entry they use.
TEST_F(ColorTest, FlapColourResolution)
{
    const struct
    {
        const char *name;
        Arrange setup;
        ContentColorMode mode;
        std::optional<QColor> color;
    } cases[] = {
        { "nothing set", [](UserSettings &) {}, ContentColorMode::automatic, std::nullopt },
        { "a display entry without flap values does not hide the face entry",
            [](UserSettings &s) {
                // The narrower entry exists but says nothing about flaps. It has to be passed
                // over, or setting a background for one display would lose the flap colour of the
                // face.
                Access::displayFaceConfigs(s)[qs("A|flip-type")].backgroundPresetRawValue = qs("paper");
                Access::faceConfigs(s)[splitFlap].departureFlapColorModeRawValue = qs("appleRed");
            },
            ContentColorMode::appleRed, qtColor("#F06A62") },
        { "an unknown mode with only the older colour text",
            [](UserSettings &s) {
                FaceColorConfig &entry = Access::displayFaceConfigs(s)[qs("A|flip-type")];
                // An unknown mode name is not an error: with a colour text present the entry is
                // read as custom.
                entry.departureFlapColorModeRawValue = qs("neon");
                entry.departureFlapColorHex = qs("#102030");
            },
            ContentColorMode::custom, qtColor("#102030") },
        { "custom prefers its own colour text",
            [](UserSettings &s) {
                FaceColorConfig &entry = Access::faceConfigs(s)[splitFlap];
                entry.departureFlapColorModeRawValue = qs("custom");
                // Both colour texts are set and differ, so the result shows which has priority:
                // #AABBCC, not the older #102030.
                entry.departureCustomFlapColorHex = qs("#AABBCC");
                entry.departureFlapColorHex = qs("#102030");
            },
            ContentColorMode::custom, qtColor("#AABBCC") },
        { "custom with unreadable text",
            [](UserSettings &s) {
                // The presence of the text is enough to make the mode custom, even though it
                // cannot be read as a colour and gives none.
                Access::faceConfigs(s)[splitFlap].departureCustomFlapColorHex = qs("#12");
            },
            ContentColorMode::custom, std::nullopt },
    };
    for (const auto &c : cases) {
        reset();
        c.setup(store());
        EXPECT_EQ(store().departureFlapColorModeForFace(splitFlap, qs("A")), c.mode) << c.name;
        EXPECT_EQ(store().departureFlapColor(splitFlap, qs("A")), c.color) << c.name;
    }
    reset();
    // The call below has no arguments, so both the display and its face must come from the render
    // context.
    Access::displayFaceConfigs(store())[qs("B|flip-type")].departureFlapColorModeRawValue = qs("slate");
    store().renderContextState().renderingDisplayContextStack().push(qs("B"));
    EXPECT_EQ(store().departureFlapColorMode(), ContentColorMode::slate) << "the display being drawn";
}

// The function returns a new entry and leaves the base as it was; each step here starts from an
// earlier result.
TEST(FlapColourChoiceTest, WithColorsKeepsTheOtherFieldsAndDropsTheOlderText)
{
    const FaceColorConfig base { .backgroundPresetRawValue = qs("paper"),
        .departureFlapColorHex = qs("#a0b0c0") };
    const FaceColorConfig custom = withColors(ContentColorMode::custom, std::nullopt, base);
    EXPECT_EQ(custom.departureFlapColorModeRawValue, qs("custom"));
    EXPECT_EQ(custom.departureCustomFlapColorHex, qs("#A0B0C0")) << "carried over, in upper case";
    EXPECT_EQ(custom.departureFlapColorHex, std::nullopt);
    EXPECT_EQ(custom.backgroundPresetRawValue, qs("paper"));

    // White is passed along with a fixed mode and must be dropped, together with the custom colour
    // held by the base.
    const FaceColorConfig fixed = withColors(ContentColorMode::appleRed, qtColor("#FFFFFF"), custom);
    EXPECT_EQ(fixed.departureFlapColorModeRawValue, qs("appleRed"));
    EXPECT_EQ(fixed.departureCustomFlapColorHex, std::nullopt);

    const FaceColorConfig kept = withColors(std::nullopt, qtColor("#010203"), custom);
    EXPECT_EQ(kept.departureFlapColorModeRawValue, qs("custom")) << "without a mode the base's applies";
    EXPECT_EQ(kept.departureCustomFlapColorHex, qs("#010203"));

    // Automatic is stored as the absence of flap values, not as a mode name, so an entry with
    // nothing else in it ends up empty.
    const FaceColorConfig automatic = withColors(ContentColorMode::automatic, std::nullopt, custom);
    EXPECT_EQ(automatic, (FaceColorConfig { .backgroundPresetRawValue = qs("paper") }));
}

// Without a display the choice goes to the entry of the face, with one to the entry of display and
// face.
TEST_F(ColorTest, FlapChoicesAreStoredInTheRightEntry)
{
    UserSettings &s = store();
    s.setDepartureFlapColorMode(ContentColorMode::appleRed, splitFlap, std::nullopt);
    EXPECT_EQ(s.faceColorConfigsByFaceId().value(splitFlap).departureFlapColorModeRawValue, qs("appleRed"));
    s.setDepartureFlapColorMode(ContentColorMode::automatic, splitFlap, std::nullopt);
    EXPECT_FALSE(s.faceColorConfigsByFaceId().contains(splitFlap)) << "left with nothing, the entry goes";

    // Setting a colour for A does not need a mode set first; the colour is found again by the
    // query below.
    s.setDepartureCustomFlapColor(qtColor("#112233"), splitFlap, qs("A"));
    EXPECT_EQ(s.faceColorConfigsByDisplayFaceId().value(qs("A|flip-type")).departureCustomFlapColorHex,
        qs("#112233"));
    EXPECT_EQ(s.departureFlapColor(splitFlap, qs("A")), qtColor("#112233"));
    // Clearing the colour leaves the entry empty, so it is removed. The face entry went earlier,
    // so the mode falls all the way back to automatic.
    s.setDepartureCustomFlapColor(std::nullopt, splitFlap, qs("A"));
    EXPECT_FALSE(s.faceColorConfigsByDisplayFaceId().contains(qs("A|flip-type")));
    EXPECT_EQ(s.departureFlapColorModeForFace(splitFlap, qs("A")), ContentColorMode::automatic);
}
