/*
 * These tests pin down how stored option values become a selection, a dark preference, metadata
 * and a variant token. Most of them are tables: each row holds an input and the exact result
 * expected, and its name is printed when it fails. The metadata rows mostly start from encoded
 * bytes built by the helpers, so they cover decoding and interpretation together, while the other
 * tests pass plain dictionaries or texts straight to one function. The tests share no state and
 * can run in any order.
 */
#include "wallpaper/user_settings_desktop_wallpaper_context_resolver.h"

#include "wallpaper_store_test_support.h"

using Resolver = UserSettingsDesktopWallpaperContextResolver;
using namespace wallpaper_store_test;

namespace {

// Without a flag name the item holds only its identifier and the flag value is ignored. The value
// is a QVariant so that its stored type survives, because the rows must tell the number 1 from
// true and 0 from false.
QVariantMap item(const char *id, const char *flag = nullptr, const QVariant &flagValue = {})
{
    QVariantMap result { { qs("id"), qs(id) } };
    if (flag)
        result.insert(qs(flag), flagValue);
    return result;
}

// Wraps the values as encoded data, the form in which optionMetadata reads them. Rows about
// undecodable options build this dictionary by hand instead.
QVariantMap content(const QVariantMap &values)
{
    return { { qs("EncodedOptionValues"), encodedOptions(values) } };
}

// A group with a selection but no picker, so it sets a value without also counting as a group that
// offers a choice.
QVariantMap selected(const char *id)
{
    return { { qs("selectedID"), qs(id) } };
}

} // namespace

// The direct keys are tried first in a fixed order, then the picker: a flagged item with an
// identifier wins, otherwise the first usable item. In the row about key order, QVariantMap sorts
// its keys as currentID, selectedId, value, so taking the first stored key would give "c"; the
// expected "s" shows that the order comes from the resolver.
TEST(WallpaperOptionValuesTest, SelectedOptionID)
{
    struct Case
    {
        const char *name;
        QVariantMap group;
        // An empty optional means that nothing is selected. An empty identifier is not a result
        // either: the rows expect the search to go on past it.
        std::optional<QString> expected;
    };
    // An unusable value ends only its own step and not the search. For example, selected with an
    // empty id falls through to value and gives "v", and an empty flagged item A leaves the
    // flagged item B to win.
    const Case cases[] = {
        { "a blank selectedID is skipped for selection",
            { { qs("selectedID"), qs("  \n") }, { qs("selection"), qs("dark") } }, qs("dark") },
        { "the keys in their order, not the stored one",
            { { qs("value"), qs("v") }, { qs("currentID"), qs("c") }, { qs("selectedId"), qs("s") } }, qs("s") },
        { "a selected text is kept untrimmed", { { qs("selectedID"), qs(" Dark ") } }, qs(" Dark ") },
        { "a dictionary with an id", { { qs("activeID"), QVariantMap { { qs("id"), qs("x") } } } }, qs("x") },
        { "a dictionary with an empty id is passed over",
            { { qs("selected"), QVariantMap { { qs("id"), qs("") } } }, { qs("value"), qs("v") } }, qs("v") },
        { "another type under a key is passed over", { { qs("selectedID"), 3 }, { qs("value"), qs("v") } }, qs("v") },
        { "a picker without flags: the item whose key sorts first",
            { { qs("picker"), QVariantMap { { qs("b"), item("B") }, { qs("a"), item("A") } } } }, qs("A") },
        { "a flag given as the number 1",
            { { qs("picker"), QVariantMap { { qs("a"), item("A") }, { qs("b"), item("B", "isSelected", 1) } } } }, qs("B") },
        { "a Boolean flag", { { qs("picker"), QVariantMap { { qs("a"), item("A") }, { qs("b"), item("B", "current", true) } } } },
            qs("B") },
        { "false and 0 flags do not count",
            { { qs("picker"),
                QVariantMap { { qs("a"), item("A", "selected", false) }, { qs("b"), item("B", "active", 0) } } } },
            qs("A") },
        { "a flagged item without an id is passed over",
            { { qs("picker"),
                QVariantMap { { qs("a"), item("", "selected", true) }, { qs("b"), item("B", "selected", true) } } } },
            qs("B") },
        { "picker items that are no dictionary are skipped",
            { { qs("picker"), QVariantMap { { qs("a"), qs("A") }, { qs("b"), item("B") } } } }, qs("B") },
        { "direct keys come before the picker",
            { { qs("value"), qs("v") }, { qs("picker"), QVariantMap { { qs("a"), item("A", "selected", true) } } } }, qs("v") },
        { "nothing selected", { { qs("picker"), QVariantMap() } }, std::nullopt },
    };
    for (const Case &c : cases)
        EXPECT_EQ(Resolver::selectedOptionID(c.group), c.expected) << c.name;
}

