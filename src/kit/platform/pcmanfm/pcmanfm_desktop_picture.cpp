/*
 * Works out which picture or plain colour a screen shows from PCManFM's settings files. A query
 * goes from source(), which picks the file and group, through readText() and parseKeyFile() to
 * answerIn(), which turns the keys into an answer. watchedFiles() and stampSource() use the same
 * lookup with screen 0 standing for the whole desktop. No settings are kept between calls, so an
 * edit counts from the next one.
 */
#include "kit/platform/pcmanfm/pcmanfm_desktop_picture.h"

#include "kit/platform/desktop_setting_values.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kit {

namespace {

// PCManFM reads no more than this; a larger file is not its.
constexpr qint64 largestFile = 256 * 1024;

QString itemsFileName(int index)
{
    // A negative index is treated as the first screen: -1 gives desktop-items-0.conf.
    return QStringLiteral("desktop-items-%1.conf").arg(qMax(0, index));
}

// Resolves escapes in one pass: "My\sPics" becomes "My Pics", and a doubled backslash becomes one.
// An unknown escape keeps only the character after the backslash; a lone backslash at the very end
// stays.
QString unescaped(const QString &value)
{
    QString text;
    text.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            text += c;
            continue;
        }
        switch (value.at(++i).unicode()) {
        case 's': text += QLatin1Char(' '); break;
        case 'n': text += QLatin1Char('\n'); break;
        case 't': text += QLatin1Char('\t'); break;
        case 'r': text += QLatin1Char('\r'); break;
        default: text += value.at(i); break;
        }
    }
    return text;
}

// PCManFM's modes by name, in the order of their numbers (0 is the plain colour).
const QStringList &modeNames()
{
    static const QStringList names = { QStringLiteral("color"),  QStringLiteral("stretch"), QStringLiteral("fit"),
                                       QStringLiteral("center"), QStringLiteral("tile"),    QStringLiteral("crop"),
                                       QStringLiteral("screen") };
    return names;
}

// "color" is absent because answerIn() handles it before calling here. An unknown or empty name
// gives no placement, which the caller reports as unknown.
std::optional<DesktopPicturePlacement> placement(const QString &mode)
{
    using enum DesktopPicturePlacement;
    static const QHash<QString, DesktopPicturePlacement> modes = {
        { QStringLiteral("stretch"), stretch }, { QStringLiteral("fit"), fit },   { QStringLiteral("crop"), fill },
        { QStringLiteral("center"), center },   { QStringLiteral("tile"), tile }, { QStringLiteral("screen"), span },
    };
    const auto found = modes.constFind(mode);
    if (found == modes.cend())
        return std::nullopt;
    return *found;
}

const QString legacyFileName = QStringLiteral("pcmanfm.conf");
const QString itemsGroup = QStringLiteral("*");
const QString legacyGroup = QStringLiteral("desktop");

std::optional<QString> readText(const QString &path)
{
    QFile file(path);
    // A missing file has size 0 and passes the first test, then fails to open.
    if (file.size() > largestFile || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

} // namespace

PcmanfmDesktopPicture::PcmanfmDesktopPicture(QStringList configFolders, QStringList profiles, QString homeFolder)
    : m_configFolders(std::move(configFolders))
    , m_profiles(std::move(profiles))
    , m_homeFolder(std::move(homeFolder))
{
}

QStringList PcmanfmDesktopPicture::sessionProfiles(const QString &currentDesktop)
{
    QStringList profiles;
    // Names match in any letter case and keep their order: "Lubuntu:LXQt" gives "lubuntu", then
    // "default".
    for (const QString &name : currentDesktop.toLower().split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (name == QLatin1String("lxde"))
            profiles.append(QStringLiteral("LXDE"));
        else if (name == QLatin1String("lubuntu"))
            profiles.append(QStringLiteral("lubuntu"));
    }
    profiles.append(QStringLiteral("default"));
    profiles.removeDuplicates();
    return profiles;
}

PcmanfmDesktopPicture::Groups PcmanfmDesktopPicture::parseKeyFile(const QString &text)
{
    Groups groups;
    QString group;
    bool inGroup = false;
    for (const QString &rawLine : text.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2);
            inGroup = true;
            // The subscript alone creates the entry, so a group without keys still counts as
            // present when source() or answerIn() looks for it.
            groups[group];
            continue;
        }
        // The first "=" splits the line, so later ones stay in the value; a line that starts with
        // "=" has no key and is dropped.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // A key outside a group, or a line without "=", is not GLib's: skipped.
        if (!inGroup || equals <= 0)
            continue;
        // Trimming comes before unescaping, so a space written as "\s" at either end of a value
        // survives. A repeated key takes its last value, and a repeated group adds to the earlier
        // one.
        groups[group].insert(line.left(equals).trimmed(), unescaped(line.mid(equals + 1).trimmed()));
    }
    return groups;
}

