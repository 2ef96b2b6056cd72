// ~/.xscreensaver as it may be found (hand-edited, cut short, another program's file put in its place)
// through the screen-saver installer's reader and writer.
//
// Invariants: a file the writer accepts comes back with our entry selected in mode "one", for any module
// folder; writing it again changes nothing; the file on disk is rewritten only when the writer accepted
// the text, and otherwise left byte for byte.

#include "fuzz_support.h"

#include "screensaver/install/xscreensaver_init_file.h"

#include <QDir>
#include <QFile>

namespace {

using Program = XScreenSaverInitFile::Program;

QString describe(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes.toPercentEncoding(" \t\n:\"'\\/-_.!#*"));
}

QByteArray fileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The whole input is the file; the module's folder comes from its last 16 bytes, so a seed that is a
    // plain settings file stays one.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    FuzzedDataProvider input(data, size);
    (void)input.ConsumeBytes<uint8_t>(input.remaining_bytes() > 16 ? input.remaining_bytes() - 16 : 0);
    QString folder
        = QStringLiteral("/home/u/") + fuzz::interestingString(input, 12) + QStringLiteral("/Tovira.saver");
    const std::optional<QString> command = XScreenSaverInitFile::moduleCommand(folder);
    if (!command)
        folder = QStringLiteral("/home/u/plain/Tovira.saver");
    const Program ours { true, {}, QStringLiteral("Tovira"), *XScreenSaverInitFile::moduleCommand(folder) };

    (void)XScreenSaverInitFile::moduleDictOf(bytes);
    (void)XScreenSaverInitFile::programsOfAppDefaults(bytes);

    const std::optional<QByteArray> written = XScreenSaverInitFile::withSelection(bytes, {}, ours);
    if (written) {
        const std::optional<QVariantMap> dict = XScreenSaverInitFile::moduleDictOf(*written);
        const QVariantMap expected { { QStringLiteral("moduleName"), QStringLiteral("Tovira") },
            { QStringLiteral("path"), QDir::cleanPath(folder) }, { QStringLiteral("type"), 0 } };
        if (dict != expected)
            fuzz::fail("a written file does not read back as ours, selected", describe(*written));
        if (XScreenSaverInitFile::withSelection(written, {}, ours) != written)
            fuzz::fail("writing a written file again changes it", describe(*written));
    }

    // Through the disk: rewritten only when accepted, else left as it was.
    const QString path = fuzz::writeScratchFile(QStringLiteral("xscreensaver"), bytes);
    QDir().mkpath(fuzz::scratchDir() + QStringLiteral("/no-app-defaults"));
    const XScreenSaverInitFile file(path, fuzz::scratchDir() + QStringLiteral("/no-app-defaults"));
    const std::optional<XScreenSaverInitFile::WriteFailure> failure = file.writeModuleDict(
        { { QStringLiteral("moduleName"), QStringLiteral("Tovira") }, { QStringLiteral("path"), folder } });
    const QByteArray onDisk = fileContents(path);
    if (failure && onDisk != bytes)
        fuzz::fail("a refused file was changed", describe(bytes));
    if (!failure && !written)
        fuzz::fail("a file that is no settings file was rewritten", describe(bytes));
    if (!failure && onDisk != *written)
        fuzz::fail("the file on disk differs from the written text", describe(onDisk));
    (void)file.readModuleDict();
    return 0;
}
