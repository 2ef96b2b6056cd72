/*
 * Tests a typed key-value store that keeps its values in memory and writes them to a tagged JSON
 * file on another thread. A set changes memory and tells observers at once, while the file follows
 * later, so tests that open the file themselves call flush() first. Several instances over one
 * path play the part of several processes, which meet through the file, its lock and
 * synchronize(). Other groups cover type conversion, damaged or unreadable files, shared named
 * domains and reading from other threads.
 */
#include "kit/defaults.h"

#include "kit/notification_center.h"
#include "kit/test_clock.h"
#include "support/log_capture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QMutex>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUrl>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

// Every test gets its own temporary folder, which goes away with the fixture, so files and copies
// kept aside by one test cannot be counted by another.
class DefaultsTest : public ::testing::Test
{
protected:
    QString path(const QString &name = QStringLiteral("domain.json")) const
    {
        return m_dir.path() + u'/' + name;
    }

    // A file that cannot be opened gives the same empty result as an empty file. It reads past the
    // store, so changes still waiting to be written are not seen.
    static QByteArray readAll(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Puts raw bytes in place without the store's lock or format. The file is closed on return, so
    // a store built next sees the whole content. A failed assertion leaves only this helper, not
    // the calling test.
    static void writeAll(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // Folders are listed too, so a folder wrongly moved aside in place of a file would also show
    // up.
    QStringList keptAside(const QString &name = QStringLiteral("domain.json")) const
    {
        return QDir(m_dir.path()).entryList({ name + QLatin1String(".corrupt-*") }, QDir::Files | QDir::Dirs);
    }

    QTemporaryDir m_dir;
};

struct RoundTripCase
{
    const char *name;
    QVariant value;
    // The kind expected when reading back, which may differ from the kind that was set: an int
    // comes back as LongLong.
    QMetaType::Type storedType;
};

QDateTime localDateWithMilliseconds()
{
    // Milliseconds are not zero, so losing them would show. Berlin is one hour ahead of UTC in
    // March, so this instant is 13:07:09.123 UTC.
    return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 123), QTimeZone("Europe/Berlin"));
}

std::vector<RoundTripCase> roundTripCases()
{
    QVariantMap nested { { QStringLiteral("inner"),
                             QVariantList { qint64(1), 2.5, QStringLiteral("three") } },
        { QStringLiteral("flag"), false }, { QStringLiteral("when"), localDateWithMilliseconds() },
        { QStringLiteral("bytes"), QByteArray("\x00\xff", 2) } };
    // The names double as keys and must stay unique, since the test compares the number of stored
    // keys with the number of cases. 9007199254740993 is 2^53 + 1, which a double would round to
    // 9007199254740992, so it shows whether integers pass through a double. Byte arrays with a
    // zero byte give their length, because otherwise the literal would end at that byte.
    return {
        { "bool true", true, QMetaType::Bool },
        { "bool false", false, QMetaType::Bool },
        { "integer", qint64(42), QMetaType::LongLong },
        { "negative integer", qint64(-7), QMetaType::LongLong },
        { "integer zero", qint64(0), QMetaType::LongLong },
        { "int is stored as integer", int(225), QMetaType::LongLong },
        { "integer beyond double precision", qint64(9007199254740993LL), QMetaType::LongLong },
        { "largest integer", std::numeric_limits<qint64>::max(), QMetaType::LongLong },
        { "smallest integer", std::numeric_limits<qint64>::min(), QMetaType::LongLong },
        { "double", 0.5, QMetaType::Double },
        { "whole double stays double", 1.0, QMetaType::Double },
        { "double zero stays double", 0.0, QMetaType::Double },
        { "double needing 17 digits", 0.1 + 0.2, QMetaType::Double },
        { "huge double", 1e300, QMetaType::Double },
        { "infinity", std::numeric_limits<double>::infinity(), QMetaType::Double },
        { "negative infinity", -std::numeric_limits<double>::infinity(), QMetaType::Double },
        { "string", QStringLiteral("flip-type"), QMetaType::QString },
        { "empty string", QString(""), QMetaType::QString },
        { "unicode string", QStringLiteral("h\u00e9llo \u2713 \u6642\u8a08 \"q\"\n"), QMetaType::QString },
        { "string that looks like a number", QStringLiteral("315"), QMetaType::QString },
        { "data", QByteArray("\x00\x01\xfe\xff binary", 11), QMetaType::QByteArray },
        { "empty data", QByteArray(""), QMetaType::QByteArray },
        { "date", localDateWithMilliseconds(), QMetaType::QDateTime },
        { "utc date", QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59), QTimeZone::utc()),
            QMetaType::QDateTime },
        { "array", QVariantList { true, qint64(1), 1.0, QStringLiteral("1") }, QMetaType::QVariantList },
        { "empty array", QVariantList {}, QMetaType::QVariantList },
        { "dictionary", nested, QMetaType::QVariantMap },
        { "empty dictionary", QVariantMap {}, QMetaType::QVariantMap },
        { "nested arrays and dictionaries",
            QVariantList {
                QVariantMap { { QStringLiteral("a"), QVariantList { QVariantList { qint64(1) } } } } },
            QMetaType::QVariantList },
    };
}

