#include "screensaver/install/xscreensaver_init_file.h"

#include "kit/log.h"
#include "kit/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QLoggingCategory &log()
{
    return kit::Log::category("ScreenSaverInstall");
}

const QString moduleProgramSuffix = QStringLiteral("/Tovira.saver/tovira-saver");
const QString shell = QStringLiteral("/bin/sh");
// Run by moduleCommand()'s shell form: the program is the script's $0, the options follow it.
const QString shellScript = QStringLiteral("exec \"$0\" \"$@\"");

// The keys XScreenSaver writes to its file besides `programs`; one of them marks a file as XScreenSaver's.
const QStringList knownKeys = {
    QStringLiteral("timeout"),
    QStringLiteral("cycle"),
    QStringLiteral("lock"),
    QStringLiteral("lockTimeout"),
    QStringLiteral("passwdTimeout"),
    QStringLiteral("visualID"),
    QStringLiteral("installColormap"),
    QStringLiteral("verbose"),
    QStringLiteral("splash"),
    QStringLiteral("splashDuration"),
    QStringLiteral("quad"),
    QStringLiteral("demoCommand"),
    QStringLiteral("prefsCommand"),
    QStringLiteral("helpURL"),
    QStringLiteral("loadURL"),
    QStringLiteral("newLoginCommand"),
    QStringLiteral("nice"),
    QStringLiteral("memoryLimit"),
    QStringLiteral("fade"),
    QStringLiteral("unfade"),
    QStringLiteral("fadeSeconds"),
    QStringLiteral("fadeTicks"),
    QStringLiteral("captureStderr"),
    QStringLiteral("ignoreUninstalledPrograms"),
    QStringLiteral("font"),
    QStringLiteral("dpmsEnabled"),
    QStringLiteral("dpmsQuickOff"),
    QStringLiteral("dpmsStandby"),
    QStringLiteral("dpmsSuspend"),
    QStringLiteral("dpmsOff"),
    QStringLiteral("grabDesktopImages"),
    QStringLiteral("grabVideoFrames"),
    QStringLiteral("chooseRandomImages"),
    QStringLiteral("imageDirectory"),
    QStringLiteral("mode"),
    QStringLiteral("selected"),
    QStringLiteral("textMode"),
    QStringLiteral("textLiteral"),
    QStringLiteral("textFile"),
    QStringLiteral("textProgram"),
    QStringLiteral("textURL"),
    QStringLiteral("dialogTheme"),
    QStringLiteral("settingsGeom"),
    QStringLiteral("pointerHysteresis"),
    QStringLiteral("authWarningSlack"),
    QStringLiteral("pointerPollTime"),
    QStringLiteral("windowCreationTimeout"),
    QStringLiteral("initialDelay"),
};

// One logical line of the file: physical lines joined by their continuations, kept as written, and for a
// "key: value" line its key and unescaped value.
struct Record
{
    QString raw;
    QString key;
    QString value;
};

QString unescaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        if (++i == text.size())
            break;
        const QChar next = text.at(i);
        out += next == QLatin1Char('n') ? QChar(u'\n')
            : next == QLatin1Char('r')  ? QChar(u'\r')
            : next == QLatin1Char('t')  ? QChar(u'\t')
                                        : next;
    }
    return out;
}

// None when `strict` and a line is neither blank, a comment nor "key: value".
std::optional<QList<Record>> parse(const QString &text, bool strict)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    QList<Record> records;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        Record record { lines.at(i), {}, {} };
        while (record.raw.endsWith(QLatin1Char('\\')) && i + 1 < lines.size())
            record.raw += QLatin1Char('\n') + lines.at(++i);
        const QString line = record.raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char('!'))) {
            records.append(record);
            continue;
        }
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0) {
            if (strict)
                return std::nullopt;
            records.append(record);
            continue;
        }
        record.key = line.left(colon).trimmed();
        QString value = line.mid(colon + 1);
        value.replace(QStringLiteral("\\\n"), QString());
        record.value = unescaped(value).trimmed();
        records.append(record);
    }
    return records;
}

