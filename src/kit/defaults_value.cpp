/*
 * Turns loosely typed QVariants into a small set of stored kinds, writes and reads those kinds as
 * tagged JSON, and converts them for typed getters. normalized() comes first: identical(),
 * encode() and the conversions switch on the type ids it leaves, so a plain int that skipped it
 * would match no case in encode() or toInteger(). parseDocument() and serializeDocument() apply
 * decode() and encode() to each entry of a document. The lenient conversions fall back to zero or
 * false, while the exact ones return nothing when a number would change. No state is shared
 * between calls.
 */
#include "kit/defaults_value_p.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kit::defaults_value {

namespace {

constexpr double kInt64Bound = 9223372036854775808.0; // 2^63: the first double past qint64

// The range is half open: -2^63 is a qint64 and passes, 2^63 is not and fails. The test must come
// before the cast, because casting a double outside the range is undefined. So 3.0 gives 3, while
// 3.5, NaN and the infinities give nothing.
std::optional<qint64> integralDouble(double value)
{
    if (!std::isfinite(value) || value < -kInt64Bound || value >= kInt64Bound || std::trunc(value) != value)
        return std::nullopt;
    return static_cast<qint64>(value);
}

// Calls back into normalized() for each item, so nesting of any depth is handled. One item without
// a kind makes the whole list invalid rather than shorter; an empty list stays a valid, empty
// list.
QVariant normalizedList(const QVariantList &list)
{
    QVariantList result;
    result.reserve(list.size());
    for (const QVariant &item : list) {
        QVariant value = normalized(item);
        if (!value.isValid())
            return {};
        result.append(value);
    }
    return result;
}

// Serves both QVariantMap and QVariantHash and builds a QVariantMap from either, so a hash and a
// map with the same entries end up as the same kind, ordered by key. As with lists, one value
// without a kind invalidates the whole.
template <typename Map> QVariant normalizedMap(const Map &map)
{
    QVariantMap result;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        QVariant value = normalized(it.value());
        if (!value.isValid())
            return {};
        result.insert(it.key(), value);
    }
    return result;
}

// NSString's integerValue: leading white space, an optional sign, then digits; saturates on overflow.
qint64 leadingInteger(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    quint64 magnitude = 0;
    // The negative side reaches one further than the positive: 9223372036854775808 against
    // 9223372036854775807.
    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                   : quint64(std::numeric_limits<qint64>::max());
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        const quint64 digit = text[i].unicode() - u'0';
        // Tests before multiplying, so magnitude never passes limit. With the positive limit and
        // magnitude 922337203685477580, a digit 7 still fits and gives exactly the maximum, while
        // 8 compares against 922337203685477579 and saturates.
        if (magnitude > (limit - digit) / 10) {
            magnitude = limit;
            break;
        }
        magnitude = magnitude * 10 + digit;
    }
    // A magnitude of 2^63 has no positive qint64 to negate, so the minimum is returned directly.
    if (negative)
        return magnitude == limit ? std::numeric_limits<qint64>::min() : -qint64(magnitude);
    return qint64(magnitude);
}

// NSString's doubleValue: the longest leading decimal number after white space; 0 when there is none.
double leadingDouble(const QString &text)
{
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*([+-]?(?:\d+(?:\.\d*)?|\.\d+)(?:[eE][+-]?\d+)?))"));
    // Only the captured number is converted, so text after it does no harm: " 1.5e3px" yields
    // 1500, and "1.5e" yields 1.5 because the exponent group needs a digit to match.
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return 0.0;
    bool ok = false;
    const double value = QLocale::c().toDouble(match.capturedView(1), &ok);
    // On overflow, as with "1e999", the conversion reports failure but returns an infinity, which
    // is kept with its sign.
    return ok || std::isinf(value) ? value : 0.0;
}

} // namespace

