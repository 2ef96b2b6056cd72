/*
 * Turns the bytes of an XScreenSaver settings file into records, the records' programs value into
 * entries, and back again. Writing swaps the raw text of just the records it must change and joins
 * them all up, which is how the other lines survive. Reading follows the same chain and ends in a
 * moduleDict. The static methods work on contents alone; the const members add the file access.
 * Two pairs must stay in step: formatProgram with unescaped, and moduleCommand with
 * commandProgram, through which isOurs finds an earlier entry.
 */
#include "screensaver/xscreensaver_init_file.h"

#include "kit/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

const QLoggingCategory &log()
{
    return kit::Log::category("ScreenSaverInstall");
}

// The leading slash makes the folder name match whole: "/opt/Tovira.saver/tovira-saver" ends with
// this, "/opt/MyTovira.saver/tovira-saver" does not.
const QString moduleProgramSuffix = QStringLiteral("/Tovira.saver/tovira-saver");

// One logical line of the file: physical lines joined by their continuations, kept as written, and for a
// "key: value" line its key and unescaped value.
struct Record
{
    // The part that withSelection writes back; key and value serve lookups only.
    QString raw;
    // Left empty for blank lines, comments and lines without a colon, so that they match no
    // lookup.
    QString key;
    QString value;
};

// Takes escapes in pairs from the left, so an escaped backslash followed by n gives a backslash
// and an n, not a line break. An unknown escape gives its second character, and a lone backslash
// at the end is dropped.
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
    // "a\n" splits into "a" and an empty string. Without dropping the latter, each rewrite would
    // add a blank line, since withSelection ends every record with a line break.
    if (text.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    QList<Record> records;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        Record record { lines.at(i), {}, {} };
        // Tests the joined text again each time, so a run of continued lines becomes one record,
        // with its backslashes and line breaks still in raw.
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
        // Must come before unescaped, which would turn a continuation into a bare line break and
        // so split one program entry in two.
        value.replace(QStringLiteral("\\\n"), QString());
        record.value = unescaped(value).trimmed();
        records.append(record);
    }
    return records;
}

// Moves one index through the optional parts in their fixed order; whatever is left is the
// command. For example, - GL: "Cube"  cube --root gives enabled false, visual GL, name Cube and
// command cube --root.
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
    // Looks ahead without moving i: only a first word that runs straight into a colon is a visual.
    // In "cube --root" the scan stops at the blank, and the word stays part of the command.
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
        // With no closing quote the rest of the entry is the name and the command stays empty.
        const qsizetype stop = close < 0 ? entry.size() : close;
        program.name = entry.mid(i + 1, stop - i - 1);
        i = close < 0 ? entry.size() : close + 1;
        skipSpace();
    }
    program.command = entry.mid(i).trimmed();
    return program;
}

// Blank entries are skipped and do not count, so the break that ends the last entry adds none, and
// indexes for "selected" refer to the list returned here.
QList<XScreenSaverInitFile::Program> parsePrograms(const QString &value)
{
    QList<XScreenSaverInitFile::Program> programs;
    for (const QString &entry : value.split(QLatin1Char('\n'))) {
        if (!entry.trimmed().isEmpty())
            programs.append(parseProgram(entry));
    }
    return programs;
}

// As the file carries it: backslashes escaped, since the reader takes them as escapes.
QString formatProgram(const XScreenSaverInitFile::Program &program)
{
    QString text;
    if (!program.enabled)
        text += QStringLiteral("- ");
    if (!program.visual.isEmpty())
        text += program.visual + QStringLiteral(": ");
    if (!program.name.isEmpty())
        text += QLatin1Char('"') + program.name + QStringLiteral("\"  ");
    text += program.command;
    // Done once the entry is assembled, so that visual, name and command are all covered.
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return text;
}

// Each entry ends in a written-out \n, added after formatProgram because that would double its
// backslash. All but the last also get a continuation; one there would pull the next record of the
// file into this one. The list must not be empty, for the first line already ends in a
// continuation.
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

// Goes by the program's path alone, so a renamed or disabled entry still counts. A command whose
// quotes do not close does not.
bool isOurs(const XScreenSaverInitFile::Program &program)
{
    const std::optional<QString> executable = XScreenSaverInitFile::commandProgram(program.command);
    return executable && executable->endsWith(moduleProgramSuffix);
}

// Refuses malformed UTF-8, because lenient decoding would put replacement characters into lines
// that are later written back.
std::optional<QString> decodedStrictly(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion happens on assignment to a QString, so hasError() has to be asked after this
    // line. Stateless makes a sequence cut off at the end an error too.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// App-defaults may put a class or a wildcard before the resource name, as in "*programs". The
// separator is part of the test, so "*subprograms" does not match.
bool keyIsPrograms(const QString &key)
{
    return key == QLatin1String("programs") || key.endsWith(QLatin1String("*programs"))
        || key.endsWith(QLatin1String(".programs"));
}

} // namespace

XScreenSaverInitFile::XScreenSaverInitFile(QString path, QString appDefaultsFolder)
    : m_path(std::move(path))
    , m_appDefaultsFolder(std::move(appDefaultsFolder))
{
}