XScreenSaverInitFile::Program parseProgram(const QString &entry)
{
    XScreenSaverInitFile::Program program;
    qsizetype i = 0;
    const auto skipSpace = [&] {
        while (i < entry.size() && entry.at(i).isSpace())
            ++i;
    };
    skipSpace();
    if (i < entry.size() && entry.at(i) == QLatin1Char('-')) {
        program.enabled = false;
        ++i;
        skipSpace();
    }
    qsizetype end = i;
    while (end < entry.size() && entry.at(end) != QLatin1Char(':') && entry.at(end) != QLatin1Char('"')
        && !entry.at(end).isSpace())
        ++end;
    if (end < entry.size() && entry.at(end) == QLatin1Char(':')) {
        program.visual = entry.mid(i, end - i);
        i = end + 1;
        skipSpace();
    }
    if (i < entry.size() && entry.at(i) == QLatin1Char('"')) {
        const qsizetype close = entry.indexOf(QLatin1Char('"'), i + 1);
        const qsizetype stop = close < 0 ? entry.size() : close;
        program.name = entry.mid(i + 1, stop - i - 1);
        i = close < 0 ? entry.size() : close + 1;
        skipSpace();
    }
    program.command = entry.mid(i).trimmed();
    return program;
}

// The entries that run something: one without a command ("", a lone quote, a bare colon) is written
// back as nothing, so keeping it would move every later entry's index.
QList<XScreenSaverInitFile::Program> parsePrograms(const QString &value)
{
    QList<XScreenSaverInitFile::Program> programs;
    for (const QString &entry : value.split(QLatin1Char('\n'))) {
        XScreenSaverInitFile::Program program = parseProgram(entry);
        if (!program.command.isEmpty())
            programs.append(std::move(program));
    }
    return programs;
}

// As the file carries it: backslashes escaped, since the reader takes them as escapes. An empty name is
// written as "" where the command alone would read back otherwise (a leading '-', a '"' or a visual's
// colon in its first word).
QString formatProgram(const XScreenSaverInitFile::Program &program)
{
    QString text;
    if (!program.enabled)
        text += QStringLiteral("- ");
    if (!program.visual.isEmpty())
        text += program.visual + QStringLiteral(": ");
    const auto blank
        = std::find_if(program.command.cbegin(), program.command.cend(), [](QChar c) { return c.isSpace(); });
    const QString firstWord = program.command.first(blank - program.command.cbegin());
    const bool ambiguous = program.command.startsWith(QLatin1Char('-'))
        || program.command.startsWith(QLatin1Char('"'))
        || (program.visual.isEmpty() && firstWord.contains(QLatin1Char(':')));
    if (!program.name.isEmpty() || ambiguous)
        text += QLatin1Char('"') + program.name + QStringLiteral("\"  ");
    text += program.command;
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return text;
}

QString programsRecord(const QList<XScreenSaverInitFile::Program> &programs)
{
    QString text = QStringLiteral("programs:\t\t\\\n");
    for (qsizetype i = 0; i < programs.size(); ++i) {
        text += QStringLiteral("\t\t") + formatProgram(programs.at(i)) + QStringLiteral("\t\\n");
        if (i + 1 < programs.size())
            text += QStringLiteral("\\\n");
    }
    return text;
}

bool isOurs(const XScreenSaverInitFile::Program &program)
{
    const std::optional<QString> executable = XScreenSaverInitFile::commandProgram(program.command);
    return executable && executable->endsWith(moduleProgramSuffix);
}