TEST_F(DefaultsTest, EveryValueTypeRoundTripsThroughTheFileIntoASecondInstance)
{
    const auto cases = roundTripCases();
    {
        // The writer is gone before the reader is built, so the values can only come from what it
        // handed on to the file.
        kit::Defaults writer(path());
        for (const auto &c : cases)
            writer.set(QString::fromUtf8(c.name), c.value);
    }
    kit::Defaults reader(path()); // a second process reading the same file
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QVariant read = reader.object(QString::fromUtf8(c.name));
        ASSERT_TRUE(read.isValid());
        EXPECT_EQ(read.typeId(), int(c.storedType));
        EXPECT_EQ(read, kit::Defaults(path()).object(QString::fromUtf8(c.name)));
        // The kind was checked above, so numbers are compared as numbers here, which lets the case
        // set as an int match its stored 64-bit form. Doubles are compared exactly: 0.1 + 0.2 must
        // come back bit for bit.
        if (c.storedType == QMetaType::LongLong)
            EXPECT_EQ(read.toLongLong(), c.value.toLongLong());
        else if (c.storedType == QMetaType::Double)
            EXPECT_EQ(read.toDouble(), c.value.toDouble());
        else
            EXPECT_EQ(read, c.value);
    }
    EXPECT_EQ(reader.dictionaryRepresentation().size(), qsizetype(cases.size()));

    // Kinds inside arrays and dictionaries survive too (QVariant's == would call 1 and 1.0 equal).
    const QVariantList array = *reader.array(QStringLiteral("array"));
    // Stops the test before the indexing below could run past the end of a shorter list.
    ASSERT_EQ(array.size(), 4);
    EXPECT_EQ(array[0].typeId(), QMetaType::Bool);
    EXPECT_EQ(array[1].typeId(), QMetaType::LongLong);
    EXPECT_EQ(array[2].typeId(), QMetaType::Double);
    EXPECT_EQ(array[3].typeId(), QMetaType::QString);
    const QVariantMap dictionary = *reader.dictionary(QStringLiteral("dictionary"));
    EXPECT_EQ(dictionary.value(QStringLiteral("when")).typeId(), QMetaType::QDateTime);
    EXPECT_EQ(dictionary.value(QStringLiteral("bytes")).typeId(), QMetaType::QByteArray);
    EXPECT_EQ(dictionary.value(QStringLiteral("inner")).toList().value(1).typeId(), QMetaType::Double);
}

TEST_F(DefaultsTest, NotANumberRoundTrips)
{
    // Needs its own test because NaN is not equal to itself, so the comparison in the round-trip
    // table would fail even for a correct value. There is no flush between the two instances: a
    // newly built one must already reflect earlier changes made in this process.
    kit::Defaults(path()).set(QStringLiteral("nan"), std::numeric_limits<double>::quiet_NaN());
    const QVariant read = kit::Defaults(path()).object(QStringLiteral("nan"));
    EXPECT_EQ(read.typeId(), QMetaType::Double);
    EXPECT_TRUE(std::isnan(read.toDouble()));
}

TEST_F(DefaultsTest, AByteOrderMarkAtTheStartOfAKeyOrStringSurvivesTheFile)
{
    // Qt's JSON reader drops U+FEFF at the start of a string; the file must still give back what was set.
    const QString bom(QChar(0xFEFF));
    kit::Defaults(path()).set(bom, bom + QStringLiteral("value"));
    // Written by another instance than the first key, so this also needs the first key to survive
    // a second writer.
    kit::Defaults(path()).set(bom + QStringLiteral("key"), QVariantList { bom });
    kit::Defaults reader(path());
    EXPECT_EQ(reader.string(bom), std::optional<QString>(bom + QStringLiteral("value")));
    EXPECT_EQ(reader.object(bom + QStringLiteral("key")), QVariant(QVariantList { bom }));
    // If the mark were dropped from the first key, its value would turn up under the empty key.
    EXPECT_FALSE(reader.object(QString()).isValid());
}

TEST_F(DefaultsTest, DatesKeepTheirInstantToTheMillisecond)
{
    kit::Defaults(path()).set(QStringLiteral("when"), localDateWithMilliseconds());
    const auto read = kit::Defaults(path()).date(QStringLiteral("when"));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->toMSecsSinceEpoch(), localDateWithMilliseconds().toMSecsSinceEpoch());
    // The zone is not kept, only the instant: 14:07:09.123 in Berlin comes back as 13:07:09.123
    // UTC. Code that needs the local time must convert it.
    EXPECT_EQ(read->timeSpec(), Qt::UTC);
}

TEST_F(DefaultsTest, TheFileTagsEachValueWithItsKind)
{
    kit::Defaults defaults(path());
    defaults.set(QStringLiteral("i"), 1);
    defaults.set(QStringLiteral("d"), 1.0);
    defaults.set(QStringLiteral("b"), true);
    defaults.set(QStringLiteral("s"), QStringLiteral("x"));
    defaults.set(QStringLiteral("data"), QByteArray("hi"));
    defaults.set(QStringLiteral("list"), QStringList { QStringLiteral("a") });

    // Needed because the next line opens the file directly and would otherwise race with the
    // writing thread.
    kit::Defaults::flush();
    const QJsonObject root = QJsonDocument::fromJson(readAll(path())).object();
    EXPECT_EQ(root.value(QLatin1String("format")).toString(), QLatin1String("tovira.defaults"));
    EXPECT_EQ(root.value(QLatin1String("version")).toInt(), 1);
    // Each value is an object whose single key names the kind, for example "i": {"integer": 1}.
    // JSON has one number type, so without the tag 1 and 1.0 could not be told apart after
    // reading. Bytes are stored as base64: "hi" becomes "aGk=".
    const QJsonObject values = root.value(QLatin1String("values")).toObject();
    EXPECT_EQ(values.value(QLatin1String("i")).toObject().value(QLatin1String("integer")).toInteger(), 1);
    EXPECT_TRUE(values.value(QLatin1String("d")).toObject().contains(QLatin1String("double")));
    EXPECT_EQ(values.value(QLatin1String("b")).toObject().value(QLatin1String("bool")).toBool(), true);
    EXPECT_EQ(values.value(QLatin1String("s")).toObject().value(QLatin1String("string")).toString(),
        QLatin1String("x"));
    EXPECT_EQ(values.value(QLatin1String("data")).toObject().value(QLatin1String("data")).toString(),
        QLatin1String("aGk="));
    EXPECT_TRUE(values.value(QLatin1String("list")).toObject().value(QLatin1String("array")).isArray());
}

TEST_F(DefaultsTest, SetConvertsQtTypesToTheStoredKinds)
{
    // Related Qt types fold into a small set of stored kinds: unsigned to 64-bit integer, float to
    // double, string list to list, hash to map. The conversion goes down into containers too, so
    // the 1 inside the hash also becomes a 64-bit integer.
    kit::Defaults defaults(path());
    defaults.set(QStringLiteral("uint"), 7u);
    defaults.set(QStringLiteral("float"), 0.25f);
    defaults.set(QStringLiteral("strings"), QStringList { QStringLiteral("a"), QStringLiteral("b") });
    defaults.set(QStringLiteral("hash"), QVariantHash { { QStringLiteral("k"), 1 } });
    defaults.set(QStringLiteral("literal"), "text");

    EXPECT_EQ(defaults.object(QStringLiteral("uint")).typeId(), QMetaType::LongLong);
    EXPECT_EQ(defaults.object(QStringLiteral("float")).typeId(), QMetaType::Double);
    EXPECT_EQ(defaults.object(QStringLiteral("strings")).typeId(), QMetaType::QVariantList);
    EXPECT_EQ(defaults.stringArray(QStringLiteral("strings")),
        QStringList({ QStringLiteral("a"), QStringLiteral("b") }));
    EXPECT_EQ(defaults.object(QStringLiteral("hash")).typeId(), QMetaType::QVariantMap);
    EXPECT_EQ(defaults.dictionary(QStringLiteral("hash"))->value(QStringLiteral("k")).typeId(),
        QMetaType::LongLong);
    EXPECT_EQ(defaults.string(QStringLiteral("literal")), QStringLiteral("text"));
}