// Each case yields exactly one type id per stored kind. A type not listed, including an invalid
// QVariant, has no kind and comes back invalid, which normalizedList() and normalizedMap() pass
// upwards.
QVariant normalized(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
        // The explicit qint64 makes the result's type id LongLong whatever the width of the
        // source, the one integer id the other functions look for.
        return QVariant::fromValue<qint64>(value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong unsignedValue = value.toULongLong();
        // Values above the qint64 maximum are refused, since the cast below would turn them
        // negative.
        if (unsignedValue > qulonglong(std::numeric_limits<qint64>::max()))
            return {};
        return QVariant::fromValue<qint64>(qint64(unsignedValue));
    }
    case QMetaType::Float:
    case QMetaType::Double:
        // A float is widened without rounding to its short decimal form, so 0.1f is stored as
        // about 0.10000000149, not 0.1.
        return value.toDouble();
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QByteArray:
        return value.toByteArray();
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        return dateTime.isValid() ? QVariant(dateTime.toUTC()) : QVariant();
    }
    case QMetaType::QStringList: {
        // Rebuilt as a QVariantList, so a string list and a variant list of the same strings are
        // one kind.
        QVariantList list;
        for (const QString &item : value.toStringList())
            list.append(item);
        return list;
    }
    case QMetaType::QVariantList:
        return normalizedList(value.toList());
    case QMetaType::QVariantMap:
        return normalizedMap(value.toMap());
    case QMetaType::QVariantHash:
        return normalizedMap(value.toHash());
    default:
        return {};
    }
}