std::optional<QString> decodedStrictly(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

bool keyIsPrograms(const QString &key)
{
    return key == QLatin1String("programs") || key.endsWith(QLatin1String("*programs"))
        || key.endsWith(QLatin1String(".programs"));
}

// A resource name, what XScreenSaver's keys are made of.
bool isKeyName(const QString &key)
{
    if (key.isEmpty())
        return false;
    return std::all_of(key.cbegin(), key.cend(), [](QChar c) {
        return (c.unicode() < 0x80 && c.isLetterOrNumber()) || c == QLatin1Char('_') || c == QLatin1Char('-')
            || c == QLatin1Char('.') || c == QLatin1Char('*');
    });
}

// The records of a file XScreenSaver wrote: valid UTF-8, every line a comment or a setting named as
// resources are, one of XScreenSaver's own keys, and a `programs:` list with an entry that runs
// something. "root:x:0:0:…" lines make no such file.
std::optional<QList<Record>> settingsRecords(const QByteArray &contents)
{
    const std::optional<QString> text = decodedStrictly(contents);
    if (!text)
        return std::nullopt;
    std::optional<QList<Record>> records = parse(*text, true);
    if (!records)
        return std::nullopt;
    bool known = false;
    bool listed = false;
    for (const Record &record : std::as_const(*records)) {
        const QString line = record.raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char('!')))
            continue;
        if (!isKeyName(record.key))
            return std::nullopt;
        known = known || knownKeys.contains(record.key);
        if (record.key == QLatin1String("programs"))
            listed = !parsePrograms(record.value).isEmpty();
    }
    if (!known || !listed)
        return std::nullopt;
    return records;
}

// The words of a shell command as /bin/sh splits them (quotes and backslashes, no expansions); none when
// a quote does not close.
std::optional<QStringList> shellWords(const QString &command)
{
    QStringList words;
    qsizetype i = 0;
    for (;;) {
        while (i < command.size() && command.at(i).isSpace())
            ++i;
        if (i >= command.size())
            return words;
        QString word;
        for (; i < command.size() && !command.at(i).isSpace(); ++i) {
            const QChar c = command.at(i);
            if (c == QLatin1Char('\'')) {
                const qsizetype close = command.indexOf(QLatin1Char('\''), i + 1);
                if (close < 0)
                    return std::nullopt;
                word += command.mid(i + 1, close - i - 1);
                i = close;
            } else if (c == QLatin1Char('"')) {
                for (++i;; ++i) {
                    if (i >= command.size())
                        return std::nullopt;
                    const QChar d = command.at(i);
                    if (d == QLatin1Char('"'))
                        break;
                    if (d == QLatin1Char('\\') && i + 1 < command.size()
                        && QStringLiteral("\"\\$`").contains(command.at(i + 1)))
                        ++i;
                    word += command.at(i);
                }
            } else if (c == QLatin1Char('\\')) {
                if (++i < command.size())
                    word += command.at(i);
            } else {
                word += c;
            }
        }
        words.append(word);
    }
}

// A path XScreenSaver can run as it stands: it runs a command without a shell metacharacter by splitting
// it at blanks, its settings look for the program in the command's text up to the first blank, and the
// file's syntax reads a colon in the first word as a visual's name.
bool isBarePath(const QString &program)
{
    return std::all_of(program.cbegin(), program.cend(),
        [](QChar c) { return c.isLetterOrNumber() || QStringLiteral("/._-+,@%").contains(c); });
}

} // namespace

XScreenSaverInitFile::XScreenSaverInitFile(QString path, QString appDefaultsFolder)
    : m_path(std::move(path))
    , m_appDefaultsFolder(std::move(appDefaultsFolder))
{
}

std::optional<QString> XScreenSaverInitFile::commandProgram(const QString &command)
{
    const std::optional<QStringList> words = shellWords(command);
    if (!words)
        return std::nullopt;
    if (words->size() >= 4 && words->at(0) == shell && words->at(1) == QLatin1String("-c")
        && words->at(2) == shellScript)
        return words->at(3);
    return words->value(0);
}

