/*
 * Gives PropertyList::read documents in XML and binary form and checks value, type, format and
 * error. expectedDocument() holds the content that xmlDocument() and binaryDocument() each write
 * in their own form, so a change to one has to be made in all three. XML cases are text wrapped by
 * xmlPlist(). Binary cases are put together with BinaryPlistBuilder, or made by changing bytes of
 * a good file. A refused document has to come with a reason and without a value.
 */
#include "kit/media/property_list.h"

#include "binary_plist_builder.h"

#include <QDateTime>
#include <QTimeZone>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

using kit::PropertyList;

namespace {

// The body goes in as it is, without escaping. Cases write their own entities, and can also pass
// bodies that are malformed on purpose.
QByteArray xmlPlist(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n"
        + body + "\n</plist>\n";
}

// The zero point of binary dates: 86400 seconds later is 2001-01-02T00:00:00Z, the date that the
// XML form spells out.
const QDateTime referenceDate(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());

// The same document in both formats: every type, nested.
QVariantMap expectedDocument()
{
    // Whole numbers are given as qint64 because the test also compares type ids, where a plain int
    // would fail in spite of an equal value.
    return {
        { "integer", qint64(-42) },
        { "big", qint64(1) << 40 },
        { "real", 2.5 },
        { "yes", true },
        { "no", false },
        { "text", QStringLiteral("Grüße 日本 🙂") },
        { "data", QByteArray("\x00\x01\xfe\xff", 4) },
        { "date", referenceDate.addSecs(86400) },
        { "nested", QVariantList { qint64(1), QVariantMap { { "inner", QVariantList {} } }, QString() } },
    };
}

QByteArray xmlDocument()
{
    // The Base64 text is broken over lines to show that blanks are skipped: AAH+ gives 00 01 FE
    // and /w== gives FF.
    return xmlPlist(QStringLiteral("<dict>"
                                   "<key>integer</key><integer>-42</integer>"
                                   "<key>big</key><integer>1099511627776</integer>"
                                   "<key>real</key><real>2.5</real>"
                                   "<key>yes</key><true/>"
                                   "<key>no</key><false/>"
                                   "<key>text</key><string>Grüße 日本 🙂</string>"
                                   "<key>data</key><data>\n  AAH+\n  /w==\n</data>"
                                   "<key>date</key><date>2001-01-02T00:00:00Z</date>"
                                   "<key>nested</key><array><integer>1</integer>"
                                   "<dict><key>inner</key><array/></dict><string/></array>"
                                   "</dict>")
                        .toUtf8());
}

QByteArray binaryDocument()
{
    BinaryPlistBuilder b;
    QList<int> keys;
    QList<int> values;
    // The value's object is created by the caller's argument, before this body adds the key, so
    // each value has a lower number than its key: -42 is object 0 and "integer" is object 1. The
    // lists pair them again by position.
    auto entry = [&](const char *key, int value) {
        keys.append(b.ascii(key));
        values.append(value);
    };
    entry("integer", b.integer(-42));
    entry("big", b.integer(qint64(1) << 40));
    entry("real", b.real(2.5));
    entry("yes", b.boolean(true));
    entry("no", b.boolean(false));
    entry("text", b.utf16(QStringLiteral("Grüße 日本 🙂")));
    entry("data", b.data(QByteArray("\x00\x01\xfe\xff", 4)));
    entry("date", b.date(86400));
    // Built ahead of its parent, because a container can be written once the numbers of its
    // children are known.
    const int inner = b.dictionary({ b.ascii("inner") }, { b.array({}) });
    entry("nested", b.array({ b.integer(1), inner, b.ascii("") }));
    // The top dictionary is added last and has the highest number, so a reader that takes object 0
    // for the top one fails.
    return b.build(b.dictionary(keys, values));
}

} // namespace