TEST_F(DefaultsTest, ValuesOfOtherTypesAreRefusedAndLogged)
{
    kit::Defaults defaults(path());
    // Must exist before the refused sets, as it collects their messages.
    LogCapture log("tovira.SettingsPersistence");
    defaults.set(QStringLiteral("url"), QUrl(QStringLiteral("https://example.invalid")));
    // One element that cannot be stored refuses the whole list; it is not stored with a gap.
    defaults.set(QStringLiteral("list"), QVariantList { qint64(1), QUrl() });
    // 2^64 - 1 is above the largest signed 64-bit integer, so it is refused and not wrapped to -1.
    defaults.set(QStringLiteral("huge"), std::numeric_limits<quint64>::max());
    defaults.set(QStringLiteral("invalid date"), QDateTime());
    EXPECT_FALSE(defaults.hasObject(QStringLiteral("url")));
    EXPECT_FALSE(defaults.hasObject(QStringLiteral("list")));
    EXPECT_FALSE(defaults.hasObject(QStringLiteral("huge")));
    EXPECT_FALSE(defaults.hasObject(QStringLiteral("invalid date")));
    // One message for each refused set, not one per nested value.
    EXPECT_EQ(log.messages().size(), 4);
}

TEST_F(DefaultsTest, RemoveAndSettingAnInvalidValueDeleteTheKeyFromTheFile)
{
    kit::Defaults defaults(path());
    defaults.set(QStringLiteral("a"), 1);
    defaults.set(QStringLiteral("b"), 2);
    defaults.remove(QStringLiteral("a"));
    // Setting an invalid QVariant means removal, so a caller can pass an absent value straight
    // through.
    defaults.set(QStringLiteral("b"), QVariant());
    EXPECT_FALSE(defaults.hasObject(QStringLiteral("a")));
    EXPECT_FALSE(defaults.object(QStringLiteral("b")).isValid());
    EXPECT_TRUE(kit::Defaults(path()).dictionaryRepresentation().isEmpty());
}

// --- typed getters -------------------------------------------------------------------------------

struct GetterCase
{
    const char *name;
    QVariant stored; // invalid: the key is absent
    bool boolValue;
    qint64 integer;
    double doubleValue;
    std::optional<QString> string;
};

TEST_F(DefaultsTest, TypedGettersFollowThePlatform)
{
    // The lenient getters convert and fall back to false, 0 or no string. Doubles are cut towards
    // zero: 2.75 gives 2 and -2.75 gives -2. Strings are read for a leading number, so " 12.5"
    // gives 12 and 12.5, and "7abc" gives 7 and counts as true. YES and True are true as a bool
    // but 0 as a number. Numbers and bools also read as strings, with true as "1" and 315.0 as
    // "315"; data, dates and containers do not.
    const std::vector<GetterCase> cases = {
        { "absent", QVariant(), false, 0, 0.0, std::nullopt },
        { "true", true, true, 1, 1.0, QStringLiteral("1") },
        { "false", false, false, 0, 0.0, QStringLiteral("0") },
        { "integer", qint64(3), true, 3, 3.0, QStringLiteral("3") },
        { "integer zero", qint64(0), false, 0, 0.0, QStringLiteral("0") },
        { "negative integer", qint64(-2), true, -2, -2.0, QStringLiteral("-2") },
        { "double", 2.75, true, 2, 2.75, QStringLiteral("2.75") },
        { "negative double truncates", -2.75, true, -2, -2.75, QStringLiteral("-2.75") },
        { "whole double", 315.0, true, 315, 315.0, QStringLiteral("315") },
        { "string YES", QStringLiteral("YES"), true, 0, 0.0, QStringLiteral("YES") },
        { "string yes", QStringLiteral("yes"), true, 0, 0.0, QStringLiteral("yes") },
        { "string true", QStringLiteral("True"), true, 0, 0.0, QStringLiteral("True") },
        { "string NO", QStringLiteral("NO"), false, 0, 0.0, QStringLiteral("NO") },
        { "string 1", QStringLiteral("1"), true, 1, 1.0, QStringLiteral("1") },
        { "string 0", QStringLiteral("0"), false, 0, 0.0, QStringLiteral("0") },
        { "numeric string", QStringLiteral("400"), true, 400, 400.0, QStringLiteral("400") },
        { "decimal string", QStringLiteral(" 12.5"), true, 12, 12.5, QStringLiteral(" 12.5") },
        { "leading number", QStringLiteral("7abc"), true, 7, 7.0, QStringLiteral("7abc") },
        { "word", QStringLiteral("abc"), false, 0, 0.0, QStringLiteral("abc") },
        { "empty string", QString(""), false, 0, 0.0, QString("") },
        { "data", QByteArray("1"), false, 0, 0.0, std::nullopt },
        { "date", localDateWithMilliseconds(), false, 0, 0.0, std::nullopt },
        { "array", QVariantList { qint64(1) }, false, 0, 0.0, std::nullopt },
        { "dictionary", QVariantMap { { QStringLiteral("a"), qint64(1) } }, false, 0, 0.0, std::nullopt },
    };
    kit::Defaults defaults(path());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString key = QString::fromUtf8(c.name);
        // For the absent case this sets an invalid value, which leaves the key without an object.
        defaults.set(key, c.stored);
        EXPECT_EQ(defaults.hasObject(key), c.stored.isValid());
        EXPECT_EQ(defaults.boolValue(key), c.boolValue);
        EXPECT_EQ(defaults.integer(key), c.integer);
        EXPECT_DOUBLE_EQ(defaults.doubleValue(key), c.doubleValue);
        EXPECT_EQ(defaults.string(key), c.string);
    }
}