std::optional<QString> XScreenSaverInitFile::moduleCommand(const QString &moduleFolder)
{
    const QString program = QDir::cleanPath(moduleFolder) + QStringLiteral("/tovira-saver");
    // The file is UTF-8, which has no form for half a surrogate pair.
    if (!program.isValidUtf16())
        return std::nullopt;
    if (isBarePath(program))
        return program + QStringLiteral(" --root");
    // Single quotes keep every character as it is for the shell. Tools that rewrite the list may fold runs
    // of blanks into one, so an empty quoted pair goes between two blanks; a line break or another control
    // character cannot be carried by the file at all.
    QString quoted = QStringLiteral("'");
    for (const QChar c : program) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return std::nullopt;
        if (c == QLatin1Char('\''))
            quoted += QStringLiteral("'\\''");
        else if (c == QLatin1Char(' ') && quoted.endsWith(QLatin1Char(' ')))
            quoted += QStringLiteral("'' ");
        else
            quoted += c;
    }
    return shell + QStringLiteral(" -c '") + shellScript + QStringLiteral("' ") + quoted
        + QStringLiteral("' --root");
}

QList<XScreenSaverInitFile::Program> XScreenSaverInitFile::programsOfAppDefaults(const QByteArray &contents)
{
    const std::optional<QList<Record>> records = parse(QString::fromUtf8(contents), false);
    for (const Record &record : *records) {
        if (keyIsPrograms(record.key))
            return parsePrograms(record.value);
    }
    return {};
}

std::optional<QByteArray> XScreenSaverInitFile::withSelection(
    const std::optional<QByteArray> &contents, const QList<Program> &defaults, const Program &program)
{
    QList<Record> records;
    QList<Program> programs = defaults;
    if (contents) {
        std::optional<QList<Record>> parsed = settingsRecords(*contents);
        if (!parsed)
            return std::nullopt;
        records = std::move(*parsed);
        for (const Record &record : std::as_const(records)) {
            if (record.key == QLatin1String("programs"))
                programs = parsePrograms(record.value);
        }
    }
    qsizetype index = -1;
    for (qsizetype i = 0; i < programs.size();) {
        if (isOurs(programs.at(i))) {
            if (index < 0)
                index = i;
            programs.removeAt(i);
        } else {
            ++i;
        }
    }
    if (index < 0)
        index = programs.size();
    programs.insert(index, program);

    const QList<std::pair<QString, QString>> written = {
        { QStringLiteral("mode"), QStringLiteral("mode:\t\tone") },
        { QStringLiteral("selected"), QStringLiteral("selected:\t%1").arg(index) },
        { QStringLiteral("programs"), programsRecord(programs) },
    };
    for (const auto &[key, raw] : written) {
        bool found = false;
        for (Record &record : records) {
            if (record.key == key) {
                record.raw = raw;
                found = true;
            }
        }
        if (!found)
            records.append(Record { raw, key, {} });
    }
    QString text;
    for (Record &record : records) {
        // Only the file's last line can still end in a backslash: it would continue into the line after.
        while (record.raw.endsWith(QLatin1Char('\\')))
            record.raw.chop(1);
        text += record.raw + QLatin1Char('\n');
    }
    return text.toUtf8();
}

std::optional<QVariantMap> XScreenSaverInitFile::moduleDictOf(const QByteArray &contents)
{
    const std::optional<QString> text = decodedStrictly(contents);
    if (!text)
        return std::nullopt;
    const std::optional<QList<Record>> records = parse(*text, true);
    if (!records)
        return std::nullopt;
    QString mode;
    std::optional<qsizetype> selected;
    QList<Program> programs;
    for (const Record &record : *records) {
        if (record.key == QLatin1String("mode")) {
            mode = record.value.toLower();
        } else if (record.key == QLatin1String("selected")) {
            bool ok = false;
            const int index = record.value.toInt(&ok);
            selected = ok ? std::optional<qsizetype>(index) : std::nullopt;
        } else if (record.key == QLatin1String("programs")) {
            programs = parsePrograms(record.value);
        }
    }
    if (!selected || *selected < 0 || *selected >= programs.size())
        return std::nullopt;
    const Program &program = programs.at(*selected);
    const QString executable = commandProgram(program.command).value_or(QString());
    QVariantMap dict;
    dict.insert(QStringLiteral("moduleName"), program.name);
    dict.insert(QStringLiteral("path"),
        executable.contains(QLatin1Char('/')) ? QFileInfo(executable).path() : QString());
    if (mode == QLatin1String("one"))
        dict.insert(QStringLiteral("type"), 0);
    return dict;
}