// The type id is compared before the value, so 90 and 90.0 differ here. Lists and maps recurse
// instead of using ==, which would bring QVariant's converting comparison back for their elements.
bool identical(const QVariant &a, const QVariant &b)
{
    if (a.typeId() != b.typeId())
        return false;
    switch (a.typeId()) {
    case QMetaType::Double: {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    case QMetaType::QVariantList: {
        const QVariantList x = a.toList();
        const QVariantList y = b.toList();
        // The form of std::equal with both end iterators returns false for lists of different
        // length instead of reading past the shorter one.
        return std::equal(x.cbegin(), x.cend(), y.cbegin(), y.cend(),
            [](const QVariant &p, const QVariant &q) { return identical(p, q); });
    }
    case QMetaType::QVariantMap:
        return identical(a.toMap(), b.toMap());
    default:
        return a == b;
    }
}

// Walks both maps in step, which works because QVariantMap iterates in key order. The size check
// has to come first: the loop tests only the end of a.
bool identical(const QVariantMap &a, const QVariantMap &b)
{
    if (a.size() != b.size())
        return false;
    for (auto x = a.cbegin(), y = b.cbegin(); x != a.cend(); ++x, ++y) {
        if (x.key() != y.key() || !identical(x.value(), y.value()))
            return false;
    }
    return true;
}

// Expects a normalized value and recurses through lists and maps, so every nested element carries
// its own tag. The tag keeps 2 and 2.0 apart even if both are written as the same JSON number.
QJsonValue encode(const QVariant &value)
{
    QJsonObject tagged;
    switch (value.typeId()) {
    case QMetaType::Bool:
        tagged.insert(QLatin1String("bool"), value.toBool());
        break;
    case QMetaType::LongLong:
        tagged.insert(QLatin1String("integer"), QJsonValue(value.toLongLong()));
        break;
    case QMetaType::Double: {
        const double number = value.toDouble();
        if (std::isnan(number))
            tagged.insert(QLatin1String("double"), QLatin1String("nan"));
        else if (std::isinf(number))
            tagged.insert(QLatin1String("double"), number > 0 ? QLatin1String("inf") : QLatin1String("-inf"));
        else
            tagged.insert(QLatin1String("double"), number);
        break;
    }
    case QMetaType::QString:
        tagged.insert(QLatin1String("string"), value.toString());
        break;
    case QMetaType::QByteArray:
        tagged.insert(QLatin1String("data"), QString::fromLatin1(value.toByteArray().toBase64()));
        break;
    case QMetaType::QDateTime:
        // The conversion to UTC makes the text end in Z; the format keeps milliseconds, and
        // anything finer is cut off.
        tagged.insert(QLatin1String("date"), value.toDateTime().toUTC().toString(Qt::ISODateWithMs));
        break;
    case QMetaType::QVariantList: {
        QJsonArray items;
        for (const QVariant &item : value.toList())
            items.append(encode(item));
        tagged.insert(QLatin1String("array"), items);
        break;
    }
    case QMetaType::QVariantMap: {
        QJsonObject members;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            members.insert(it.key(), encode(it.value()));
        tagged.insert(QLatin1String("dictionary"), members);
        break;
    }
    default:
        // Asserts in debug builds. Elsewhere the value becomes JSON null, which decode() does not
        // accept as a tagged value.
        Q_ASSERT_X(false, "defaults_value::encode", "value not normalized");
        return QJsonValue::Null;
    }
    return tagged;
}

// Checks the content's JSON type for each kind. A known kind with the wrong content, such as a
// bool holding "yes", falls out of the chain to the final return, as does an unknown kind.
std::optional<QVariant> decode(const QJsonValue &json)
{
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject tagged = json.toObject();
    if (tagged.size() != 1)
        return std::nullopt;
    const QString kind = tagged.begin().key();
    const QJsonValue content = tagged.begin().value();

    if (kind == QLatin1String("bool")) {
        if (content.isBool())
            return QVariant(content.toBool());
    } else if (kind == QLatin1String("integer")) {
        if (content.isDouble()) {
            // Reads the number as an integer first, because a detour through double would lose
            // digits above 2^53: 9007199254740993 would come back as 9007199254740992. The double
            // path below accepts only whole values in range, so 1.5 is no integer.
            const QVariant number = content.toVariant();
            if (number.typeId() == QMetaType::LongLong)
                return QVariant::fromValue<qint64>(number.toLongLong());
            if (auto integral = integralDouble(content.toDouble()))
                return QVariant::fromValue<qint64>(*integral);
        }
    } else if (kind == QLatin1String("double")) {
        if (content.isDouble())
            return QVariant(content.toDouble());
        // For content that is not a string this is empty and matches none of the three names.
        const QString text = content.toString();
        if (text == QLatin1String("nan"))
            return QVariant(std::numeric_limits<double>::quiet_NaN());
        if (text == QLatin1String("inf"))
            return QVariant(std::numeric_limits<double>::infinity());
        if (text == QLatin1String("-inf"))
            return QVariant(-std::numeric_limits<double>::infinity());
    } else if (kind == QLatin1String("string")) {
        if (content.isString())
            return QVariant(content.toString());
    } else if (kind == QLatin1String("data")) {
        if (content.isString()) {
            // Aborts on malformed Base64 instead of skipping bad characters, so damaged data
            // counts as undecodable rather than turning into other bytes.
            auto bytes = QByteArray::fromBase64Encoding(
                content.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (bytes)
                return QVariant(*bytes);
        }
    } else if (kind == QLatin1String("date")) {
        const QDateTime dateTime = QDateTime::fromString(content.toString(), Qt::ISODateWithMs);
        // A time with an offset is accepted and brought to UTC, the form normalized() gives: 15:07
        // at +01:00 becomes 14:07.
        if (content.isString() && dateTime.isValid())
            return QVariant(dateTime.toUTC());
    } else if (kind == QLatin1String("array")) {
        if (content.isArray()) {
            QVariantList list;
            for (const QJsonValue &item : content.toArray()) {
                auto value = decode(item);
                // One undecodable item fails the whole array, and a dictionary does the same with
                // its members. parseDocument() then keeps the complete top-level entry as raw JSON
                // instead of a partial list.
                if (!value)
                    return std::nullopt;
                list.append(*value);
            }
            return QVariant(list);
        }
    } else if (kind == QLatin1String("dictionary")) {
        if (content.isObject()) {
            QVariantMap map;
            const QJsonObject members = content.toObject();
            for (auto it = members.begin(); it != members.end(); ++it) {
                auto value = decode(it.value());
                if (!value)
                    return std::nullopt;
                map.insert(it.key(), *value);
            }
            return QVariant(map);
        }
    }
    return std::nullopt;
}

// Fails as a whole only for bad JSON or a wrong outer shape; a single bad entry goes to undecoded
// and the rest still load. `error` must not be null, and it is written only on failure.
std::optional<Document> parseDocument(const QByteArray &bytes, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("JSON error at offset %1: %2")
                     .arg(parseError.offset)
                     .arg(parseError.errorString());
        return std::nullopt;
    }
    // Yields an empty object when the top level is an array, so the lookups below are harmless in
    // that case.
    const QJsonObject root = json.object();
    if (!json.isObject() || root.value(QLatin1String("format")).toString() != QLatin1String(formatName)
        || !root.value(QLatin1String("values")).isObject()) {
        *error = QStringLiteral("not a %1 document").arg(QLatin1String(formatName));
        return std::nullopt;
    }
    Document document;
    const QJsonObject values = root.value(QLatin1String("values")).toObject();
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (auto value = decode(it.value()))
            document.values.insert(it.key(), *value);
        else
            document.undecoded.insert(it.key(), it.value());
    }
    return document;
}

