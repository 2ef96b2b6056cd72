/*
 * Turns the encoded options of a wallpaper entry into a style, a dark or light preference, a
 * colour scheme and flags for sampling and appearance fallback. optionMetadata drives the work: it
 * decodes the nested property list, has optionString fetch the selected id of each group, and lets
 * resolvePrefersDarkVariant weigh those texts against the provider. storeVariantToken stands apart
 * and joins such results into one string. No state is kept between calls, and missing or malformed
 * input ends in an empty optional or default metadata.
 */
#include "wallpaper/user_settings_desktop_wallpaper_context_resolver.h"

#include "kit/media/property_list.h"
#include "wallpaper/wallpaper_store_values_p.h"

using Resolver = UserSettingsDesktopWallpaperContextResolver;
namespace store = wallpaper_store;

namespace {

const QString automaticWord = QStringLiteral("automatic");

// The patterns are lower case and the search is case-sensitive, so the argument must already be
// lower-cased. A match anywhere in the text is enough.
bool isDynamicProvider(const QString &normalizedProvider)
{
    return normalizedProvider.contains(QLatin1String(".dynamic"))
        || normalizedProvider.contains(QLatin1String("com.apple.neptuneoneextension"));
}

// The "values" dictionary of the options; none when missing or of another kind.
std::optional<QVariantMap> optionGroups(const QVariantMap &options)
{
    return store::dictionary(options.value(QStringLiteral("values")));
}

// The first of the preferences that answers.
std::optional<bool> firstPreference(std::initializer_list<std::optional<QString>> texts)
{
    for (const std::optional<QString> &text : texts) {
        // Tests whether there is an answer, not what it is: "light" yields false and is still
        // returned. For "tinted" then "dark" the first gives no answer and the result is true.
        if (const std::optional<bool> preference = Resolver::darkPreference(text))
            return preference;
    }
    return std::nullopt;
}

} // namespace

Resolver::WallpaperOptionMetadata Resolver::optionMetadata(
    const QVariantMap &content, const std::optional<QString> &provider)
{
    const std::optional<QVariantMap> options = decodedOptionValues(content);
    if (!options)
        return {};
    WallpaperOptionMetadata metadata;
    // Any one of the three groups is enough. A picker in the colorScheme group does not count.
    metadata.hasAppearancePicker = optionGroupHasPicker(
        *options, { QStringLiteral("appearanceMode"), QStringLiteral("style"), QStringLiteral("appearance") });
    const std::optional<QString> style = optionString(*options, { QStringLiteral("style") });
    const std::optional<QString> appearanceMode = optionString(*options, { QStringLiteral("appearanceMode") });
    const std::optional<QString> appearance = optionString(*options, { QStringLiteral("appearance") });
    const std::optional<QString> colorScheme = optionString(*options, { QStringLiteral("colorScheme") });
    metadata.prefersDarkVariant = resolvePrefersDarkVariant(style, appearanceMode, appearance, provider);

    // Without a style only the provider decides on sampling, so both flags can be true together
    // here, which the other branch rules out.
    if (!style) {
        metadata.shouldFallbackToSystemAppearance = metadata.hasAppearancePicker;
        metadata.requiresPeriodicSampling = isDynamicProvider(store::normalized(provider));
    } else {
        metadata.styleID = store::normalized(style);
        // A dynamic style changes by itself whatever the provider; any other style does not.
        metadata.requiresPeriodicSampling = *metadata.styleID == QLatin1String("dynamic");
        // With a picker present, style "dynamic" gives sampling and no fallback, while style
        // "light" gives the fallback and no sampling.
        metadata.shouldFallbackToSystemAppearance = !metadata.requiresPeriodicSampling && metadata.hasAppearancePicker;
    }
    // Kept as selected, unlike styleID, which is normalized. storeVariantToken normalizes both
    // again when it builds its parts.
    metadata.colorSchemeID = colorScheme;
    metadata.representativeColor = optionValuesColor(*options);
    return metadata;
}