// Joins adjoining quoted and bare pieces as a shell does: '/a b'/c --root gives /a b/c. An empty
// command gives an empty word, not none.
std::optional<QString> XScreenSaverInitFile::commandProgram(const QString &command)
{
    QString word;
    qsizetype i = 0;
    while (i < command.size() && command.at(i).isSpace())
        ++i;
    for (; i < command.size() && !command.at(i).isSpace(); ++i) {
        const QChar c = command.at(i);
        if (c == QLatin1Char('\'')) {
            const qsizetype close = command.indexOf(QLatin1Char('\''), i + 1);
            if (close < 0)
                return std::nullopt;
            word += command.mid(i + 1, close - i - 1);
            // Stops on the closing quote; the loop's own step moves past it.
            i = close;
        } else if (c == QLatin1Char('"')) {
            for (++i;; ++i) {
                if (i >= command.size())
                    return std::nullopt;
                const QChar d = command.at(i);
                if (d == QLatin1Char('"'))
                    break;
                // Within double quotes a backslash escapes only these four characters; before
                // others it is kept as an ordinary character.
                if (d == QLatin1Char('\\') && i + 1 < command.size()
                    && QStringLiteral("\"\\$`").contains(command.at(i + 1)))
                    ++i;
                word += command.at(i);
            }
        } else if (c == QLatin1Char('\\')) {
            // The next character is taken literally, so an escaped blank does not end the word.
            if (++i < command.size())
                word += command.at(i);
        } else {
            word += c;
        }
    }
    return word;
}

std::optional<QString> XScreenSaverInitFile::moduleCommand(const QString &moduleFolder)
{
    // Cleaning removes a trailing slash, which would otherwise double the separator and keep
    // isOurs from matching the suffix.
    const QString program = QDir::cleanPath(moduleFolder) + QStringLiteral("/tovira-saver");
    // Single quotes keep every character as it is for the shell XScreenSaver runs a quoted command with.
    // Tools that rewrite the list may fold runs of blanks into one, so an empty quoted pair goes between
    // two blanks; a line break or another control character cannot be carried by the file at all.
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
    return quoted + QStringLiteral("' --root");
}

QList<XScreenSaverInitFile::Program> XScreenSaverInitFile::programsOfAppDefaults(const QByteArray &contents)
{
    const std::optional<QList<Record>> records = parse(QString::fromUtf8(contents), false);
    // The first match wins here. The dereference relies on parse answering none only when strict.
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
    if (contents) {
        const std::optional<QString> text = decodedStrictly(*contents);
        if (!text)
            return std::nullopt;
        std::optional<QList<Record>> parsed = parse(*text, true);
        if (!parsed)
            return std::nullopt;
        records = std::move(*parsed);
    }

    // The defaults hold only while the file has no programs record; of several, the last one
    // counts.
    QList<Program> programs = defaults;
    for (const Record &record : std::as_const(records)) {
        if (record.key == QLatin1String("programs"))
            programs = parsePrograms(record.value);
    }
    // Our new entry takes the place of the first old one. With [a, ours, b, ours], index becomes
    // 1, both old entries go, and the result is [a, new, b]. Later removals lie at or after index,
    // so it stays valid.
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
    // Rewrites every record with the key, not just the first, since the readers here let the last
    // duplicate win. A missing key is appended at the end.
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
    for (const Record &record : std::as_const(records))
        text += record.raw + QLatin1Char('\n');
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
            // A number that cannot be read also clears the one from an earlier record.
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
    // Sorted by name, so the same folder gives the same choice; files that cannot be opened or
    // list no programs are passed over.
    const QStringList names = folder.entryList({ QStringLiteral("XScreenSaver*") }, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QList<Program> programs = programsOfAppDefaults(file.readAll());
        if (!programs.isEmpty())
            return programs;
    }
    return {};
}

bool XScreenSaverInitFile::writeModuleDict(const QVariantMap &moduleDict) const
{
    QString name = moduleDict.value(QStringLiteral("moduleName")).toString();
    // The entry's name ends at a double quote and its line at a line break.
    name.removeIf([](QChar c) { return c == QLatin1Char('"') || c.unicode() < 0x20 || c.unicode() == 0x7f; });
    const std::optional<QString> command = moduleCommand(moduleDict.value(QStringLiteral("path")).toString());
    if (!command) {
        qCWarning(log()).noquote() << "The module's path holds a control character; it cannot be listed in"
                                   << m_path;
        return false;
    }

    std::optional<QByteArray> contents;
    QFile file(m_path);
    // exists() follows links and is false for a dangling one. The second test sends that case to
    // the failing open below instead of treating it as a missing file.
    if (QFileInfo::exists(m_path) || QFileInfo(m_path).isSymLink()) {
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(log()).noquote()
                << "Could not read" << m_path << "to select the screen saver:" << file.errorString();
            return false;
        }
        contents = file.readAll();
        file.close();
    }
    const std::optional<QByteArray> updated
        = withSelection(contents, appDefaultsPrograms(), Program { true, {}, name, *command });
    if (!updated) {
        qCWarning(log()).noquote() << "Left" << m_path
                                   << "as it is: it is not a settings file XScreenSaver reads";
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the old one only in commit(), so a failed
    // or short write leaves the old settings in place.
    QSaveFile save(m_path);
    if (!save.open(QIODevice::WriteOnly) || save.write(*updated) != updated->size() || !save.commit()) {
        qCWarning(log()).noquote() << "Could not write" << m_path << ":" << save.errorString();
        return false;
    }
    return true;
}

std::optional<QVariantMap> XScreenSaverInitFile::readModuleDict() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return moduleDictOf(file.readAll());
}
