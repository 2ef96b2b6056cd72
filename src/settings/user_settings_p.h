#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <optional>

// What the UserSettings source files share: the names its properties are registered under with the
// observation registrar.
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

// A dictionary of records (FaceColorConfig, FacePlacement) as one compact JSON object; none when a record
// cannot be encoded.
template <typename T> std::optional<QByteArray> encodeDictionary(const QHash<QString, T> &values)
{
    QJsonObject object;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const std::optional<QJsonObject> json = it.value().toJson();
        if (!json)
            return std::nullopt;
        object.insert(it.key(), *json);
    }
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The dictionary of a JSON object of records, decoded as a whole: none when the data is not such an
// object or one record does not decode.
template <typename T> std::optional<QHash<QString, T>> decodeDictionary(const QByteArray &data)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    QHash<QString, T> values;
    const QJsonObject object = document.object();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        std::optional<T> value = T::fromJson(it.value());
        if (!value)
            return std::nullopt;
        values.insert(it.key(), std::move(*value));
    }
    return values;
}

} // namespace UserSettingsDetail