// An automatic or dynamic style ends the search without a preference, even beside a dark mode. A
// text such as "plain" decides nothing and lets the next source speak: "plain", then "automatic",
// then a dark appearance gives true. The provider only changes the order: with a light style and a
// dark mode, a dynamic provider yields false and any other provider true.
TEST(WallpaperOptionValuesTest, DarkPreferenceOrder)
{
    const std::optional<QString> none;
    const auto text = [](const char *value) { return std::optional<QString>(qs(value)); };
    struct Case
    {
        const char *name;
        std::optional<QString> style, mode, appearance, provider;
        // Three outcomes: true for dark, false for light, and empty when the options leave the
        // question open.
        std::optional<bool> expected;
    };
    const Case cases[] = {
        { "no style: an automatic mode and a light appearance", none, text("automatic"), text("light"), none, false },
        { "no style: both automatic", none, text("Automatic"), text("automatic"), none, std::nullopt },
        { "no style and nothing explicit", none, none, none, none, std::nullopt },
        { "no style: a dark mode, trimmed and lower-cased", none, text(" Dark "), none, none, true },
        { "an automatic style", text(" AUTOMATIC"), text("dark"), none, none, std::nullopt },
        { "a dynamic style", text("dynamic"), text("dark"), text("dark"), none, std::nullopt },
        { "a dynamic provider: the style first", text("light"), text("dark"), none, text("com.example.Dynamic"), false },
        { "any other provider: the appearance mode first", text("light"), text("dark"), none, text("com.example.still"), true },
        { "the appearance last", text("plain"), text("automatic"), text("dark"), none, true },
        { "a style that says nothing", text("plain"), none, none, none, std::nullopt },
        { "Tahoe with both automatic", text("dark"), text("automatic"), text("automatic"),
            text(" com.apple.NeptuneOneExtension "), std::nullopt },
    };
    for (const Case &c : cases)
        EXPECT_EQ(Resolver::resolvePrefersDarkVariant(c.style, c.mode, c.appearance, c.provider), c.expected) << c.name;

    // An empty optional equals neither true nor false, so these comparisons also prove that a
    // value is present.
    EXPECT_EQ(Resolver::darkPreference(qs("dark")), true);
    EXPECT_EQ(Resolver::darkPreference(qs("light")), false);
    EXPECT_EQ(Resolver::darkPreference(qs("Dark")), std::nullopt); // callers normalise first
    // A blank text becomes an absent one, not an empty string.
    EXPECT_EQ(Resolver::normalizedOptionText(qs(" \n")), std::nullopt);
    EXPECT_EQ(Resolver::normalizedOptionText(qs(" Light\t")), qs("light"));
}

// The whole structure is compared, so a member that a row does not name must keep its default
// value. A change that sets one more member therefore fails here, even if the named ones are still
// right.
TEST(WallpaperOptionValuesTest, Metadata)
{
    using Metadata = Resolver::WallpaperOptionMetadata;
    // The picker is empty on purpose: the presence of the key is enough for the appearance to
    // count as selectable.
    const QVariantMap picker { { qs("picker"), QVariantMap() } };
    // Stored as doubles but compared with a colour made from floats. QColor keeps 16 bits for a
    // channel, and these shares of 65535 are the whole numbers 13107, 26214 and 39321, so the two
    // precisions give the same colour.
    const QVariantMap tint { { qs("components"), QVariantList { 0.2, 0.4, 0.6 } } };
    struct Case
    {
        const char *name;
        QVariantMap content;
        std::optional<QString> provider;
        Metadata expected;
    };
    // Compare the rows with content({}) and a dynamic provider to the last one: encoded options
    // without any group still ask for periodic sampling, but a content without the encoded key
    // gives the defaults, whatever the provider. Undecodable options give the defaults as well and
    // are not an error.
    const Case cases[] = {
        { "a style selected through a later key",
            content({ { qs("style"), QVariantMap { { qs("selectedID"), qs(" ") }, { qs("selection"), qs("dark") } } } }),
            std::nullopt, { .prefersDarkVariant = true, .styleID = qs("dark") } },
        { "a dynamic style, whatever the provider and pickers",
            content({ { qs("style"), QVariantMap { { qs("selectedID"), qs("Dynamic") }, { qs("picker"), QVariantMap() } } } }),
            qs("com.example.still"),
            { .hasAppearancePicker = true, .styleID = qs("dynamic"), .requiresPeriodicSampling = true } },
        { "another style ignores a dynamic provider",
            content({ { qs("style"), selected("Light") }, { qs("appearance"), picker } }), qs("com.example.dynamic"),
            { .prefersDarkVariant = false, .hasAppearancePicker = true, .shouldFallbackToSystemAppearance = true,
                .styleID = qs("light") } },
        { "an appearance picker without a selection leaves it to the system", content({ { qs("appearance"), picker } }),
            std::nullopt, { .hasAppearancePicker = true, .shouldFallbackToSystemAppearance = true } },
        { "no style: a dynamic provider changes by itself", content({}), qs(" Com.Example.DYNAMIC "),
            { .requiresPeriodicSampling = true } },
        { "no style: Tahoe changes by itself", content({}), qs("com.apple.NeptuneOneExtension"),
            { .requiresPeriodicSampling = true } },
        { "the colour scheme as stored and the colour of the values",
            content({ { qs("colorScheme"), selected(" Orange ") }, { qs("tint"), tint } }), std::nullopt,
            { .colorSchemeID = qs(" Orange "), .representativeColor = QColor::fromRgbF(0.2f, 0.4f, 0.6f) } },
        { "a picker of another group offers no appearance", content({ { qs("colorScheme"), picker } }), std::nullopt,
            {} },
        { "data that is no property list", { { qs("EncodedOptionValues"), QByteArray("<plist") } }, std::nullopt, {} },
        { "options that are no data", { { qs("EncodedOptionValues"), qs("text") } }, std::nullopt, {} },
        { "options that are no dictionary",
            { { qs("EncodedOptionValues"), QByteArray("<plist version=\"1.0\"><array/></plist>") } }, std::nullopt, {} },
        { "no options", {}, qs("com.example.dynamic"), {} },
    };
    for (const Case &c : cases)
        EXPECT_EQ(Resolver::optionMetadata(c.content, c.provider), c.expected) << c.name;
}