TEST_F(DefaultsTest, OtherTypedGettersAnswerAbsentForAbsentKeysAndOtherKinds)
{
    kit::Defaults defaults(path());
    defaults.set(QStringLiteral("string"), QStringLiteral("text"));
    defaults.set(QStringLiteral("number"), qint64(1));
    defaults.set(QStringLiteral("data"), QByteArray("bytes"));
    defaults.set(QStringLiteral("date"), localDateWithMilliseconds());
    defaults.set(QStringLiteral("array"), QVariantList { QStringLiteral("a"), qint64(1) });
    defaults.set(QStringLiteral("strings"), QStringList { QStringLiteral("a"), QStringLiteral("b") });
    defaults.set(QStringLiteral("dictionary"), QVariantMap { { QStringLiteral("a"), true } });

    // Every key is asked through every getter, so a getter that accepted a foreign kind would be
    // caught, including on the absent key.
    const QStringList keys { QStringLiteral("absent"), QStringLiteral("string"), QStringLiteral("number"),
        QStringLiteral("data"), QStringLiteral("date"), QStringLiteral("array"), QStringLiteral("strings"),
        QStringLiteral("dictionary") };
    for (const QString &key : keys) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(defaults.data(key).has_value(), key == QLatin1String("data"));
        EXPECT_EQ(defaults.date(key).has_value(), key == QLatin1String("date"));
        // A list of strings is stored as an ordinary list, so the array getter answers for it as
        // well.
        EXPECT_EQ(defaults.array(key).has_value(),
            key == QLatin1String("array") || key == QLatin1String("strings"));
        // All or nothing: the list holding "a" and 1 gives no string array, not a shortened one.
        EXPECT_EQ(defaults.stringArray(key).has_value(), key == QLatin1String("strings"));
        EXPECT_EQ(defaults.dictionary(key).has_value(), key == QLatin1String("dictionary"));
    }
    EXPECT_EQ(*defaults.data(QStringLiteral("data")), QByteArray("bytes"));
    EXPECT_EQ(*defaults.date(QStringLiteral("date")), localDateWithMilliseconds());
    EXPECT_EQ(defaults.array(QStringLiteral("array"))->size(), 2);
    EXPECT_EQ(defaults.dictionary(QStringLiteral("dictionary"))->value(QStringLiteral("a")), QVariant(true));
}

struct StrictCase
{
    const char *name;
    QVariant stored;
    std::optional<bool> asBool;
    std::optional<qint64> asInteger;
    std::optional<double> asDouble;
};

TEST_F(DefaultsTest, StrictReadsCountAValueOfTheWrongTypeAsAbsent)
{
    // The strict getters convert between number kinds only where nothing is lost. A number is a
    // bool if it is 0 or 1, so 2 and 315.0 are absent as bools; a double is an integer if it is
    // whole, so 315.0 gives 315 and 0.5 is absent. Strings never count, not even "400" or "YES",
    // unlike in the lenient getters.
    const std::vector<StrictCase> cases = {
        { "absent", QVariant(), std::nullopt, std::nullopt, std::nullopt },
        { "bool", true, true, 1, 1.0 },
        { "integer one", qint64(1), true, 1, 1.0 },
        { "integer two", qint64(2), std::nullopt, 2, 2.0 },
        { "whole double", 315.0, std::nullopt, 315, 315.0 },
        { "double zero", 0.0, false, 0, 0.0 },
        { "fractional double", 0.5, std::nullopt, std::nullopt, 0.5 },
        { "numeric string", QStringLiteral("400"), std::nullopt, std::nullopt, std::nullopt },
        { "string YES", QStringLiteral("YES"), std::nullopt, std::nullopt, std::nullopt },
        { "data", QByteArray("1"), std::nullopt, std::nullopt, std::nullopt },
        { "array", QVariantList { true }, std::nullopt, std::nullopt, std::nullopt },
    };
    kit::Defaults defaults(path());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString key = QString::fromUtf8(c.name);
        defaults.set(key, c.stored);
        EXPECT_EQ(defaults.optionalBool(key), c.asBool);
        EXPECT_EQ(defaults.optionalInteger(key), c.asInteger);
        EXPECT_EQ(defaults.optionalDouble(key), c.asDouble);
    }
}

TEST_F(DefaultsTest, StoredAngleReadsAsNumberOrStringThroughObject)
{
    // The stored gradient angle may be a number or a numeric string, and the two are read differently.
    kit::Defaults defaults(path());
    defaults.set(QStringLiteral("number"), 45.0);
    defaults.set(QStringLiteral("integer"), 45);
    defaults.set(QStringLiteral("string"), QStringLiteral("400"));
    EXPECT_TRUE(defaults.optionalDouble(QStringLiteral("number")).has_value());
    EXPECT_TRUE(defaults.optionalDouble(QStringLiteral("integer")).has_value());
    EXPECT_FALSE(defaults.optionalDouble(QStringLiteral("string")).has_value());
    // A caller that wants to accept the text form has to look at the kind through object() first,
    // since the strict read reports the string as absent.
    EXPECT_EQ(defaults.object(QStringLiteral("string")).typeId(), QMetaType::QString);
}