DesktopPictureAnswer PcmanfmDesktopPicture::answerIn(const QString &text, const QString &group,
                                                     std::optional<quint32> workspace, const QString &homeFolder)
{
    const Groups groups = parseKeyFile(text);
    const auto found = groups.constFind(group);
    if (found == groups.cend())
        return DesktopPictureAnswer::unknown();
    const QHash<QString, QString> &keys = *found;
    // PCManFM's own defaults: the colour mode on black.
    QString mode = keys.value(QStringLiteral("wallpaper_mode"), QStringLiteral("color"));
    bool isNumber = false;
    // A number indexes modeNames(): "1" becomes "stretch" and "6" becomes "screen". One out of
    // range, such as "7", leaves the mode empty, so placement() finds nothing and the answer is
    // unknown.
    const int number = mode.toInt(&isNumber);
    if (isNumber)
        mode = number >= 0 && number < modeNames().size() ? modeNames().at(number) : QString();
    // Only a missing colour falls back to black. One that is present but unreadable makes the
    // whole answer unknown, even when a picture is set.
    const std::optional<QColor> background = keys.contains(QStringLiteral("desktop_bg"))
        ? DesktopSettingValues::color(keys.value(QStringLiteral("desktop_bg")))
        : QColor(Qt::black);
    if (!background)
        return DesktopPictureAnswer::unknown();
    if (mode == QLatin1String("color"))
        return DesktopPictureAnswer::plainColor(*background);
    const std::optional<DesktopPicturePlacement> placed = placement(mode);
    if (!placed)
        return DesktopPictureAnswer::unknown();

    QString setting = keys.value(QStringLiteral("wallpaper"));
    // With "wallpaper_common" at 0, workspace 2 reads "wallpaper2", and an unknown workspace reads
    // "wallpaper0". If that key is missing, the shared "wallpaper" stays in force; if it is
    // present but empty, it still replaces the shared one.
    if (keys.value(QStringLiteral("wallpaper_common"), QStringLiteral("1")) == QLatin1String("0")) {
        const QString key = QStringLiteral("wallpaper%1").arg(workspace.value_or(0));
        if (keys.contains(key))
            setting = keys.value(key);
    }
    const QString path = DesktopSettingValues::picturePath(setting, homeFolder);
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile() || !file.isReadable())
        return DesktopPictureAnswer::plainColor(*background);
    return DesktopPictureAnswer::picture(QUrl::fromLocalFile(path), *placed, *background);
}

// The profile loop is the outer one, so an earlier profile wins even when its file lies in a later
// config folder. Every desktop-items candidate is tried before any pcmanfm.conf. The former needs
// only to exist, while the latter must also be readable and contain the [desktop] group.
PcmanfmDesktopPicture::Source PcmanfmDesktopPicture::source(int index) const
{
    for (const QString &profile : m_profiles) {
        for (const QString &config : m_configFolders) {
            const QString file = QDir(config).filePath(QStringLiteral("pcmanfm/%1/%2").arg(profile, itemsFileName(index)));
            if (QFileInfo::exists(file))
                return { file, itemsGroup };
        }
    }
    // PCManFM's older place, and a fresh installation's.
    for (const QString &profile : m_profiles) {
        for (const QString &config : m_configFolders) {
            const QString file = QDir(config).filePath(QStringLiteral("pcmanfm/%1/%2").arg(profile, legacyFileName));
            const std::optional<QString> text = readText(file);
            if (text && parseKeyFile(*text).contains(legacyGroup))
                return { file, legacyGroup };
        }
    }
    return {};
}

DesktopPictureAnswer PcmanfmDesktopPicture::picture(const DesktopPictureScreen &screen,
                                                    const DesktopPictureContext &context) const
{
    const Source found = source(screen.index);
    if (found.file.isEmpty())
        return DesktopPictureAnswer::unknown();
    // The file may have vanished since source() found it, or be too large or unreadable; the
    // answer is then unknown, with no search for another file.
    const std::optional<QString> text = readText(found.file);
    if (!text)
        return DesktopPictureAnswer::unknown();
    return answerIn(*text, found.group, context.workspace, m_homeFolder);
}

// Lists every desktop-items file beside the one found for screen 0, so changes for other screens
// are noticed too. Sorting by name keeps the order steady for the text stampSource() builds.
QStringList PcmanfmDesktopPicture::watchedFiles() const
{
    const Source found = source(0);
    if (found.file.isEmpty())
        return {};
    if (found.group == legacyGroup)
        return { found.file };
    QStringList files;
    const QDir dir = QFileInfo(found.file).absoluteDir();
    for (const QString &name : dir.entryList({ QStringLiteral("desktop-items-*.conf") }, QDir::Files, QDir::Name))
        files.append(dir.filePath(name));
    return files;
}

std::optional<DesktopPictureStampSource> PcmanfmDesktopPicture::stampSource() const
{
    const QStringList files = watchedFiles();
    if (files.isEmpty())
        return std::nullopt;
    // A single file is handed over by its path, with no text built here.
    if (files.size() == 1)
        return DesktopPictureStampSource { .file = files.first(), .text = {} };
    // One file per screen: each one's time and size tell.
    QStringList parts;
    // Each file adds a part such as "desktop-items-0.conf:5000-120", its name, modification time
    // in milliseconds and size in bytes. The joined text therefore also changes when a file is
    // added or removed.
    for (const QString &path : files) {
        const QFileInfo info(path);
        parts.append(QStringLiteral("%1:%2-%3")
                         .arg(info.fileName())
                         .arg(info.lastModified().toMSecsSinceEpoch())
                         .arg(info.size()));
    }
    return DesktopPictureStampSource { .file = {}, .text = parts.join(QLatin1Char(' ')) };
}

} // namespace kit