std::optional<QVariantMap> Resolver::decodedOptionValues(const QVariantMap &content)
{
    // The options are a property list stored as bytes inside the content, hence the second
    // decoding. Unreadable bytes and a root that is not a dictionary both come out as none.
    const std::optional<QByteArray> encoded = store::data(content.value(QStringLiteral("EncodedOptionValues")));
    if (!encoded)
        return std::nullopt;
    const kit::PropertyList::Result decoded = kit::PropertyList::read(*encoded);
    if (!decoded.isValid())
        return std::nullopt;
    return store::dictionary(decoded.value);
}

bool Resolver::optionGroupHasPicker(const QVariantMap &options, const QStringList &groups)
{
    const std::optional<QVariantMap> values = optionGroups(options);
    if (!values)
        return false;
    for (const QString &name : groups) {
        const std::optional<QVariantMap> group = store::dictionary(values->value(name));
        if (group && store::dictionary(group->value(QStringLiteral("picker"))))
            return true;
    }
    return false;
}

// Groups are tried in the order given, and one that is missing or has no selection passes the turn
// to the next.
std::optional<QString> Resolver::optionString(const QVariantMap &options, const QStringList &groups)
{
    const std::optional<QVariantMap> values = optionGroups(options);
    if (!values)
        return std::nullopt;
    for (const QString &name : groups) {
        const std::optional<QVariantMap> group = store::dictionary(values->value(name));
        if (!group)
            continue;
        const std::optional<QString> selected = selectedOptionID(*group);
        if (selected && !selected->isEmpty())
            return selected;
    }
    return std::nullopt;
}

// Searches in three passes: a selection named on the group itself, then a picker item flagged as
// selected, then the first picker item with an id. A result therefore does not prove that the user
// selected anything: an unflagged picker still yields an id.
std::optional<QString> Resolver::selectedOptionID(const QVariantMap &group)
{
    // The order is the priority, so selectedID wins over value. "selected" is in both lists
    // because on the group it names an id, while on a picker item it is a flag.
    static const QStringList selectionKeys = { QStringLiteral("selectedID"), QStringLiteral("selectedId"),
        QStringLiteral("selected"), QStringLiteral("selection"), QStringLiteral("activeID"),
        QStringLiteral("currentID"), QStringLiteral("value") };
    static const QStringList flagKeys = { QStringLiteral("selected"), QStringLiteral("isSelected"),
        QStringLiteral("active"), QStringLiteral("isActive"), QStringLiteral("current") };
    const auto nonEmptyId = [](const QVariantMap &dictionary) -> std::optional<QString> {
        const std::optional<QString> id = store::string(dictionary.value(QStringLiteral("id")));
        if (!id || id->isEmpty())
            return std::nullopt;
        return id;
    };

    for (const QString &key : selectionKeys) {
        const QVariant value = group.value(key);
        if (const std::optional<QString> text = store::string(value)) {
            // Blank text moves on to the next key, but other text is returned untrimmed, so
            // comparisons need it normalized first.
            if (!text->trimmed().isEmpty())
                return text;
        } else if (const std::optional<QVariantMap> item = store::dictionary(value)) {
            if (std::optional<QString> id = nonEmptyId(*item))
                return id;
        }
    }

    const std::optional<QVariantMap> picker = store::dictionary(group.value(QStringLiteral("picker")));
    if (!picker)
        return std::nullopt;
    // QVariantMap keeps its keys sorted.
    for (const QVariant &value : *picker) {
        const std::optional<QVariantMap> item = store::dictionary(value);
        if (!item)
            continue;
        for (const QString &flag : flagKeys) {
            if (!store::isTrueFlag(item->value(flag)))
                continue;
            // A flagged item without an id does not end the search; its other flags and the later
            // items are still tried.
            if (std::optional<QString> id = nonEmptyId(*item))
                return id;
        }
    }
    // Items come in string order of their keys, so "10" is tried before "2".
    for (const QVariant &value : *picker) {
        if (const std::optional<QVariantMap> item = store::dictionary(value)) {
            if (std::optional<QString> id = nonEmptyId(*item))
                return id;
        }
    }
    return std::nullopt;
}

