/*
 * Chooses which complication a slot shows and converts slot assignments to and from JSON. Writing
 * nests toJson() results under their keys; reading runs documentFromJson() over fromJson() for
 * each entry, and a single unreadable entry rejects the whole document, so callers never get a
 * partial result.
 */
#include "settings/complication_config.h"

#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace {

// Shared by writing and reading; with a different key, configurations already stored would no
// longer decode.
constexpr QLatin1StringView slotAssignmentsKey = "slotAssignments"_L1;

} // namespace

const ComplicationConfig &ComplicationConfig::empty()
{
    static const ComplicationConfig config;
    return config;
}

ComplicationType ComplicationConfig::resolveSlotComplication(const QString &slotId,
    ComplicationType defaultComplication, const QList<ComplicationType> &allowed,
    const QHash<QString, ComplicationType> &assignments)
{
    const ComplicationType candidate = assignments.value(slotId, defaultComplication);
    // A stored choice to show nothing stands whatever the slot allows.
    if (candidate == ComplicationType::none)
        return candidate;
    if (allowed.isEmpty() || allowed.contains(candidate))
        return candidate;
    if (allowed.contains(defaultComplication))
        return defaultComplication;
    // The list cannot be empty here, as an empty one returned above. Example: candidate
    // `moonPhase`, default `sunrise` and allowed {`weekday`, `dateShort`} give `weekday`.
    return allowed.first();
}

QJsonObject ComplicationConfig::toJson() const
{
    QJsonObject assignments;
    for (auto it = slotAssignments.cbegin(); it != slotAssignments.cend(); ++it)
        assignments.insert(it.key(), rawValue(it.value()));
    return QJsonObject { { slotAssignmentsKey, assignments } };
}

std::optional<ComplicationConfig> ComplicationConfig::fromJson(const QJsonValue &json)
{
    if (!json.isObject())
        return std::nullopt;
    // A missing key yields an undefined value, which fails the object test just like a value of
    // the wrong type.
    const QJsonValue assignments = json.toObject().value(slotAssignmentsKey);
    if (!assignments.isObject())
        return std::nullopt;
    ComplicationConfig config;
    const QJsonObject object = assignments.toObject();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (!it.value().isString())
            return std::nullopt;
        // Case names are the stored form, so renaming a kind's raw value makes configurations that
        // hold the old name fail here.
        const std::optional<ComplicationType> type = fromRawValue<ComplicationType>(it.value().toString());
        if (!type)
            return std::nullopt;
        config.slotAssignments.insert(it.key(), *type);
    }
    return config;
}

std::optional<QHash<QString, ComplicationConfig>> ComplicationConfig::documentFromJson(const QByteArray &data)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    // An empty object "{}" passes and gives an empty hash, which callers can tell from the none of
    // a failure.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    QHash<QString, ComplicationConfig> configs;
    const QJsonObject object = document.object();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        std::optional<ComplicationConfig> config = fromJson(it.value());
        if (!config)
            return std::nullopt;
        configs.insert(it.key(), std::move(*config));
    }
    return configs;
}

QByteArray ComplicationConfig::documentToJson(const QHash<QString, ComplicationConfig> &configs)
{
    QJsonObject object;
    for (auto it = configs.cbegin(); it != configs.cend(); ++it)
        object.insert(it.key(), it.value().toJson());
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}