TEST(PropertyListTest, ReadsEveryTypeNestedInBothFormats)
{
    const struct
    {
        const char *name;
        QByteArray bytes;
        PropertyList::Format format;
    } cases[] = {
        { "xml", xmlDocument(), PropertyList::Format::Xml },
        { "binary", binaryDocument(), PropertyList::Format::Binary },
    };
    for (const auto &c : cases) {
        const PropertyList::Result result = PropertyList::read(c.bytes);
        ASSERT_TRUE(result.isValid()) << c.name << ": " << result.error.toStdString();
        EXPECT_EQ(result.format, c.format) << c.name;
        const QVariantMap map = result.value.toMap();
        const QVariantMap expected = expectedDocument();
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            EXPECT_EQ(map.value(it.key()), it.value()) << c.name << " " << it.key().toStdString();
            // QVariant's == converts between number types, so an int or a double could pass for a
            // qint64 without this check.
            EXPECT_EQ(map.value(it.key()).typeId(), it.value().typeId()) << c.name << " " << it.key().toStdString();
        }
        // The loop visits the expected keys; comparing the sizes catches extra ones.
        EXPECT_EQ(map.size(), expected.size()) << c.name;
    }
}

TEST(PropertyListTest, ReadsSpecialValuesAndSpellings)
{
    BinaryPlistBuilder b;
    const int sharedString = b.ascii("shared");
    // One object referenced twice is read twice; only a cycle is refused.
    const QByteArray shared = b.build(b.array({ sharedString, sharedString }));
    // Uses raw() because the builder's own methods write numbers in eight bytes. FF has to come
    // out as 255, not as -1, and 3F C0 00 00 as 1.5.
    BinaryPlistBuilder small;
    // One-byte integers are unsigned; a four-byte real is a float.
    const QByteArray smallNumbers = small.build(small.array(
        { small.raw(QByteArray("\x10\xff", 2)), small.raw(QByteArray("\x22\x3f\xc0\x00\x00", 5)) }));
    BinaryPlistBuilder longString;
    // Longer than the 14 characters that a marker can count by itself, so the length follows in an
    // object of its own.
    const QByteArray longText(40, 'x');
    const QByteArray longBinary = longString.build(longString.ascii(longText));

    const QString utf16Text =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><plist><string>Ω≈</string></plist>");
    // FF FE in front announces UTF-16 with the low byte first. The size is doubled because QString
    // counts units, not bytes.
    const QByteArray utf16Xml = QByteArrayLiteral("\xff\xfe")
        + QByteArray(reinterpret_cast<const char *>(utf16Text.utf16()), 2 * utf16Text.size());

    const struct
    {
        const char *name;
        QByteArray bytes;
        QVariant expected;
    } cases[] = {
        { "hex integer", xmlPlist("<integer>0x1F</integer>"), qint64(31) },
        { "integer with surrounding blanks", xmlPlist("<integer> 7\n</integer>"), qint64(7) },
        { "largest integer", xmlPlist("<integer>9223372036854775807</integer>"),
            qint64(9223372036854775807LL) },
        { "exponent", xmlPlist("<real>1e3</real>"), 1000.0 },
        { "negative infinity", xmlPlist("<real>-infinity</real>"), -INFINITY },
        { "string keeps its blanks", xmlPlist("<string>  a\n b </string>"), QStringLiteral("  a\n b ") },
        { "escaped text", xmlPlist("<string>&lt;&amp;&#x263A;</string>"), QStringLiteral("<&☺") },
        { "empty data", xmlPlist("<data></data>"), QByteArray() },
        { "UTF-16 document", utf16Xml, QStringLiteral("Ω≈") },
        { "shared object", shared, QVariantList { QStringLiteral("shared"), QStringLiteral("shared") } },
        { "small numbers", smallNumbers, QVariantList { qint64(255), 1.5 } },
        { "length beyond the marker", longBinary, QString::fromLatin1(longText) },
    };
    for (const auto &c : cases) {
        const PropertyList::Result result = PropertyList::read(c.bytes);
        ASSERT_TRUE(result.isValid()) << c.name << ": " << result.error.toStdString();
        EXPECT_EQ(result.value, c.expected) << c.name;
    }
    // Kept out of the table because NaN is not equal to itself.
    const PropertyList::Result nan = PropertyList::read(xmlPlist("<real>nan</real>"));
    ASSERT_TRUE(nan.isValid());
    EXPECT_TRUE(std::isnan(nan.value.toDouble()));
}