// Makes blank text count as absent, so the caller can test for a missing option and for a word
// with the same optional.
std::optional<QString> Resolver::normalizedOptionText(const std::optional<QString> &text)
{
    const QString result = store::normalized(text);
    if (result.isEmpty())
        return std::nullopt;
    return result;
}

// The comparison is exact, so "Dark" gives no answer; pass normalized text. An empty optional
// equals neither word and gives none as well.
std::optional<bool> Resolver::darkPreference(const std::optional<QString> &text)
{
    if (text == QLatin1String("dark"))
        return true;
    if (text == QLatin1String("light"))
        return false;
    return std::nullopt;
}

std::optional<bool> Resolver::resolvePrefersDarkVariant(const std::optional<QString> &style,
    const std::optional<QString> &appearanceMode, const std::optional<QString> &appearance,
    const std::optional<QString> &provider)
{
    const std::optional<QString> styleText = normalizedOptionText(style);
    const std::optional<QString> modeText = normalizedOptionText(appearanceMode);
    const std::optional<QString> appearanceText = normalizedOptionText(appearance);
    // These styles leave the choice open, even when the appearance mode says "dark".
    if (styleText == automaticWord || styleText == QLatin1String("dynamic"))
        return std::nullopt;
    // Without a style, one of the other two must hold something other than "automatic". Mode
    // "automatic" with appearance "dark" passes and ends as true.
    if (!styleText) {
        const bool explicitMode = modeText && *modeText != automaticWord;
        const bool explicitAppearance = appearanceText && *appearanceText != automaticWord;
        if (!explicitMode && !explicitAppearance)
            return std::nullopt;
    }
    const QString providerText = store::normalized(provider);
    // Matters only when a style is set, since two automatic values without one have already
    // returned. Style "dark" then gives none for this provider, where another provider would get
    // true.
    if (providerText.contains(QLatin1String("com.apple.neptuneoneextension")) && modeText == automaticWord
        && appearanceText == automaticWord)
        return std::nullopt;
    // A dynamic provider's style speaks first; otherwise the appearance mode does.
    if (providerText.contains(QLatin1String(".dynamic")))
        return firstPreference({ styleText, modeText, appearanceText });
    // For style "dark" and mode "light" this order gives false, while the dynamic order above
    // gives true.
    return firstPreference({ modeText, styleText, appearanceText });
}

// Parts are joined in a fixed order, so equal inputs give equal tokens: signature "s", a dark
// preference and style "dark" give "s#appearance:dark#style:dark". Changing a label or the order
// changes the tokens.
std::optional<QString> Resolver::storeVariantToken(const std::optional<QString> &signature, bool includeAppearance,
    std::optional<bool> prefersDark, const std::optional<QString> &provider, const std::optional<QString> &styleID,
    const std::optional<QString> &colorSchemeID)
{
    QStringList parts;
    if (signature && !signature->isEmpty())
        parts.append(*signature);
    // Checks that a preference exists, so false adds "appearance:light" and none adds nothing.
    if (includeAppearance && prefersDark)
        parts.append(QStringLiteral("appearance:") + (*prefersDark ? QStringLiteral("dark") : QStringLiteral("light")));
    const auto addPart = [&parts](const char *label, const std::optional<QString> &value) {
        const QString text = store::normalized(value);
        if (!text.isEmpty())
            parts.append(QString::fromLatin1(label) + text);
    };
    addPart("provider:", provider);
    addPart("style:", styleID);
    addPart("colorscheme:", colorSchemeID);
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QLatin1Char('#'));
}
