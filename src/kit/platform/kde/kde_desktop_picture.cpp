/*
 * Works out the Plasma wallpaper of a screen from the configuration files in a given folder,
 * helped by the current activity from D-Bus when the session bus is used. picture() parses the
 * files afresh on each call, picks a containment for the screen and activity, then follows its
 * image entry to a file or into a wallpaper package. The activity arrives asynchronously; until
 * then currentActivity() takes it from a file, and a new value from the bus emits changed().
 */
#include "kit/platform/kde/kde_desktop_picture.h"

#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace kit {

namespace {

const QString activityService = QStringLiteral("org.kde.ActivityManager");
const QString activityPath = QStringLiteral("/ActivityManager/Activities");
const QString activityInterface = QStringLiteral("org.kde.ActivityManager.Activities");

// Undoes the backslash escapes of a config value: "a\sb" becomes "a b". Before any character but
// s, n or t the backslash is simply dropped, so a doubled one gives a single one. A lone backslash
// at the end is kept.
QString unescape(const QString &value)
{
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value.at(i) != QLatin1Char('\\') || i + 1 == value.size()) {
            text += value.at(i);
            continue;
        }
        const QChar next = value.at(++i);
        text += next == QLatin1Char('s') ? QLatin1Char(' ')
            : next == QLatin1Char('n')   ? QLatin1Char('\n')
            : next == QLatin1Char('t')   ? QLatin1Char('\t')
                                         : next;
    }
    return text;
}

// A file that cannot be opened reads as empty text, which parses to no groups and so ends as an
// unknown picture.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

KdeDesktopPicture::KdeDesktopPicture(QString configFolder, bool useSessionBus) : m_configFolder(std::move(configFolder))
{
    if (!useSessionBus)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // Subscribed before the current value is requested, so a switch made in between is not missed.
    bus.connect(activityService, activityPath, activityInterface, QStringLiteral("CurrentActivityChanged"), this,
                SLOT(currentActivityChanged(QString)));
    const QDBusMessage call =
        QDBusMessage::createMethodCall(activityService, activityPath, activityInterface, QStringLiteral("CurrentActivity"));
    // The call does not block the constructor. The watcher is a child of this object, and the
    // callback is tied to it too, so a late reply cannot reach a destroyed backend.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *finished) {
        // Deleted later rather than at once, because the watcher is still emitting the signal that
        // led here.
        finished->deleteLater();
        const QDBusPendingReply<QString> reply = *finished;
        if (!reply.isError())
            currentActivityChanged(reply.value());
    });
}

void KdeDesktopPicture::currentActivityChanged(const QString &activity)
{
    // The signal and the first reply can bring the same activity; only a real change is announced.
    if (activity == m_busActivity)
        return;
    m_busActivity = activity;
    emit changed();
}

QString KdeDesktopPicture::appletsFile() const
{
    return QDir(m_configFolder).filePath(QStringLiteral("plasma-org.kde.plasma.desktop-appletsrc"));
}

// The value from the bus wins. The file serves while no reply has come, after a failed call, or
// when the bus is not used.
QString KdeDesktopPicture::currentActivity() const
{
    if (!m_busActivity.isEmpty())
        return m_busActivity;
    const Groups manager = parseConfig(readText(QDir(m_configFolder).filePath(QStringLiteral("kactivitymanagerdrc"))));
    return manager.value({ QStringLiteral("main") }).value(QStringLiteral("currentActivity"));
}

// Reads KDE's INI dialect into a map from group path to entries. "[Containments][1][General]"
// becomes the path Containments, 1, General, and the lines after it belong there until the next
// header. Blank lines, comments and lines without a key before "=" are skipped; a key repeated in
// a group keeps its last value.
KdeDesktopPicture::Groups KdeDesktopPicture::parseConfig(const QString &text)
{
    Groups groups;
    QStringList group;
    for (const QString &rawLine : text.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2).split(QStringLiteral("]["));
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        // Keys may carry flags ("Image[$e]"); the value is taken as written.
        QString key = line.left(equals).trimmed();
        key = key.left(key.indexOf(QLatin1Char('[')) < 0 ? key.size() : key.indexOf(QLatin1Char('[')));
        // Trimmed before unescaping, so spaces written as "\s" at either end of a value survive.
        groups[group].insert(key, unescape(line.mid(equals + 1).trimmed()));
    }
    return groups;
}