TEST(PropertyListTest, RefusesBadXmlWithAReason)
{
    // One level more than allowed, and every array is closed again, so that the depth is the only
    // thing wrong.
    QByteArray deep;
    for (int i = 0; i < PropertyList::maxDepth + 1; ++i)
        deep += "<array>";
    for (int i = 0; i < PropertyList::maxDepth + 1; ++i)
        deep += "</array>";
    // maxObjects values and the array around them come to one more than maxObjects.
    QByteArray many = "<array>";
    for (qint64 i = 0; i < PropertyList::maxObjects; ++i)
        many += "<true/>";
    many += "</array>";

    // Each row has one defect in an otherwise plain document. The integer beyond 64 bits is
    // 9223372036854775808, one more than the largest that the test above accepts.
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        { "empty", QByteArray() },
        { "not a property list", "hello" },
        { "another root element", "<dict><key>a</key><true/></dict>" },
        { "empty plist", xmlPlist("") },
        { "two values", xmlPlist("<true/><false/>") },
        { "truncated", xmlPlist("<dict><key>a</key><string>x</string>").left(120) },
        { "unknown element", xmlPlist("<set/>") },
        { "text beside a value", xmlPlist("<array>x<true/></array>") },
        { "key outside a dictionary", xmlPlist("<array><key>a</key></array>") },
        { "key without a value", xmlPlist("<dict><key>a</key></dict>") },
        { "value without a key", xmlPlist("<dict><true/></dict>") },
        { "the same key twice", xmlPlist("<dict><key>a</key><true/><key>a</key><false/></dict>") },
        { "integer with a unit", xmlPlist("<integer>12px</integer>") },
        { "integer beyond 64 bits", xmlPlist("<integer>9223372036854775808</integer>") },
        { "empty integer", xmlPlist("<integer/>") },
        { "real that is text", xmlPlist("<real>twelve</real>") },
        { "date without a zone", xmlPlist("<date>2001-01-01T00:00:00</date>") },
        { "date that does not exist", xmlPlist("<date>2001-02-30T00:00:00Z</date>") },
        { "data that is not Base64", xmlPlist("<data>!!!!</data>") },
        { "element inside a string", xmlPlist("<string>a<b/></string>") },
        { "true with content", xmlPlist("<true>1</true>") },
        { "content after the plist", xmlPlist("<true/>") + "<extra/>" },
        { "nested too deep", xmlPlist(deep) },
        { "too many values", xmlPlist(many) },
    };
    for (const auto &c : cases) {
        const PropertyList::Result result = PropertyList::read(c.bytes);
        EXPECT_FALSE(result.isValid()) << c.name;
        EXPECT_FALSE(result.error.isEmpty()) << c.name;
        // No partial value may be left behind, even where the defect comes after values that were
        // already read.
        EXPECT_FALSE(result.value.isValid()) << c.name;
    }
}

