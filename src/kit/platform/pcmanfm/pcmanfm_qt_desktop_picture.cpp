/*
 * Reads a PCManFM-Qt settings file and turns it into one of three answers: a picture with its
 * placement over a colour, a plain colour, or unknown. The instance methods search for the file
 * anew through settingsFile() and keep no result, so a file that appears in an earlier place wins
 * from the next call on. answerIn() does the reading and needs no instance. Its checks run from
 * the file to the colour, the mode and the picture, and the first that fails settles the answer.
 */
#include "kit/platform/pcmanfm/pcmanfm_qt_desktop_picture.h"

#include "kit/platform/desktop_setting_values.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSettings>

namespace kit {

namespace {

// PCManFM-Qt reads no more than this; a larger file is not its.
constexpr qint64 largestFile = 1024 * 1024;

// "none" has no entry and would come back empty like an unrecognised word, so answerIn() handles
// it before calling this.
std::optional<DesktopPicturePlacement> placement(const QString &mode)
{
    using enum DesktopPicturePlacement;
    static const QHash<QString, DesktopPicturePlacement> modes = {
        { QStringLiteral("stretch"), stretch }, { QStringLiteral("fit"), fit },   { QStringLiteral("zoom"), fill },
        { QStringLiteral("center"), center },   { QStringLiteral("tile"), tile },
    };
    const auto found = modes.constFind(mode);
    if (found == modes.cend())
        return std::nullopt;
    return *found;
}

} // namespace

PcmanfmQtDesktopPicture::PcmanfmQtDesktopPicture(QStringList configFolders, QStringList profiles, QString homeFolder)
    : m_configFolders(std::move(configFolders))
    , m_profiles(std::move(profiles))
    , m_homeFolder(std::move(homeFolder))
{
}

QStringList PcmanfmQtDesktopPicture::sessionProfiles(const QString &currentDesktop)
{
    QStringList profiles;
    // Whole entries are compared without regard to case: "Lubuntu:LXQt" gives "lxqt", then
    // "default", while "GNOME" gives "default" alone.
    if (currentDesktop.toLower().split(QLatin1Char(':'), Qt::SkipEmptyParts).contains(QLatin1String("lxqt")))
        profiles.append(QStringLiteral("lxqt"));
    profiles.append(QStringLiteral("default"));
    return profiles;
}

DesktopPictureAnswer PcmanfmQtDesktopPicture::answerIn(const QString &settingsFile, const QString &homeFolder)
{
    const QFileInfo info(settingsFile);
    if (!info.isFile() || info.size() > largestFile)
        return DesktopPictureAnswer::unknown();
    // The format PCManFM-Qt writes it in, read by the same code.
    const QSettings settings(settingsFile, QSettings::IniFormat);
    // Without the group check, a file that lacks [Desktop] would pass as a black desktop through
    // the defaults below.
    if (settings.status() != QSettings::NoError || !settings.childGroups().contains(QLatin1String("Desktop")))
        return DesktopPictureAnswer::unknown();
    // PCManFM-Qt's own defaults: no picture, on black.
    const QVariant colorValue = settings.value(QStringLiteral("Desktop/BgColor"), QStringLiteral("#000000"));
    // QSettings returns a string list for an INI value with unquoted commas, so the type is
    // checked before the text is used.
    const std::optional<QColor> background = colorValue.typeId() == QMetaType::QString
        ? DesktopSettingValues::color(colorValue.toString())
        : std::nullopt;
    if (!background)
        return DesktopPictureAnswer::unknown();
    const QString mode = settings.value(QStringLiteral("Desktop/WallpaperMode"), QStringLiteral("none")).toString();
    if (mode == QLatin1String("none"))
        return DesktopPictureAnswer::plainColor(*background);
    const std::optional<DesktopPicturePlacement> placed = placement(mode);
    if (!placed)
        return DesktopPictureAnswer::unknown();
    // A path split at an unquoted comma arrives as a list too; it becomes an empty path and ends
    // in the plain colour.
    const QVariant wallpaper = settings.value(QStringLiteral("Desktop/Wallpaper"));
    const QString path = wallpaper.typeId() == QMetaType::QString
        ? DesktopSettingValues::picturePath(wallpaper.toString(), homeFolder)
        : QString();
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile() || !file.isReadable())
        return DesktopPictureAnswer::plainColor(*background);
    return DesktopPictureAnswer::picture(QUrl::fromLocalFile(path), *placed, *background);
}

QString PcmanfmQtDesktopPicture::settingsFile() const
{
    // The profile loop is the outer one: a system-wide "lxqt" file is taken before the user's own
    // "default" file.
    for (const QString &profile : m_profiles) {
        for (const QString &config : m_configFolders) {
            const QString file = QDir(config).filePath(QStringLiteral("pcmanfm-qt/%1/settings.conf").arg(profile));
            if (QFileInfo::exists(file))
                return file;
        }
    }
    return {};
}

DesktopPictureAnswer PcmanfmQtDesktopPicture::picture(const DesktopPictureScreen &, const DesktopPictureContext &) const
{
    const QString file = settingsFile();
    if (file.isEmpty())
        return DesktopPictureAnswer::unknown();
    return answerIn(file, m_homeFolder);
}

QStringList PcmanfmQtDesktopPicture::watchedFiles() const
{
    const QString file = settingsFile();
    return file.isEmpty() ? QStringList() : QStringList { file };
}

std::optional<DesktopPictureStampSource> PcmanfmQtDesktopPicture::stampSource() const
{
    const QString file = settingsFile();
    if (file.isEmpty())
        return std::nullopt;
    return DesktopPictureStampSource { .file = file, .text = {} };
}

} // namespace kit
