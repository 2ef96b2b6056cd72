/*
 * Converts a diagnostic event to and from JSON. Writing fails only on a timestamp that has no text
 * form; reading is strict and gives no event at all if any part is missing or has the wrong form.
 * The identifier goes through a text check of its own.
 */
#include "settings/multi_display_diagnostic_event.h"

#include "settings/multi_display_json_p.h"
#include "settings/optional_json_fields_p.h"

using namespace Qt::StringLiterals;

namespace {

// 32 hexadecimal digits and 4 hyphens.
constexpr qsizetype uuidTextLength = 36;

// The UUID of its 36-character text without braces, in either case.
std::optional<QUuid> uuidFromText(const QString &text)
{
    // The length test turns away the form with braces, which QUuid::fromString() would accept.
    if (text.size() != uuidTextLength)
        return std::nullopt;
    const QUuid uuid = QUuid::fromString(text);
    // Writing the parsed value back and comparing proves that the whole text was understood. A
    // failed parse gives the null UUID, whose text differs from the input, while a written-out
    // null UUID still passes.
    if (uuid.toString(QUuid::WithoutBraces).compare(text, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return uuid;
}

} // namespace

std::optional<QJsonObject> MultiDisplayDiagnosticEvent::toJson() const
{
    const std::optional<QString> time = MultiDisplayJson::isoDateString(timestamp);
    if (!time)
        return std::nullopt;
    QJsonObject fieldsJson;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        fieldsJson.insert(it.key(), it.value());
    // QUuid writes lower-case digits, so the stored form is raised to upper case; reading takes
    // either.
    return QJsonObject {
        { "id"_L1, id.toString(QUuid::WithoutBraces).toUpper() },
        { "timestamp"_L1, *time },
        { "event"_L1, event },
        { "fields"_L1, fieldsJson },
    };
}

std::optional<MultiDisplayDiagnosticEvent> MultiDisplayDiagnosticEvent::fromJson(const QJsonValue &json)
{
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject object = json.toObject();
    std::optional<QString> idText;
    std::optional<QDateTime> timestamp;
    std::optional<QString> event;
    if (!OptionalJsonFields::read(object, "id"_L1, idText) || !idText
        || !MultiDisplayJson::read(object, "timestamp"_L1, timestamp) || !timestamp
        || !OptionalJsonFields::read(object, "event"_L1, event) || !event)
        return std::nullopt;
    const std::optional<QUuid> id = uuidFromText(*idText);
    // A missing key gives an undefined value, which is not an object, so `fields` is required even
    // when it is empty.
    const QJsonValue fieldsJson = object.value("fields"_L1);
    if (!id || !fieldsJson.isObject())
        return std::nullopt;
    QMap<QString, QString> fields;
    const QJsonObject fieldsObject = fieldsJson.toObject();
    for (auto it = fieldsObject.constBegin(); it != fieldsObject.constEnd(); ++it) {
        // One value that is not a text rejects the whole event instead of dropping that field.
        if (!it.value().isString())
            return std::nullopt;
        fields.insert(it.key(), it.value().toString());
    }
    return MultiDisplayDiagnosticEvent {
        .id = *id, .timestamp = *timestamp, .event = *event, .fields = fields
    };
}