QList<XScreenSaverInitFile::Program> XScreenSaverInitFile::appDefaultsPrograms() const
{
    const QDir folder(m_appDefaultsFolder);
    const QStringList names = folder.entryList({ QStringLiteral("XScreenSaver*") }, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        const std::optional<QByteArray> contents = kit::RegularFile::read(folder.filePath(name), maxFileSize);
        if (!contents)
            continue;
        const QList<Program> programs = programsOfAppDefaults(*contents);
        if (!programs.isEmpty())
            return programs;
    }
    return {};
}

std::optional<XScreenSaverInitFile::WriteFailure> XScreenSaverInitFile::writeModuleDict(
    const QVariantMap &moduleDict) const
{
    QString name = moduleDict.value(QStringLiteral("moduleName")).toString();
    // The entry's name ends at a double quote and its line at a line break.
    name.removeIf([](QChar c) { return c == QLatin1Char('"') || c.unicode() < 0x20 || c.unicode() == 0x7f; });
    const std::optional<QString> command = moduleCommand(moduleDict.value(QStringLiteral("path")).toString());
    if (!command) {
        qCWarning(log()).noquote() << "The module's path holds a control character; it cannot be listed in"
                                   << m_path;
        return WriteFailure::UnlistablePath;
    }

    // What is written: the file, or the regular file the user owns that a link leads to.
    QString target = m_path;
    std::optional<QByteArray> contents;
    const QByteArray name8 = QFile::encodeName(m_path);
    struct stat info
    {
    };
    if (::lstat(name8.constData(), &info) == 0) {
        if (S_ISLNK(info.st_mode)) {
            char resolved[PATH_MAX];
            if (!::realpath(name8.constData(), resolved) || ::stat(resolved, &info) != 0
                || !S_ISREG(info.st_mode) || info.st_uid != ::getuid()) {
                qCWarning(log()).noquote()
                    << "Left" << m_path << "as it is: it links to no regular file of this user";
                return WriteFailure::Unreadable;
            }
            target = QFile::decodeName(resolved);
        }
        contents = kit::RegularFile::read(target, maxFileSize);
        if (!contents) {
            qCWarning(log()).noquote() << "Left" << m_path << "as it is: it is no regular file of at most"
                                       << maxFileSize << "bytes that can be read";
            return WriteFailure::Unreadable;
        }
    } else if (errno != ENOENT) {
        qCWarning(log()).noquote() << "Could not look at" << m_path << ":"
                                   << QString::fromLocal8Bit(std::strerror(errno));
        return WriteFailure::Unreadable;
    }

    const std::optional<QByteArray> updated
        = withSelection(contents, appDefaultsPrograms(), Program { true, {}, name, *command });
    if (!updated) {
        qCWarning(log()).noquote() << "Left" << m_path
                                   << "as it is: it is not a settings file XScreenSaver wrote";
        return WriteFailure::NotASettingsFile;
    }
    // The owner's write permission is the user's say, also for root, who could write the file anyway.
    if (contents
        && (::stat(QFile::encodeName(target).constData(), &info) != 0 || !(info.st_mode & S_IWUSR))) {
        qCWarning(log()).noquote() << "Left" << m_path << "as it is: it is read-only";
        return WriteFailure::ReadOnly;
    }
    QSaveFile save(target);
    if (!save.open(QIODevice::WriteOnly) || save.write(*updated) != updated->size() || !save.commit()) {
        qCWarning(log()).noquote() << "Could not write" << target << ":" << save.errorString();
        return WriteFailure::Unwritable;
    }
    return std::nullopt;
}

std::optional<QVariantMap> XScreenSaverInitFile::readModuleDict() const
{
    const std::optional<QByteArray> contents = kit::RegularFile::read(m_path, maxFileSize);
    if (!contents)
        return std::nullopt;
    return moduleDictOf(*contents);
}
