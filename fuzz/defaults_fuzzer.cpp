// Domain files of kit::Defaults as they may be found on disk (hand-edited, cut short, written by
// another version), and typed values set over what they hold.
//
// Invariants: a document that parses serializes to one that parses to the same values; a value set
// reads back with its kind and value; a second instance on the same file (another process) reads what
// the first one holds.

#include "fuzz_support.h"

#include "kit/defaults.h"
#include "kit/defaults_value_p.h"

#include <QDir>
#include <QJsonDocument>

namespace {

QVariant storedValue(FuzzedDataProvider &input, int depth = 0)
{
    switch (input.ConsumeIntegralInRange<int>(0, depth < 2 ? 7 : 5)) {
    case 0:
        return input.ConsumeBool();
    case 1:
        return QVariant::fromValue(input.ConsumeIntegral<qint64>());
    case 2:
        return fuzz::interestingDouble(input);
    case 3:
        return fuzz::interestingString(input, 24);
    case 4:
        return QByteArray::number(input.ConsumeIntegral<quint64>(), 36);
    case 5: {
        // Years 1…9999, to the millisecond, in UTC: what the file form holds.
        const qint64 ms = input.ConsumeIntegralInRange<qint64>(-62135596800000, 253402300799999);
        return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
    }
    case 6: {
        QVariantList list;
        for (int i = input.ConsumeIntegralInRange<int>(0, 3); i > 0; --i)
            list.append(storedValue(input, depth + 1));
        return list;
    }
    default: {
        QVariantMap map;
        for (int i = input.ConsumeIntegralInRange<int>(0, 3); i > 0; --i)
            map.insert(fuzz::interestingString(input, 8), storedValue(input, depth + 1));
        return map;
    }
    }
}

QString describe(const QVariant &value)
{
    return QString::fromUtf8(QJsonDocument::fromVariant(QVariantList { value }).toJson(QJsonDocument::Compact))
        + QStringLiteral(" (") + QString::fromLatin1(value.typeName()) + QLatin1Char(')');
}

void checkDocument(const QByteArray &bytes)
{
    using namespace kit::defaults_value;
    QString error;
    const std::optional<Document> document = parseDocument(bytes, &error);
    if (!document)
        return;
    const QByteArray written = serializeDocument(*document);
    const std::optional<Document> again = parseDocument(written, &error);
    if (!again)
        fuzz::fail("a parsed document does not parse once written", error);
    if (!fuzz::sameValue(again->values, document->values) || again->undecoded != document->undecoded)
        fuzz::fail("a document changes when written and read", QString::fromUtf8(written));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The whole input is the file; the values set come from its last bytes (FuzzedDataProvider takes
    // numbers from the end), so a seed that is a plain domain file stays one.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    FuzzedDataProvider input(data, size);
    checkDocument(bytes);

    // A fresh folder each run: a file that does not parse is moved aside beside it.
    QDir folder(fuzz::scratchDir() + QStringLiteral("/domain"));
    folder.removeRecursively();
    folder.mkpath(QStringLiteral("."));
    const QString path = fuzz::writeScratchFile(QStringLiteral("domain/fuzz.json"), bytes);

    kit::Defaults defaults(path);
    const QString key = fuzz::interestingString(input, 12);
    const QVariant first = storedValue(input);
    const QVariant second = storedValue(input);
    defaults.set(key, first);
    if (!fuzz::sameValue(defaults.object(key), first))
        fuzz::fail("a value set does not read back", describe(first) + QStringLiteral(" -> ")
                + describe(defaults.object(key)));
    defaults.set(key, second);
    if (!fuzz::sameValue(defaults.object(key), second))
        fuzz::fail("a value set over another does not read back",
            describe(first) + QStringLiteral(" then ") + describe(second) + QStringLiteral(" -> ")
                + describe(defaults.object(key)));
    (void)defaults.boolValue(key);
    (void)defaults.integer(key);
    (void)defaults.doubleValue(key);
    (void)defaults.string(key);
    (void)defaults.optionalBool(key);
    (void)defaults.optionalInteger(key);
    (void)defaults.optionalDouble(key);
    (void)defaults.stringArray(key);

    kit::Defaults other(path);
    if (!fuzz::sameValue(other.dictionaryRepresentation(), defaults.dictionaryRepresentation()))
        fuzz::fail("another instance reads the domain differently",
            describe(defaults.dictionaryRepresentation()) + QStringLiteral("\n")
                + describe(other.dictionaryRepresentation()));
    other.remove(key);
    if (!defaults.synchronize() || defaults.hasObject(key))
        fuzz::fail("a removal by another instance is not seen");
    return 0;
}
