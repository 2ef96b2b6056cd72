/*
 * Converts dates and whole numbers to and from their strict JSON forms. The readers first let
 * OptionalJsonFields settle absence and JSON type, then check the form of the text or number
 * themselves. Writing a date goes through isoDateString(), which reads its own result back with
 * dateFromIsoString(), so both directions accept the same texts.
 */
#include "settings/multi_display_json_p.h"

#include "settings/optional_json_fields_p.h"

#include <QRegularExpression>

#include <cmath>

namespace MultiDisplayJson {

std::optional<QString> isoDateString(const QDateTime &date)
{
    if (!date.isValid())
        return std::nullopt;
    // Division truncates towards zero, so a negative remainder needs one second less: -1500 ms
    // gives -1 and remainder -500, hence -2, which is 23:59:58 on 1969-12-31.
    const qint64 milliseconds = date.toMSecsSinceEpoch();
    // Round down also before 1970, as dropping the fraction of a time stamp does.
    const qint64 seconds = milliseconds / 1000 - (milliseconds % 1000 < 0 ? 1 : 0);
    const QString text = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(Qt::ISODate);
    if (!dateFromIsoString(text))
        return std::nullopt;
    return text;
}

std::optional<QDateTime> dateFromIsoString(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}(Z|[+-][0-9]{2}:[0-9]{2})$"));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    const QDateTime date = QDateTime::fromString(text, Qt::ISODate);
    // The pattern checks digits and separators, not the calendar: "2025-02-30T00:00:00Z" matches
    // it and is refused here.
    if (!date.isValid())
        return std::nullopt;
    return date.toUTC();
}

bool read(const QJsonObject &object, QLatin1StringView key, std::optional<QDateTime> &field)
{
    field.reset();
    std::optional<QString> text;
    if (!OptionalJsonFields::read(object, key, text))
        return false;
    if (!text)
        return true;
    field = dateFromIsoString(*text);
    return field.has_value();
}

bool read(const QJsonObject &object, QLatin1StringView key, std::optional<qint64> &field)
{
    field.reset();
    std::optional<double> number;
    if (!OptionalJsonFields::read(object, key, number))
        return false;
    if (!number)
        return true;
    // Beyond this magnitude neighbouring whole numbers share one double. The bound also keeps the
    // cast to qint64 in range.
    constexpr double exactLimit = 9007199254740992.0; // 2^53
    if (std::trunc(*number) != *number || std::abs(*number) > exactLimit)
        return false;
    field = qint64(*number);
    return true;
}

bool write(QJsonObject &object, QLatin1StringView key, const std::optional<QDateTime> &field)
{
    if (!field)
        return true;
    const std::optional<QString> text = isoDateString(*field);
    if (!text)
        return false;
    object.insert(key, *text);
    return true;
}

} // namespace MultiDisplayJson