// QVariant's == converts ("90" == 90.0, true == 1): a new value of another kind must still replace the
// stored one, or strict reads keep seeing the old kind.
TEST_F(DefaultsTest, ASetOfAnotherKindReplacesAValueThatOnlyLooksEqual)
{
    struct Case
    {
        const char *name;
        QVariant before;
        QVariant after;
    };
    // In these pairs both values may compare equal under QVariant although their kinds differ, at
    // the top level or further down in a list or map. The comparison that decides whether a set is
    // a change therefore has to look at kinds at every depth.
    const std::vector<Case> cases = {
        { "string then double", QStringLiteral("90"), 90.0 },
        { "string then integer", QStringLiteral("1"), 1 },
        { "bool then integer", true, 1 },
        { "integer then double", 1, 1.0 },
        { "double then integer", 2.0, 2 },
        { "inside an array", QVariantList { 1, QStringLiteral("x") }, QVariantList { 1.0, QStringLiteral("x") } },
        { "inside a dictionary", QVariantMap { { QStringLiteral("angle"), QStringLiteral("90") } },
            QVariantMap { { QStringLiteral("angle"), 90.0 } } },
        { "deep inside", QVariantMap { { QStringLiteral("k"), QVariantList { QVariantMap { { QStringLiteral("on"), true } } } } },
            QVariantMap { { QStringLiteral("k"), QVariantList { QVariantMap { { QStringLiteral("on"), 1 } } } } } },
    };
    kit::Defaults defaults(path());
    int changes = 0;
    kit::Subscription token = defaults.addChangeObserver([&] { ++changes; });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString key = QString::fromUtf8(c.name);
        defaults.set(key, c.before);
        // The set of the first value was itself a change, so the count starts again just before
        // the one under test.
        changes = 0;
        defaults.set(key, c.after);
        EXPECT_EQ(changes, 1);
        const QVariant stored = defaults.object(key);
        // fromVariant makes a document only from lists and maps, so this line bears on the
        // container cases; plain values rest on the kind check below. JSON text may print 1 and
        // 1.0 alike, so for those the change count above is the telling check.
        EXPECT_EQ(QJsonDocument::fromVariant(stored).toJson(), QJsonDocument::fromVariant(c.after).toJson());
        // Integers are stored as 64-bit while the literals in the table are int, so LongLong is
        // mapped to Int before the kinds are compared.
        EXPECT_EQ(stored.typeId() == QMetaType::LongLong ? QMetaType::Int : stored.typeId(), c.after.typeId());
        defaults.set(key, c.after); // identical now: nothing changes
        EXPECT_EQ(changes, 1);
    }
    EXPECT_EQ(defaults.optionalDouble(QStringLiteral("string then double")), 90.0);
    kit::Defaults::flush();
    // Read back through the file, to show that the new kind was written and did not just replace
    // the value in memory.
    const kit::Defaults reread(path());
    EXPECT_EQ(reread.object(QStringLiteral("string then double")).typeId(), QMetaType::Double);
    EXPECT_EQ(reread.object(QStringLiteral("bool then integer")).typeId(), QMetaType::LongLong);
}

// --- writing -------------------------------------------------------------------------------------

TEST_F(DefaultsTest, AValueSetIsReadBackAtOnceAndIsInTheFileAfterFlush)
{
    kit::Defaults defaults(path());
    int changes = 0;
    // Observers run inside set(), on the caller's stack, after the value is in memory. That is why
    // the count is already 1 on the line after the set.
    kit::Subscription token = defaults.addChangeObserver([&] {
        ++changes;
        EXPECT_EQ(defaults.integer(QStringLiteral("a")), 1); // observers see the new value
    });
    defaults.set(QStringLiteral("a"), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(defaults.object(QStringLiteral("a")), QVariant(qint64(1)));

    kit::Defaults::flush();
    const QJsonObject values
        = QJsonDocument::fromJson(readAll(path())).object().value(QLatin1String("values")).toObject();
    EXPECT_EQ(values.value(QLatin1String("a")).toObject().value(QLatin1String("integer")).toInt(), 1);
}

// The main thread never waits for the file: not for its write, not for another process's lock on it.
TEST_F(DefaultsTest, ASetDoesNotWaitForAnotherProcessHoldingTheLock)
{
    kit::Defaults defaults(path());
    defaults.set(QStringLiteral("a"), 1);
    // Settles the first write, so the bytes read next are a stable state to compare with.
    kit::Defaults::flush();
    const QByteArray before = readAll(path());

    // The lock is a file next to the domain, named by adding ".lock". Holding it through a
    // separate QLockFile plays the other process.
    QLockFile otherProcess(path() + QLatin1String(".lock"));
    ASSERT_TRUE(otherProcess.tryLock(0));
    defaults.set(QStringLiteral("a"), 2);
    defaults.remove(QStringLiteral("b"));
    defaults.set(QStringLiteral("c"), QStringLiteral("three"));
    // Memory answers with the new value although nothing has reached the file yet.
    EXPECT_EQ(defaults.integer(QStringLiteral("a")), 2);
    EXPECT_EQ(readAll(path()), before); // the write waits for the lock, on its own thread
    // Must come before flush(): the waiting write needs this lock, and flush() waits for the
    // write.
    otherProcess.unlock();

    kit::Defaults::flush();
    const kit::Defaults reread(path());
    EXPECT_EQ(reread.integer(QStringLiteral("a")), 2);
    EXPECT_EQ(reread.string(QStringLiteral("c")), QStringLiteral("three"));
}

// Several instances over one file in this process stand for several processes; writes keep their order.
TEST_F(DefaultsTest, WritesLandInTheOrderOfTheChanges)
{
    kit::Defaults first(path());
    kit::Defaults second(path());
    // Odd numbers go through the first instance and even ones through the second, so 49 and 50 are
    // written by different instances. If each kept an order of its own, 49 could land last; the
    // file must end with 50.
    for (qint64 n = 1; n <= 50; ++n) {
        (n % 2 ? first : second).set(QStringLiteral("last"), n);
        first.set(QStringLiteral("count"), n);
    }
    kit::Defaults::flush();
    const kit::Defaults reread(path());
    EXPECT_EQ(reread.integer(QStringLiteral("last")), 50);
    EXPECT_EQ(reread.integer(QStringLiteral("count")), 50);
}

// --- bad files -----------------------------------------------------------------------------------

TEST_F(DefaultsTest, ACorruptFileIsKeptAsideLoggedAndTheDomainStartsEmpty)
{
    // The document breaks off with two braces missing, as after an interrupted write. Its format
    // tag is readable, but the value before the break must not be salvaged.
    const QByteArray garbage("{\"format\": \"tovira.defaults\", \"values\": {\"a\": {\"integer\": 1}");
    writeAll(path(), garbage);
    LogCapture log("tovira.SettingsPersistence");

    // Loading happens in the constructor, so the file has been moved and the message logged by the
    // time it returns.
    kit::Defaults defaults(path());

    EXPECT_TRUE(defaults.dictionaryRepresentation().isEmpty());
    EXPECT_FALSE(QFile::exists(path()));
    const QStringList aside = keptAside();
    // Guards the calls to first() below, which need a non-empty list.
    ASSERT_EQ(aside.size(), 1);
    // The copy's name is the file name plus ".corrupt-" and a compact time stamp, shaped like
    // domain.json.corrupt-20240305T140709Z.
    EXPECT_TRUE(aside.first().contains(
        QRegularExpression(QStringLiteral("^domain\\.json\\.corrupt-\\d{8}T\\d{6}Z$"))))
        << aside.first().toStdString();
    EXPECT_EQ(readAll(m_dir.path() + u'/' + aside.first()), garbage);
    ASSERT_FALSE(log.messages().isEmpty());
    EXPECT_TRUE(log.messages().first().contains(aside.first()));

    // Writing afterwards makes a fresh file and leaves the kept copy alone.
    defaults.set(QStringLiteral("b"), 2);
    EXPECT_EQ(kit::Defaults(path()).integer(QStringLiteral("b")), 2);
    EXPECT_EQ(readAll(m_dir.path() + u'/' + aside.first()), garbage);
}

TEST_F(DefaultsTest, FilesThatAreNotDefaultsDocumentsAreKeptAside)
{
    // Valid JSON is not enough: the array and the object without the format tag are rejected like
    // the binary bytes. An empty file is rejected too, whereas a missing one is simply an empty
    // domain.
    const std::vector<std::pair<const char *, QByteArray>> cases = {
        { "empty file", QByteArray() },
        { "JSON array", QByteArray("[1, 2]") },
        { "plain object", QByteArray("{\"a\": 1}") },
        { "binary", QByteArray("\x89PNG\r\n\x1a\n", 8) },
    };
    for (const auto &[name, bytes] : cases) {
        SCOPED_TRACE(name);
        // A separate file for each case, so exactly one kept copy is expected per name.
        const QString file = QString::fromUtf8(name).replace(u' ', u'_') + QLatin1String(".json");
        writeAll(path(file), bytes);
        kit::Defaults defaults(path(file));
        EXPECT_TRUE(defaults.dictionaryRepresentation().isEmpty());
        EXPECT_EQ(keptAside(file).size(), 1);
    }
}

// A file that cannot be read is most likely fine and only out of reach this run (a file left owned by
// root, no file descriptors left): it stays where it is, untouched, and the domain is read-only.
TEST_F(DefaultsTest, AFileThatCannotBeReadIsLeftInPlaceAndNeverWrittenThisRun)
{
    const QByteArray stored = R"({"format": "tovira.defaults", "version": 1, "values": {"a": {"integer": 7}}})";
    struct Case
    {
        const char *name;
        // make() puts the unreadable thing in place before the store is built; unchanged() tells
        // at the end whether it is still as it was.
        std::function<void(const QString &)> make;
        std::function<bool(const QString &)> unchanged;
    };
    std::vector<Case> cases = {
        // A folder where the file should be cannot be read as one, even by root.
        { "folder", [](const QString &file) { ASSERT_TRUE(QDir().mkpath(file)); },
            [](const QString &file) { return QFileInfo(file).isDir(); } },
    };
    if (::geteuid() != 0) { // root reads any file regardless of its permissions
        cases.push_back({ "no read permission",
            [&](const QString &file) {
                writeAll(file, stored);
                ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::WriteOwner));
            },
            [&](const QString &file) {
                // Reading has to be allowed again before the content can be compared. This also
                // makes the file usable, so it may only run after the last write attempt.
                QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
                return readAll(file) == stored;
            } });
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name).replace(u' ', u'_') + QLatin1String(".json");
        // Has to precede the constructor below, since that is where the file is first read.
        c.make(path(name));
        LogCapture log("tovira.SettingsPersistence");

        kit::Defaults defaults(path(name));
        EXPECT_TRUE(defaults.dictionaryRepresentation().isEmpty());
        EXPECT_TRUE(keptAside(name).isEmpty());
        ASSERT_FALSE(log.messages().isEmpty());
        EXPECT_TRUE(log.messages().first().contains(QLatin1String("left in place")))
            << log.messages().first().toStdString();

        // Changes stay in memory; the file is not replaced, also not by a synchronize that fails again.
        defaults.set(QStringLiteral("b"), 2);
        EXPECT_EQ(defaults.integer(QStringLiteral("b")), 2);
        kit::Defaults::flush();
        // The file is still unreadable, so synchronizing reports failure. The set after it checks
        // that the failed attempt did not lift the ban on writing.
        EXPECT_FALSE(defaults.synchronize());
        defaults.set(QStringLiteral("c"), 3);
        kit::Defaults::flush();
        EXPECT_TRUE(keptAside(name).isEmpty());
        EXPECT_TRUE(c.unchanged(path(name)));
    }
}