TEST(PropertyListTest, RefusesBadBinaryWithAReason)
{
    const QByteArray good = binaryDocument();

    BinaryPlistBuilder cycle;
    cycle.raw(QByteArray("\xA1\x00", 2)); // an array holding itself
    // The way back leads through a second object: array 0 holds dictionary 1, whose value is
    // object 0 again. Comparing an object with its direct parent would not notice this.
    BinaryPlistBuilder indirectCycle;
    indirectCycle.raw(QByteArray("\xA1\x01", 2));
    indirectCycle.raw(QByteArray("\xD1\x02\x00", 3)); // { "k": object 0 }
    indirectCycle.ascii("k");
    // Object i is an array that holds object i + 1, down to the boolean at the end. The reference
    // is one byte, so maxDepth must not exceed 255 here.
    BinaryPlistBuilder deep;
    for (int i = 0; i < PropertyList::maxDepth; ++i)
        deep.raw(QByteArray("\xA1", 1) + char(i + 1));
    deep.boolean(true);
    // 25 levels of an array holding the level below twice: a few bytes that expand to 2^25 values.
    BinaryPlistBuilder expanding;
    // The file has just 26 objects and no cycle, so the limit has to count values as they are
    // expanded, not the objects in the table.
    int level = expanding.boolean(true);
    for (int i = 0; i < 25; ++i)
        level = expanding.array({ level, level });
    BinaryPlistBuilder missing;
    // Refers to object 7 in a file that holds just object 0.
    missing.array({ 7 });
    BinaryPlistBuilder numberKey;
    const int numberKeyValue = numberKey.boolean(true);
    const int numberKeyDictionary = numberKey.dictionary({ numberKey.integer(1) }, { numberKeyValue });
    BinaryPlistBuilder longData;
    // Announces 127 bytes of data (7F), but 5 bytes of text, 2 of offset table and 32 of trailer
    // are all that is left in the file.
    longData.raw(QByteArray("\x4F\x10\x7F", 3) + "short");
    BinaryPlistBuilder hugeInteger;
    // Sixteen bytes, highest first, with a 1 in the eighth: 2 to the power of 64, which no longer
    // fits in 64 bits.
    hugeInteger.raw(QByteArray("\x14", 1) + QByteArray(7, '\0') + QByteArray(1, '\x01') + QByteArray(8, '\0'));
    BinaryPlistBuilder nullObject;
    nullObject.raw(QByteArray(1, '\0'));
    BinaryPlistBuilder uid;
    uid.raw(QByteArray("\x80\x01", 2));
    BinaryPlistBuilder farDate;
    farDate.date(1e300);

    // Counts from the start of the 32-byte trailer: 6 is the offset size, 7 the reference size, 8
    // to 15 the number of objects, 16 to 23 the top object and 24 to 31 the table's position.
    // Numbers have their highest byte first, so 15, 23 and 31 are the lowest bytes.
    auto withTrailerByte = [&](int at, char value) {
        QByteArray bytes = good;
        bytes[bytes.size() - 32 + at] = value;
        return bytes;
    };
    // Finds the table through the last eight bytes and replaces its first entry, the offset of
    // object 0. The objects themselves stay intact.
    auto withOffset = [&](quint16 offset) {
        QByteArray bytes = good;
        const qsizetype table = qsizetype(qFromBigEndian<quint64>(bytes.constData() + bytes.size() - 8));
        bytes[table] = char(offset >> 8);
        bytes[table + 1] = char(offset & 0xFF);
        return bytes;
    };

    // The good file has 24 objects, so top object 100 does not exist. Its table starts at 163;
    // changing the lowest byte to F0 moves that to 240, where 48 bytes of offsets no longer fit
    // into 243 bytes of file.
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        { "only the magic", "bplist00" },
        { "truncated", good.left(good.size() - 5) },
        { "cut in the middle", good.left(good.size() / 2) },
        { "offset size 0", withTrailerByte(6, 0) },
        { "reference size 9", withTrailerByte(7, 9) },
        { "no objects", withTrailerByte(15, 0) },
        { "top object beyond the table", withTrailerByte(23, 100) },
        { "offset table past the end", withTrailerByte(31, char(0xF0)) },
        { "offset inside the header", withOffset(3) },
        { "offset past the objects", withOffset(0xFFF0) },
        { "array holding itself", cycle.build(0) },
        { "cycle through a dictionary", indirectCycle.build(0) },
        { "nested too deep", deep.build(0) },
        { "expands to too many values", expanding.build(level) },
        { "reference to a missing object", missing.build(0) },
        { "key that is a number", numberKey.build(numberKeyDictionary) },
        { "data longer than the file", longData.build(0) },
        { "integer beyond 64 bits", hugeInteger.build(0) },
        { "null object", nullObject.build(0) },
        { "unsupported uid", uid.build(0) },
        { "date out of range", farDate.build(0) },
    };
    for (const auto &c : cases) {
        const PropertyList::Result result = PropertyList::read(c.bytes);
        EXPECT_FALSE(result.isValid()) << c.name;
        EXPECT_FALSE(result.error.isEmpty()) << c.name;
        EXPECT_FALSE(result.value.isValid()) << c.name;
        // The format is reported for refused files too, even for the eight bytes of the magic
        // alone, so it must be settled before the rest is read.
        EXPECT_EQ(result.format, PropertyList::Format::Binary) << c.name;
    }
}
