/*
 * Builds the one process-wide Qt environment the drivers run in, and gives them values to feed in,
 * a comparison for what comes back and a way to stop on a broken rule. initialize comes first: it
 * sets the scratch pointer that scratchDir and writeScratchFile read. The two value builders draw
 * from the caller's provider, so the order in which a driver calls them decides which bytes each
 * value gets. fail ends the process, and writeScratchFile uses it for its own file errors too.
 */
#include "fuzz_support.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QVariantList>
#include <QVariantMap>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace fuzz {

namespace {

// Null until initialize sets it. The exit handler there deletes it; abort runs no exit handlers,
// so after fail the folder stays on disk.
QTemporaryDir *scratch = nullptr;

void quietMessages(QtMsgType, const QMessageLogContext &, const QString &)
{
}

} // namespace

void initialize(int *argc, char ***argv)
{
    // The application and the scratch folder live for the process; the folder goes at exit.
    const QString shm = QStringLiteral("/dev/shm");
    scratch = QDir(shm).exists() ? new QTemporaryDir(shm + QStringLiteral("/tovira-fuzz-XXXXXX"))
                                 : new QTemporaryDir;
    // An invalid QTemporaryDir has an empty path, and a driver that appends "/store" and clears
    // that folder would then work at the root of the file system.
    if (!scratch->isValid())
        std::abort();
    std::atexit([] { delete scratch; });
    const QString root = scratch->path();
    for (const char *name : { "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR" }) {
        const QString folder = root + QLatin1Char('/') + QString::fromLatin1(name).toLower();
        QDir().mkpath(folder);
        // The XDG rules want the runtime folder open to its owner alone, and Qt checks that.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv(name, folder.toLocal8Bit());
    }
    // Set before the application below exists, because its constructor picks the platform from the
    // environment; Qt also reads the hash seed just once, on first use.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_HASH_SEED", "0");
    qputenv("TZ", "Europe/Berlin");
    qputenv("LANG", "en_US.UTF-8");
    if (qEnvironmentVariableIsEmpty("TOVIRA_FUZZ_VERBOSE"))
        qInstallMessageHandler(quietMessages);
    new QGuiApplication(*argc, *argv);
    QGuiApplication::setApplicationName(QStringLiteral("Tovira"));
    QGuiApplication::setOrganizationName(QStringLiteral("Tovira"));
}

QString scratchDir()
{
    return scratch->path();
}

QString writeScratchFile(const QString &name, const QByteArray &bytes)
{
    const QString path = scratch->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail("cannot write a scratch file", path);
    return path;
}

void fail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "FUZZ INVARIANT BROKEN: %s\n%s\n", what, qPrintable(detail));
    std::fflush(stderr);
    std::abort();
}

double interestingDouble(FuzzedDataProvider &input)
{
    constexpr double table[] = {
        0.0,
        -0.0,
        1.0,
        -1.0,
        0.5,
        12.0,
        360.0,
        1e-300,
        1e9,
        3e9, // beyond int
        1e300,
        -1e300,
        std::numeric_limits<double>::max(),
        std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
    };
    // Only the table yields NaN or an infinity: ConsumeFloatingPoint stays between the lowest and
    // the highest finite double. Once the input is used up, ConsumeBool gives false and the result
    // is the lowest double.
    if (input.ConsumeBool())
        return table[input.ConsumeIntegralInRange<size_t>(0, std::size(table) - 1)];
    return input.ConsumeFloatingPoint<double>();
}

QString interestingString(FuzzedDataProvider &input, size_t maxUnits)
{
    static const QString pieces[] = {
        QStringLiteral("12:45"),
        QStringLiteral(" "),
        QStringLiteral("\n"),
        QStringLiteral("\t"),
        QStringLiteral("Wednesday"),
        QString::fromUtf8("\u2026"), // …
        QString::fromUtf8("\U0001F600"), // an emoji: a surrogate pair
        QString::fromUtf8("\U0001F469\u200D\U0001F4BB"), // a ZWJ sequence
        QString::fromUtf8("\u6C34\u66DC\u65E5"), // CJK
        QString::fromUtf8("\uD55C\uAD6D"), // Hangul
        QString::fromUtf8("\u0627\u0644\u0639\u0631\u0628\u064A\u0629"), // Arabic, right to left
        QString::fromUtf8("e\u0301"), // a combining accent
        QString::fromUtf8("\u00AD"), // soft hyphen
        QString::fromUtf8("\u200B"), // zero-width space
        QString(QChar(0xD83D)), // a lone high surrogate
        QString(QChar(0xDE00)), // a lone low surrogate
        QString(QChar(0)),
    };
    QString text;
    // A piece may carry the text past the limit, so the last line cuts it: with maxUnits 12 and 11
    // units so far, "Wednesday" makes 20, and 8 go. The cut can split a surrogate pair. The
    // remaining_bytes test matters because used-up input yields 0 for each draw, which would fill
    // the text with "12:45".
    while (size_t(text.size()) < maxUnits && input.remaining_bytes() > 0) {
        switch (input.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            text += pieces[input.ConsumeIntegralInRange<size_t>(0, std::size(pieces) - 1)];
            break;
        case 1:
            text += QChar(char16_t(input.ConsumeIntegral<uint16_t>()));
            break;
        case 2:
            text += QLatin1Char(char(input.ConsumeIntegralInRange<int>(0x20, 0x7e)));
            break;
        default:
            return text;
        }
    }
    return text.left(qsizetype(maxUnits));
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    // QVariant's own == converts between number kinds, so without this test an int 1 would equal a
    // qint64 1.
    if (a.metaType() != b.metaType())
        return false;
    switch (a.typeId()) {
    case QMetaType::Double: {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return (std::isnan(x) && std::isnan(y)) || x == y;
    }
    case QMetaType::QVariantList: {
        const QVariantList x = a.toList();
        const QVariantList y = b.toList();
        if (x.size() != y.size())
            return false;
        for (qsizetype i = 0; i < x.size(); ++i) {
            if (!sameValue(x[i], y[i]))
                return false;
        }
        return true;
    }
    case QMetaType::QVariantMap: {
        const QVariantMap x = a.toMap();
        const QVariantMap y = b.toMap();
        // QMap keeps its keys sorted, so insertion order has no effect; equal key lists also
        // ensure that y holds each key looked up below.
        if (x.keys() != y.keys())
            return false;
        for (auto it = x.constBegin(); it != x.constEnd(); ++it) {
            if (!sameValue(it.value(), y.value(it.key())))
                return false;
        }
        return true;
    }
    default:
        return a == b;
    }
}

} // namespace fuzz