TEST_F(DefaultsTest, ValuesOfAnUnknownFormAreKeptInTheFileAndReadAsAbsent)
{
    // The higher version number alone does not make the file bad. "future" has a tag the store
    // does not know, and "odd" has a known tag with content that does not fit; both read as
    // absent, while "known" is still used.
    writeAll(path(), R"({"format": "tovira.defaults", "version": 2, "values": {
        "known": {"integer": 5},
        "future": {"color": "#ffffff"},
        "odd": {"integer": "five"}
    }})");
    kit::Defaults defaults(path());
    EXPECT_EQ(defaults.integer(QStringLiteral("known")), 5);
    EXPECT_FALSE(defaults.hasObject(QStringLiteral("future")));
    EXPECT_FALSE(defaults.hasObject(QStringLiteral("odd")));
    EXPECT_TRUE(keptAside().isEmpty());

    // This write rewrites the file, and the entries that could not be understood must be carried
    // over, or running an older program would lose a newer one's settings.
    defaults.set(QStringLiteral("new"), true);
    const QJsonObject values
        = QJsonDocument::fromJson(readAll(path())).object().value(QLatin1String("values")).toObject();
    EXPECT_EQ(values.value(QLatin1String("future")).toObject().value(QLatin1String("color")).toString(),
        QLatin1String("#ffffff"));
    EXPECT_TRUE(values.contains(QLatin1String("odd")));

    // Setting a key whose entry was not understood replaces that entry, so the kept form does not
    // hide the new value.
    defaults.set(QStringLiteral("odd"), 5);
    EXPECT_EQ(kit::Defaults(path()).integer(QStringLiteral("odd")), 5);
}

// --- several processes ---------------------------------------------------------------------------

