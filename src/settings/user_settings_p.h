#pragma once

#include "kit/defaults.h"
#include "settings/stored_dictionary.h"
#include "settings/user_settings_stored_values.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

// What the UserSettings source files share: the names its properties are registered under with the
// observation registrar, and the reading and writing of the stored dictionaries.
namespace UserSettingsProperty {

inline const QString selectedFaceId = QStringLiteral("selectedFaceId");
inline const QString backgroundPreset = QStringLiteral("backgroundPreset");
inline const QString customSolidColor = QStringLiteral("customSolidColor");
inline const QString customGradientStartColor = QStringLiteral("customGradientStartColor");
inline const QString customGradientEndColor = QStringLiteral("customGradientEndColor");
inline const QString customGradientAngle = QStringLiteral("customGradientAngle");
inline const QString timeFormat = QStringLiteral("timeFormat");
inline const QString showsSeconds = QStringLiteral("showsSeconds");
inline const QString temperatureUnit = QStringLiteral("temperatureUnit");
inline const QString speedUnit = QStringLiteral("speedUnit");
inline const QString clockLanguage = QStringLiteral("clockLanguage");
inline const QString displaySettingsById = QStringLiteral("displaySettingsById");
inline const QString favoriteFaceIds = QStringLiteral("favoriteFaceIds");
inline const QString isEnergyOptimizationEnabled = QStringLiteral("isEnergyOptimizationEnabled");
inline const QString isBurnInProtectionEnabled = QStringLiteral("isBurnInProtectionEnabled");
inline const QString showsDockIcon = QStringLiteral("showsDockIcon");
inline const QString assignedScreenSaverFaceId = QStringLiteral("assignedScreenSaverFaceId");
inline const QString contentColorMode = QStringLiteral("contentColorMode");
inline const QString customContentColor = QStringLiteral("customContentColor");
inline const QString clockScale = QStringLiteral("clockScale");
inline const QString clockOffsetX = QStringLiteral("clockOffsetX");
inline const QString clockOffsetY = QStringLiteral("clockOffsetY");
inline const QString desktopColorSampleGeneration = QStringLiteral("desktopColorSampleGeneration");
inline const QString faceColorConfigRevision = QStringLiteral("faceColorConfigRevision");
inline const QString complicationConfigRevision = QStringLiteral("complicationConfigRevision");

} // namespace UserSettingsProperty

namespace UserSettingsDetail {

// A stored angle limited to 0…360: below 0 and NaN give 0, above 360 gives 360.
inline double clampedAngle(double angle)
{
    if (!(angle >= 0.0))
        return 0.0;
    return angle > 360.0 ? 360.0 : angle;
}

// The entries of the dictionary of records stored under `key`. An entry that does not decode is logged
// and left in the defaults, where saveDictionary() keeps it. Empty for no data, or for data that is not
// one JSON object (logged; the next save replaces it).
template <typename T> QHash<QString, T> loadDictionary(const kit::Defaults &defaults, const QString &key)
{
    const std::optional<QByteArray> data = defaults.data(key);
    if (!data)
        return {};
    std::optional<StoredDictionary<T>> dictionary = StoredDictionary<T>::fromJson(*data);
    if (!dictionary) {
        qCWarning(settingsLogger()) << "the data under" << key << "is not a JSON object; loaded as none";
        return {};
    }
    if (!dictionary->undecodableEntries.isEmpty())
        qCWarning(settingsLogger()) << "entries under" << key << "do not decode and are kept as stored:"
                                    << dictionary->undecodableEntries.keys();
    return std::move(dictionary->entries);
}

// Writes `values` under `key`, together with the entries stored there that do not decode and whose keys
// `values` does not hold. Writes nothing when a value cannot be encoded (logged). Whether it wrote.
template <typename T>
bool saveDictionary(const QHash<QString, T> &values, kit::Defaults &defaults, const QString &key)
{
    StoredDictionary<T> dictionary;
    if (const std::optional<QByteArray> stored = defaults.data(key)) {
        if (std::optional<StoredDictionary<T>> old = StoredDictionary<T>::fromJson(*stored))
            dictionary.undecodableEntries = std::move(old->undecodableEntries);
    }
    dictionary.entries = values;
    const std::optional<QByteArray> data = dictionary.toJson();
    if (!data) {
        qCWarning(settingsLogger()) << "the dictionary under" << key << "cannot be encoded; nothing written";
        return false;
    }
    defaults.set(key, *data);
    return true;
}

} // namespace UserSettingsDetail