// Both lookups go through the "values" dictionary of the decoded options. Groups passed without
// that wrapper, or a "values" of another type, count as absent.
TEST(WallpaperOptionValuesTest, OptionGroupsNeedTheValuesDictionary)
{
    const QVariantMap groups { { qs("style"), QVariantMap { { qs("picker"), QVariantMap() }, { qs("value"), qs("x") } } } };
    // The names are alternatives: "appearance" is missing here, and the picker of "style" is
    // enough.
    EXPECT_TRUE(Resolver::optionGroupHasPicker({ { qs("values"), groups } }, { qs("appearance"), qs("style") }));
    EXPECT_FALSE(Resolver::optionGroupHasPicker({ { qs("values"), groups } }, { qs("appearance") }));
    EXPECT_FALSE(Resolver::optionGroupHasPicker(groups, { qs("style") }));
    EXPECT_EQ(Resolver::optionString({ { qs("values"), groups } }, { qs("style") }), qs("x"));
    EXPECT_EQ(Resolver::optionString({ { qs("values"), qs("style") } }, { qs("style") }), std::nullopt);
}

// The token joins its present parts with "#" in a fixed order: signature, appearance, provider,
// style, colour scheme. The signature stands without a label; the others are labelled, and their
// texts lower-cased. Thus " Automatic " becomes "style:automatic" and "Orange" becomes
// "colorscheme:orange".
TEST(WallpaperOptionValuesTest, VariantToken)
{
    const std::optional<QString> none;
    struct Case
    {
        const char *name;
        std::optional<QString> signature;
        // The appearance part needs both this flag and a known preference; with either one missing
        // it is left out.
        bool includeAppearance;
        std::optional<bool> dark;
        std::optional<QString> provider, style, scheme;
        // Empty when no part remains, so that a caller never gets an empty token.
        std::optional<QString> expected;
    };
    const Case cases[] = {
        { "signature, appearance and provider in order", qs("options:00ff"), true, true, qs("Com.Example.Sonoma"), none, none,
            qs("options:00ff#appearance:dark#provider:com.example.sonoma") },
        { "every part", qs("sig"), true, false, qs("p"), qs(" Automatic "), qs("Orange"),
            qs("sig#appearance:light#provider:p#style:automatic#colorscheme:orange") },
        { "no appearance without a picker", none, false, true, qs("p"), none, none, qs("provider:p") },
        { "no appearance without a preference", none, true, std::nullopt, none, qs("dark"), none, qs("style:dark") },
        { "empty and blank parts are left out", qs(""), false, std::nullopt, qs("  "), qs(""), qs("Blue"),
            qs("colorscheme:blue") },
        { "nothing at all", none, true, std::nullopt, none, none, none, std::nullopt },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Resolver::storeVariantToken(c.signature, c.includeAppearance, c.dark, c.provider, c.style, c.scheme),
            c.expected)
            << c.name;
    }
}