TEST_F(DefaultsTest, SynchronizeSeesWhatAnotherProcessWrote)
{
    kit::Defaults app(path());
    kit::Defaults saver(path());
    int saverChanges = 0;
    kit::Subscription token = saver.addChangeObserver([&] { ++saverChanges; });

    app.set(QStringLiteral("screensaver.assignedFaceId"), QStringLiteral("flip-type"));
    // Each instance answers from its own memory, so the other one's change stays unseen until
    // synchronize() takes it in.
    EXPECT_FALSE(saver.hasObject(QStringLiteral("screensaver.assignedFaceId")));
    EXPECT_TRUE(saver.synchronize());
    EXPECT_EQ(saver.string(QStringLiteral("screensaver.assignedFaceId")), QStringLiteral("flip-type"));
    EXPECT_EQ(saverChanges, 1);

    // Success means that the file was read, not that it held something new, and without a
    // difference the observers stay quiet.
    EXPECT_TRUE(saver.synchronize()); // nothing new
    EXPECT_EQ(saverChanges, 1);

    app.remove(QStringLiteral("screensaver.assignedFaceId"));
    // Synchronizing takes over removals as well as additions, and counts as a change again.
    EXPECT_TRUE(saver.synchronize());
    EXPECT_FALSE(saver.hasObject(QStringLiteral("screensaver.assignedFaceId")));
    EXPECT_EQ(saverChanges, 2);
}

TEST_F(DefaultsTest, TwoWritersOfOneDomainKeepEachOthersKeys)
{
    // Makes the test clock current, so notices put on the main queue wait for drain() and the
    // moment of the second notice can be checked.
    kit::TestClock clock;
    kit::Defaults app(path());
    kit::Defaults saver(path());
    int saverChanges = 0;
    kit::Subscription token = saver.addChangeObserver([&] { ++saverChanges; });
    app.set(QStringLiteral("a"), 1);
    // Puts "a" in the file before the saver writes, so the saver meets a key it has never read.
    kit::Defaults::flush();
    saver.set(QStringLiteral("b"), 2); // the saver has not synchronized: its write must not drop "a"
    // The saver's own change, reported inside set().
    EXPECT_EQ(saverChanges, 1);
    kit::Defaults::flush();
    app.set(QStringLiteral("c"), 3);

    const QVariantMap onDisk = kit::Defaults(path()).dictionaryRepresentation();
    EXPECT_EQ(onDisk.size(), 3);
    // Each took in the other's keys when it wrote; the saver is told on the main queue.
    EXPECT_EQ(saver.integer(QStringLiteral("a")), 1);
    EXPECT_EQ(app.integer(QStringLiteral("b")), 2);
    // The saver already holds "a", merged in when it wrote, but the notice about that is still
    // queued. Draining the queue raises the count from 1 to 2.
    EXPECT_EQ(saverChanges, 1);
    clock.drain();
    EXPECT_EQ(saverChanges, 2);
}

TEST_F(DefaultsTest, ADeletedFileEmptiesTheDomainOnSynchronize)
{
    kit::Defaults defaults(path());
    defaults.set(QStringLiteral("a"), 1);
    // Without this the write still on its way could create the file again after the removal.
    kit::Defaults::flush();
    ASSERT_TRUE(QFile::remove(path()));
    // A missing file is a valid empty domain, so this succeeds and drops the values in memory. A
    // damaged file, as in the next test, fails and keeps them.
    EXPECT_TRUE(defaults.synchronize());
    EXPECT_FALSE(defaults.hasObject(QStringLiteral("a")));
}

TEST_F(DefaultsTest, AFileCorruptedByAnotherWriterIsKeptAsideAndTheValuesInMemoryStay)
{
    kit::Defaults defaults(path());
    defaults.set(QStringLiteral("a"), 1);
    kit::Defaults::flush();
    writeAll(path(), "garbage");
    EXPECT_FALSE(defaults.synchronize());
    EXPECT_EQ(keptAside().size(), 1);
    EXPECT_EQ(defaults.integer(QStringLiteral("a")), 1);
    // The next write starts from memory, since the damaged file is gone from its place. So "a",
    // which was not set again, is back in the file together with "b".
    defaults.set(QStringLiteral("b"), 2);
    const kit::Defaults reread(path());
    EXPECT_EQ(reread.integer(QStringLiteral("a")), 1);
    EXPECT_EQ(reread.integer(QStringLiteral("b")), 2);
}

// --- change notification -------------------------------------------------------------------------