// Picks the file whose name, such as "1920x1080.png", is nearest the screen, by width difference
// plus height difference. For a 1920x1080 screen, 1280x720 and 2560x1440 both score 640 + 360 =
// 1000, and the tie goes to the first by name. Gives an empty string when the folder has no files.
QString KdeDesktopPicture::packagePicture(const QString &folder, QSize screenSize, bool dark)
{
    const QDir contents(QDir(folder).filePath(QStringLiteral("contents")));
    QDir images(contents.filePath(QStringLiteral("images")));
    // A package without dark pictures uses its ordinary ones in the dark appearance.
    if (dark && contents.exists(QStringLiteral("images_dark")))
        images = QDir(contents.filePath(QStringLiteral("images_dark")));
    static const QRegularExpression sizeName(QStringLiteral("^(\\d+)x(\\d+)\\."));
    QString best;
    qint64 bestDistance = 0;
    for (const QString &name : images.entryList(QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch match = sizeName.match(name);
        // A name without a size ranks last, so it is chosen only when no file carries one.
        const qint64 distance = match.hasMatch()
            ? qAbs(match.captured(1).toLongLong() - screenSize.width()) + qAbs(match.captured(2).toLongLong() - screenSize.height())
            : std::numeric_limits<qint64>::max();
        if (best.isEmpty() || distance < bestDistance) {
            best = images.filePath(name);
            bestDistance = distance;
        }
    }
    return best;
}

DesktopPictureAnswer KdeDesktopPicture::picture(const DesktopPictureScreen &screen,
                                                const DesktopPictureContext &context) const
{
    const Groups groups = parseConfig(readText(appletsFile()));
    const QString activity = currentActivity();
    const QString screenIndex = QString::number(screen.index);
    // The desktop containments on this screen (panels have no activity), the current activity's first.
    QString chosen;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        const QStringList &path = it.key();
        // Only paths of exactly two parts are containments; deeper groups hold their applets and
        // settings.
        if (path.size() != 2 || path.first() != QLatin1String("Containments"))
            continue;
        const QString containmentActivity = it->value(QStringLiteral("activityId"));
        if (containmentActivity.isEmpty() || it->value(QStringLiteral("lastScreen")) != screenIndex)
            continue;
        const bool current = !activity.isEmpty() && containmentActivity == activity;
        // With a known activity, containments of others are passed over altogether. With none
        // known, every activity's containment on this screen may be chosen.
        if (!activity.isEmpty() && !current)
            continue;
        // The lowest number wins whatever the map's order, compared as integers so that 9 comes
        // before 10.
        if (chosen.isEmpty() || path.at(1).toInt() < chosen.toInt())
            chosen = path.at(1);
    }
    if (chosen.isEmpty())
        return DesktopPictureAnswer::unknown();
    const auto &containment = groups.value({ QStringLiteral("Containments"), chosen });
    // A containment without this entry counts as using the image plugin. Other plugins are not
    // interpreted and give unknown.
    const QString plugin = containment.value(QStringLiteral("wallpaperplugin"), QStringLiteral("org.kde.image"));
    if (plugin != QLatin1String("org.kde.image"))
        return DesktopPictureAnswer::unknown();
    const QString image = groups
                              .value({ QStringLiteral("Containments"), chosen, QStringLiteral("Wallpaper"),
                                       QStringLiteral("org.kde.image"), QStringLiteral("General") })
                              .value(QStringLiteral("Image"));
    if (image.isEmpty())
        return DesktopPictureAnswer::unknown();
    const QUrl asURL(image);
    // The entry may be a file URL or a bare path. A remote URL stays as it is and fails the
    // absolute path test below.
    const QString path = asURL.isLocalFile() ? asURL.toLocalFile() : image;
    if (!QDir::isAbsolutePath(path))
        return DesktopPictureAnswer::unknown();
    // A folder is a wallpaper package holding several sizes, so one file has to be picked from it.
    if (QFileInfo(path).isDir()) {
        const QString picture = packagePicture(path, screen.geometry.size(), context.dark);
        return picture.isEmpty() ? DesktopPictureAnswer::unknown() : DesktopPictureAnswer::picture(QUrl::fromLocalFile(picture));
    }
    return DesktopPictureAnswer::picture(QUrl::fromLocalFile(path));
}

// The activity file is included because currentActivity() can fall back on it.
QStringList KdeDesktopPicture::watchedFiles() const
{
    return { appletsFile(), QDir(m_configFolder).filePath(QStringLiteral("kactivitymanagerdrc")) };
}

std::optional<DesktopPictureStampSource> KdeDesktopPicture::stampSource() const
{
    if (!QFileInfo::exists(appletsFile()))
        return std::nullopt;
    return DesktopPictureStampSource { .file = appletsFile(), .text = {} };
}

} // namespace kit
