/*
 * Turns persisted texts and numbers into the typed values the settings work with, and carries
 * values from old keys to new ones. Migration copies raw values without parsing them, so older
 * preset names and odd angles are dealt with when they are read. An unreadable preset or colour
 * gives no value, while an unreadable angle gives a default. The clock language writer is
 * different in kind: it also changes the shared clock locale and formatters.
 */
#include "settings/user_settings_stored_values.h"

#include "kit/defaults.h"
#include "kit/log.h"
#include "settings/clock_text.h"
#include "settings/color_functions.h"
#include "settings/user_settings_p.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Lies within 0…360, so the fallback returns below hand it out without clamping.
constexpr double defaultGradientAngle = 315.0;

// Compares ASCII ranges on purpose: QChar::isDigit would also accept the digits of other scripts.
bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Whether a hexadecimal number can be read at the start of `text`, after an optional "0x" prefix.
bool startsWithHexNumber(QStringView text)
{
    // The size test keeps a bare "0x" whole, so it still counts by its zero. "0x1F" is judged by
    // "1" and passes; "0xZZ" is judged by "Z" and fails.
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X'))
        text = text.mid(2);
    return !text.isEmpty() && isHexDigit(text[0]);
}

} // namespace

const QList<UserSettingsLegacyMigrationPair> &userSettingsLegacyMigrationPairs()
{
    // Built on the first call and kept, so the returned reference stays valid. The old key comes
    // first in each pair; swapping the two would reverse the copy.
    static const QList<UserSettingsLegacyMigrationPair> pairs {
        { u"brivel_selected_face"_s, u"tovira_selected_face"_s },
        { u"brivel_background_preset"_s, u"tovira_background_preset"_s },
        { u"brivel_custom_solid_color"_s, u"tovira_custom_solid_color"_s },
        { u"brivel_custom_gradient_start_color"_s, u"tovira_custom_gradient_start_color"_s },
        { u"brivel_custom_gradient_end_color"_s, u"tovira_custom_gradient_end_color"_s },
        { u"brivel_custom_gradient_angle"_s, u"tovira_custom_gradient_angle"_s },
        { u"brivel_time_format"_s, u"tovira_time_format"_s },
        { u"brivel_temperature_unit"_s, u"tovira_temperature_unit"_s },
    };
    return pairs;
}

void migrateLegacyKeys(kit::Defaults &defaults, const QList<UserSettingsLegacyMigrationPair> &pairs)
{
    for (const UserSettingsLegacyMigrationPair &pair : pairs) {
        // A value under the new key wins over the old one, which also makes a second run harmless.
        if (defaults.hasObject(pair.key))
            continue;
        const QVariant legacy = defaults.object(pair.legacyKey);
        // With nothing under the old key nothing is written, so the new key stays absent and
        // readers still see it as unset.
        if (legacy.isValid())
            defaults.set(pair.key, legacy);
    }
}

const QLoggingCategory &settingsLogger()
{
    return kit::Log::category("SettingsPersistence");
}

void writeClockLanguage(ClockLanguage language, kit::Defaults &defaults, const QString &key)
{
    defaults.set(key, rawValue(language));
    // The locale has to be set before the formatters are rebuilt, or they would be built for the
    // previous language.
    setClockLocale(locale(language));
    rebuildDateFormatters();
}

std::optional<BackgroundPreset> backgroundPresetFromStoredString(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    // Current raw values are tried first; the older names below are compared exactly, including
    // case.
    if (const std::optional<BackgroundPreset> preset = fromRawValue<BackgroundPreset>(*text))
        return preset;
    if (*text == "gradient"_L1)
        return BackgroundPreset::gradientNight;
    if (*text == "gradientSky"_L1)
        return BackgroundPreset::gradientBlue;
    if (*text == "gradientCitrus"_L1)
        return BackgroundPreset::gradientSunrise;
    return std::nullopt;
}

std::optional<QColor> colorFromStoredHex(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    QStringView trimmed(*text);
    // The emptiness test must come first, because front() and back() need a character. A text of
    // nothing but "#" ends up empty and fails the size test.
    while (!trimmed.isEmpty() && !trimmed.front().isLetterOrNumber())
        trimmed = trimmed.mid(1);
    while (!trimmed.isEmpty() && !trimmed.back().isLetterOrNumber())
        trimmed.chop(1);
    // "#1A2B3C" loses its "#", has six characters and starts with a digit, so it goes on to
    // colorFromHex. "#FFF" leaves three characters and gives no colour.
    if (trimmed.size() != 6 || !startsWithHexNumber(trimmed))
        return std::nullopt;
    return colorFromHex(trimmed.toString());
}

double angleFromStoredValue(const QVariant &object)
{
    if (!object.isValid())
        return defaultGradientAngle;
    // The accepted types are listed because QVariant would also convert some other kinds to a
    // number.
    switch (object.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double: {
        const double value = object.toDouble();
        // NaN is caught before clamping, since it compares false with both limits.
        return std::isnan(value) ? defaultGradientAngle : UserSettingsDetail::clampedAngle(value);
    }
    case QMetaType::QString: {
        const QString text = object.toString();
        // The whole text must be the number: no blanks around it.
        if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
            return defaultGradientAngle;
        // The C locale reads "90.5" the same under any system language. Rejecting group separators
        // makes "1,000" fail and give 315 rather than be read as 1000 and clamped.
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        bool ok = false;
        const double value = c.toDouble(text, &ok);
        if (!ok || std::isnan(value))
            return defaultGradientAngle;
        return UserSettingsDetail::clampedAngle(value);
    }
    default:
        return defaultGradientAngle;
    }
}

BackgroundPreset screenSaverPalettePreset(BackgroundPreset preset)
{
    switch (preset) {
    case BackgroundPreset::customSolid:
    case BackgroundPreset::customGradient:
        return BackgroundPreset::dynamic;
    // A preset added later passes through unchanged unless it gets a case above.
    default:
        return preset;
    }
}
