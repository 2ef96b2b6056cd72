#include "providers/desktop_entry_lookup.h"

#include "kit/regular_file.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {

// Desktop entries are a few kilobytes; a larger file is not one.
constexpr qint64 kMaxEntryBytes = 1024 * 1024;

QStringList applicationFolders()
{
    QStringList folders;
    QString home = qEnvironmentVariable("XDG_DATA_HOME");
    if (home.isEmpty())
        home = QDir::homePath() + QStringLiteral("/.local/share");
    folders << home;
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString &dir : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders << dir;
    for (QString &folder : folders)
        folder += QStringLiteral("/applications");
    return folders;
}

// The value escapes of the desktop entry format: \s \n \t \r \\.
QString unescaped(const QString &value)
{
    QString result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            result += c;
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case 's':
            result += QLatin1Char(' ');
            break;
        case 'n':
            result += QLatin1Char('\n');
            break;
        case 't':
            result += QLatin1Char('\t');
            break;
        case 'r':
            result += QLatin1Char('\r');
            break;
        default:
            result += next;
            break;
        }
    }
    return result;
}

// The values of `keys` in the "[Desktop Entry]" group of the file at `path`, unescaped; the first of a
// repeated key wins.
QHash<QString, QString> mainGroupValues(const QString &path, const QStringList &keys)
{
    QHash<QString, QString> values;
    // Read on the main thread: a pipe put in an entry's place must not block it.
    const std::optional<QByteArray> bytes = kit::RegularFile::read(path, kMaxEntryBytes);
    if (!bytes)
        return values;
    const QString text = QString::fromUtf8(*bytes);
    bool inMainGroup = false;
    for (const QString &rawLine : text.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMainGroup)
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        if (keys.contains(key) && !values.contains(key))
            values.insert(key, unescaped(line.mid(equals + 1).trimmed()));
    }
    return values;
}

} // namespace

QString DesktopEntryLookup::entryPath(const QString &desktopId)
{
    return entry(desktopId).path;
}

QString DesktopEntryLookup::displayName(const QString &desktopId)
{
    return entry(desktopId).name;
}

QString DesktopEntryLookup::iconName(const QString &desktopId)
{
    return entry(desktopId).icon;
}

const DesktopEntryLookup::Entry &DesktopEntryLookup::entry(const QString &desktopId)
{
    const auto cached = m_cache.constFind(desktopId);
    if (cached != m_cache.constEnd())
        return *cached;
    // A player may name any id, and a new one each time: the oldest answers make room.
    while (m_cache.size() >= maxCachedEntries && !m_cacheOrder.empty()) {
        m_cache.remove(m_cacheOrder.front());
        m_cacheOrder.pop_front();
    }
    Entry found;
    // An id names a file in the folder, never a path elsewhere.
    const bool plainName = !desktopId.isEmpty() && !desktopId.contains(QLatin1Char('/'))
        && desktopId != QLatin1String(".") && desktopId != QLatin1String("..");
    if (plainName) {
        const QString fileName = desktopId + QStringLiteral(".desktop");
        for (const QString &folder : applicationFolders()) {
            const QFileInfo info(folder + QLatin1Char('/') + fileName);
            if (!info.isFile())
                continue;
            found.path = info.absoluteFilePath();
            found.name = localizedName(found.path, QLocale().name());
            if (found.name.isEmpty())
                found.name = desktopId;
            found.icon
                = mainGroupValues(found.path, { QStringLiteral("Icon") }).value(QStringLiteral("Icon"));
            break;
        }
    }
    m_cacheOrder.push_back(desktopId);
    return *m_cache.insert(desktopId, found);
}

QString DesktopEntryLookup::localizedName(const QString &path, const QString &localeName)
{
    // Best first: "Name[de_DE]", "Name[de]", "Name".
    QStringList keys;
    if (!localeName.isEmpty() && localeName != QLatin1String("C")) {
        keys << QStringLiteral("Name[%1]").arg(localeName);
        const qsizetype underscore = localeName.indexOf(QLatin1Char('_'));
        if (underscore > 0)
            keys << QStringLiteral("Name[%1]").arg(localeName.left(underscore));
    }
    keys << QStringLiteral("Name");

    const QHash<QString, QString> values = mainGroupValues(path, keys);
    for (const QString &key : keys) {
        const QString value = values.value(key);
        if (!value.isEmpty())
            return value;
    }
    return {};
}