QByteArray serializeDocument(const Document &document)
{
    // Starts from the undecoded entries so that a decoded value under the same key, inserted
    // afterwards, replaces the old raw one.
    QJsonObject values = document.undecoded;
    for (auto it = document.values.cbegin(); it != document.values.cend(); ++it)
        values.insert(it.key(), encode(it.value()));
    QJsonObject root;
    root.insert(QLatin1String("format"), QLatin1String(formatName));
    root.insert(QLatin1String("version"), formatVersion);
    root.insert(QLatin1String("values"), values);
    QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
    // Qt's JSON reader drops a U+FEFF that starts a string, so write it escaped. Outside strings the
    // document is ASCII, so every occurrence of its UTF-8 bytes lies inside a string.
    bytes.replace("\xEF\xBB\xBF", "\\ufeff");
    return bytes;
}

bool toBool(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::LongLong:
        return value.toLongLong() != 0;
    case QMetaType::Double:
        return value.toDouble() != 0.0;
    case QMetaType::QString: {
        // CFPreferencesGetAppBooleanValue: "true"/"YES" and "false"/"NO" in any case, else the
        // leading integer.
        const QString text = value.toString();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
            || text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0
            || text.compare(QLatin1String("no"), Qt::CaseInsensitive) == 0)
            return false;
        // Other text counts by its leading number: "2 items" is true, while "on", "0" and an empty
        // string are false.
        return leadingInteger(text) != 0;
    }
    default:
        return false;
    }
}

// Never fails: kinds without a number give 0, and doubles out of range saturate. Fractions are cut
// towards zero, so 3.9 gives 3 and -3.9 gives -3.
qint64 toInteger(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::Double: {
        const double number = value.toDouble();
        // NaN has to be caught first, since it compares false with both bounds and would reach the
        // cast, which is undefined for it.
        if (std::isnan(number))
            return 0;
        if (number <= -kInt64Bound)
            return std::numeric_limits<qint64>::min();
        if (number >= kInt64Bound)
            return std::numeric_limits<qint64>::max();
        return static_cast<qint64>(number);
    }
    case QMetaType::QString:
        return leadingInteger(value.toString());
    default:
        return 0;
    }
}

double toDouble(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? 1.0 : 0.0;
    case QMetaType::LongLong:
        // Rounds to the nearest double when the integer needs more than 53 bits; exactDouble()
        // refuses such values.
        return double(value.toLongLong());
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QString:
        return leadingDouble(value.toString());
    default:
        return 0.0;
    }
}

std::optional<QString> toString(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
        // Uses the fewest digits that read back as the same double, so 0.1 gives "0.1". Data,
        // dates, lists and dictionaries have no text form here.
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        return std::nullopt;
    }
}

std::optional<bool> exactBool(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::LongLong:
    case QMetaType::Double: {
        // Shares the whole-number test with exactInteger(), so 1 and 1.0 are true, 0 and 0.0 are
        // false, and 2 or 0.5 give nothing.
        const auto integral = exactInteger(value);
        if (integral && (*integral == 0 || *integral == 1))
            return *integral == 1;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<qint64> exactInteger(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::Double:
        return integralDouble(value.toDouble());
    default:
        return std::nullopt;
    }
}

std::optional<double> exactDouble(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? 1.0 : 0.0;
    case QMetaType::LongLong: {
        const qint64 integer = value.toLongLong();
        const double number = double(integer);
        // Casts back to see whether the integer survived: 9007199254740993 becomes
        // 9007199254740992 and is refused. The bound is tested first because the largest qint64
        // rounds up to 2^63, which cannot be cast back.
        if (number >= kInt64Bound || static_cast<qint64>(number) != integer)
            return std::nullopt;
        return number;
    }
    case QMetaType::Double:
        return value.toDouble();
    default:
        return std::nullopt;
    }
}

} // namespace kit::defaults_value