TEST_F(DefaultsTest, ChangeObserversRunAfterEachChangeUntilTheTokenEnds)
{
    kit::Defaults defaults(path());
    int calls = 0;
    bool sawValue = false;
    kit::Subscription token = defaults.addChangeObserver([&] {
        ++calls;
        sawValue = defaults.hasObject(QStringLiteral("a"));
    });
    defaults.set(QStringLiteral("a"), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(sawValue);
    // An equal value of the same kind is no change, and neither is removing a key that is not
    // there. Observers may rely on a call meaning that something differs.
    defaults.set(QStringLiteral("a"), 1); // unchanged: nothing written, nothing told
    EXPECT_EQ(calls, 1);
    defaults.remove(QStringLiteral("absent"));
    EXPECT_EQ(calls, 1);
    defaults.remove(QStringLiteral("a"));
    EXPECT_EQ(calls, 2);
    token.cancel();
    // The domain outlives the token: the change still takes place, but the cancelled observer is
    // not called.
    defaults.set(QStringLiteral("a"), 2);
    EXPECT_EQ(calls, 2);
}

TEST_F(DefaultsTest, ChangesArePostedOnTheDefaultCenterWithTheDomainAsObject)
{
    kit::Defaults defaults(path());
    kit::Defaults other(path(QStringLiteral("other.json")));
    int posts = 0;
    // Registered for one domain object, so the same change in the other store does not reach this
    // observer and the count stays at 1.
    kit::NotificationCenter::Token token = kit::NotificationCenter::defaultCenter().addObserver(
        kit::Defaults::didChangeNotification, &defaults, [&](const kit::Notification &notification) {
            EXPECT_EQ(notification.name, QLatin1String("NSUserDefaultsDidChangeNotification"));
            EXPECT_EQ(notification.object, &defaults);
            ++posts;
        });
    defaults.set(QStringLiteral("a"), 1);
    other.set(QStringLiteral("a"), 1);
    EXPECT_EQ(posts, 1);
}

TEST_F(DefaultsTest, ObserversMayChangeTheDomain)
{
    kit::Defaults defaults(path());
    kit::Subscription token = defaults.addChangeObserver([&] {
        // The set inside the observer calls the observer again. Setting "a" leads to "echo", whose
        // own notice finds the key present and stops; without this check the code would rely on
        // the store to notice the unchanged value.
        if (!defaults.hasObject(QStringLiteral("echo")))
            defaults.set(QStringLiteral("echo"), true);
    });
    defaults.set(QStringLiteral("a"), 1);
    EXPECT_TRUE(kit::Defaults(path()).boolValue(QStringLiteral("echo")));
}

// --- domains -------------------------------------------------------------------------------------

TEST_F(DefaultsTest, DomainsAreFilesUnderTheConfigFolderSharedPerName)
{
    const QString folder
        = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1String("/tovira");
    EXPECT_EQ(kit::Defaults::directory(), folder);
    EXPECT_TRUE(folder.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));

    kit::Defaults &standard = kit::Defaults::standard();
    EXPECT_EQ(&standard, &kit::Defaults::standard());
    EXPECT_EQ(standard.filePath(), folder + QLatin1String("/quenbar.Tovira.json"));
    // Asking for the standard domain by its name gives the same instance, so one file is not held
    // by two separate copies in memory.
    EXPECT_EQ(kit::Defaults::suite(QStringLiteral("quenbar.Tovira")), &standard);

    kit::Defaults *suite = kit::Defaults::suite(QStringLiteral("group.quenbar.Tovira.ScreenSaver"));
    ASSERT_NE(suite, nullptr);
    EXPECT_EQ(suite, kit::Defaults::suite(QStringLiteral("group.quenbar.Tovira.ScreenSaver")));
    EXPECT_NE(suite, &standard);
    EXPECT_EQ(suite->filePath(), folder + QLatin1String("/group.quenbar.Tovira.ScreenSaver.json"));

    kit::Defaults *host = kit::Defaults::currentHost(QStringLiteral("com.apple.screensaver"));
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host, kit::Defaults::currentHost(QStringLiteral("com.apple.screensaver")));
    // The same name gives two domains: the per-host one lives in the ByHost folder with a further
    // part in its file name, so the two never share values.
    EXPECT_NE(host, kit::Defaults::suite(QStringLiteral("com.apple.screensaver")));
    EXPECT_TRUE(host->filePath().startsWith(folder + QLatin1String("/ByHost/com.apple.screensaver.")));
    EXPECT_TRUE(host->filePath().endsWith(QLatin1String(".json")));

    suite->set(QStringLiteral("screensaver.pendingAssignedFaceId"), QStringLiteral("flip-type"));
    host->set(QStringLiteral("moduleDict"),
        QVariantMap { { QStringLiteral("moduleName"), QStringLiteral("Tovira") } });
    // Needed before looking for the file, as writing happens on another thread. One call is enough
    // for both domains.
    kit::Defaults::flush();
    EXPECT_TRUE(QFile::exists(suite->filePath()));
    EXPECT_EQ(kit::Defaults(host->filePath())
                  .dictionary(QStringLiteral("moduleDict"))
                  ->value(QStringLiteral("moduleName")),
        QVariant(QStringLiteral("Tovira")));
    EXPECT_FALSE(standard.hasObject(QStringLiteral("screensaver.pendingAssignedFaceId")));
    // Named instances live on after this test, unlike those built over the temporary folder, so
    // what was set is removed again.
    suite->remove(QStringLiteral("screensaver.pendingAssignedFaceId"));
    host->remove(QStringLiteral("moduleDict"));
}

TEST_F(DefaultsTest, SuitesThePlatformRefusesAreNull)
{
    // Domain names become file names, so an empty name, a slash, a leading dot or a step to the
    // parent folder is refused. The result is null, which callers have to check before use.
    for (const QString &name : { QString(), QStringLiteral("NSGlobalDomain"), QStringLiteral("../escape"),
             QStringLiteral("a/b"), QStringLiteral(".hidden"), QStringLiteral("..") }) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(kit::Defaults::suite(name), nullptr);
        EXPECT_EQ(kit::Defaults::currentHost(name), nullptr);
    }
}

// A program names its own standard domain before it first uses it; afterwards the name is fixed, so
// values already read never change file under it.
TEST_F(DefaultsTest, TheStandardDomainNameIsFixedOnceTheDomainIsUsed)
{
    kit::Defaults &standard = kit::Defaults::standard();
    const QString name = kit::Defaults::standardDomain();
    // The call to standard() above has already fixed the name. The late change returns false and
    // leaves name, instance and file as they were.
    EXPECT_FALSE(kit::Defaults::setStandardDomainName(QStringLiteral("tovira-saver")));
    EXPECT_EQ(kit::Defaults::standardDomain(), name);
    EXPECT_EQ(&kit::Defaults::standard(), &standard);
    EXPECT_EQ(kit::Defaults::suite(name), &standard);
    EXPECT_TRUE(standard.filePath().endsWith(u'/' + name + QLatin1String(".json")));
}

// --- threads -------------------------------------------------------------------------------------

TEST_F(DefaultsTest, ReadersOnOtherThreadsSeeWholeValuesWhileTheMainThreadWrites)
{
    kit::Defaults defaults(path());
    defaults.set(QStringLiteral("counter"), qint64(0));
    std::atomic<bool> done { false };
    // Readers count their bad reads here, and the main thread checks the sum once they have been
    // joined.
    std::atomic<int> badReads { 0 };
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i) {
        readers.emplace_back([&] {
            qint64 last = 0;
            while (!done) {
                const QVariant value = defaults.object(QStringLiteral("counter"));
                // A second, separate read: the writer may step in between, so the two results are
                // not compared with each other. Each reader checks that the kind is right and that
                // the number never falls below the one it saw before, which holds because the
                // writer only counts up.
                const qint64 now = defaults.integer(QStringLiteral("counter"));
                if (value.typeId() != QMetaType::LongLong || now < last)
                    ++badReads;
                last = now;
                // Copies the whole domain while it is being changed, to exercise that path as
                // well; the result does not matter.
                defaults.dictionaryRepresentation();
            }
        });
    }
    for (qint64 n = 1; n <= 100; ++n)
        defaults.set(QStringLiteral("counter"), n);
    done = true;
    // The readers use locals of this test by reference, so they must have ended before those go
    // out of scope. Setting the flag first is what lets join() return.
    for (auto &reader : readers)
        reader.join();
    EXPECT_EQ(badReads, 0);
    EXPECT_EQ(kit::Defaults(path()).integer(QStringLiteral("counter")), 100);
}

} // namespace
