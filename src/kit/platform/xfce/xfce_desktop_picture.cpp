/*
 * Answers which picture the XFCE desktop shows on a screen by looking up keys in a flat table of
 * property paths and text values. The table comes either from xfconfd, held in m_busProperties, or
 * from the channel file, which is parsed again for each request while m_busProperties is unset.
 * Both sources are brought to the same text form, so pictureIn serves either. The constructor
 * subscribes to the signals and then asks for the values; the slots and the reply handler fill the
 * table and emit changed().
 */
#include "kit/platform/xfce/xfce_desktop_picture.h"

#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QXmlStreamReader>

namespace kit {

namespace {

const QString xfconfService = QStringLiteral("org.xfce.Xfconf");
const QString xfconfPath = QStringLiteral("/org/xfce/Xfconf");
const QString xfconfInterface = QStringLiteral("org.xfce.Xfconf");

// Brings a D-Bus value to the text form the channel file uses, so comparisons such as "0" for
// image-style or "true" for single-workspace-mode work with either source. A wrapped variant is
// unwrapped recursively first.
QString valueText(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QDBusVariant>())
        return valueText(value.value<QDBusVariant>().variant());
    if (value.metaType() == QMetaType::fromType<bool>())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return value.toString();
}

} // namespace

XfceDesktopPicture::XfceDesktopPicture(QString configFolder, bool useSessionBus) : m_configFolder(std::move(configFolder))
{
    // Leaving early keeps m_busProperties unset, which is what makes picture() and stampSource()
    // use the channel file.
    if (!useSessionBus)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // Connected before the values are asked for, so a change made in between is not missed.
    bus.connect(xfconfService, xfconfPath, xfconfInterface, QStringLiteral("PropertyChanged"), this,
                SLOT(propertyChanged(QString, QString, QDBusVariant)));
    bus.connect(xfconfService, xfconfPath, xfconfInterface, QStringLiteral("PropertyRemoved"), this,
                SLOT(propertyRemoved(QString, QString)));
    const QDBusMessage call = QDBusMessage::createMethodCall(xfconfService, xfconfPath, xfconfInterface,
                                                             QStringLiteral("GetAllProperties"))
        << QString::fromLatin1(channel) << QStringLiteral("/backdrop");
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    // Remembers the revision at the time of the call. A change stored before the reply raises
    // m_busRevision, and the handler then drops the whole reply instead of overwriting newer
    // values with it.
    const quint64 revision = m_busRevision;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, revision](QDBusPendingCallWatcher *finished) {
        finished->deleteLater();
        const QDBusPendingReply<QVariantMap> reply = *finished;
        // Without xfconfd (no such service, or no such channel yet) the channel file tells.
        if (reply.isError() || revision != m_busRevision)
            return;
        QHash<QString, QString> properties;
        const QVariantMap values = reply.value();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            properties.insert(it.key(), valueText(it.value()));
        m_busProperties = properties;
        emit changed();
    });
}

void XfceDesktopPicture::propertyChanged(const QString &changedChannel, const QString &property, const QDBusVariant &value)
{
    // The signal carries changes of other channels too, and the table holds only the subtree that
    // GetAllProperties was asked for.
    if (changedChannel != QLatin1String(channel) || !property.startsWith(QLatin1String("/backdrop/")))
        return;
    // A change before the first answer: the answer may be older, so keep the change on the file's values.
    ++m_busRevision;
    // Only the first change without a table seeds it from the file, or leaves it empty when the
    // file cannot be opened. From then on picture() no longer reads the file.
    if (!m_busProperties) {
        QFile file(channelFile());
        m_busProperties = file.open(QIODevice::ReadOnly) ? parseChannel(file.readAll()) : QHash<QString, QString>();
    }
    m_busProperties->insert(property, valueText(value.variant()));
    emit changed();
}

void XfceDesktopPicture::propertyRemoved(const QString &changedChannel, const QString &property)
{
    if (changedChannel != QLatin1String(channel) || !m_busProperties)
        return;
    ++m_busRevision;
    if (m_busProperties->remove(property) > 0)
        emit changed();
}

QString XfceDesktopPicture::channelFile() const
{
    return QDir(m_configFolder).filePath(QStringLiteral("xfce4/xfconf/xfce-perchannel-xml/xfce4-desktop.xml"));
}

// Keeps the names of the open property elements as a stack: nested "backdrop", "screen0",
// "monitor0" and "image-path" give the key "/backdrop/screen0/monitor0/image-path". An element
// without a value is still pushed, since its children need its name and its end tag pops one
// entry. On malformed XML the reader stops, and the properties found so far are returned.
QHash<QString, QString> XfceDesktopPicture::parseChannel(const QByteArray &xml)
{
    QHash<QString, QString> properties;
    QXmlStreamReader reader(xml);
    QStringList path;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("property")) {
            path.append(reader.attributes().value(QLatin1String("name")).toString());
            const auto attributes = reader.attributes();
            if (attributes.hasAttribute(QLatin1String("value")))
                properties.insert(QLatin1Char('/') + path.join(QLatin1Char('/')),
                                  attributes.value(QLatin1String("value")).toString());
        } else if (reader.isEndElement() && reader.name() == QLatin1String("property")) {
            path.removeLast();
        }
    }
    return properties;
}

// Tries the monitor by output name, then by index, and within each the workspace's last-image
// before the monitor's own image-path. For output "HDMI-1", index 0 and workspace 2, the first key
// is "/backdrop/screen0/monitorHDMI-1/workspace2/last-image" and the last is
// "/backdrop/screen0/monitor0/image-path". The first key present decides, even when the answer is
// that no picture is shown; unknown means that none of them exists.
DesktopPictureAnswer XfceDesktopPicture::pictureIn(const QHash<QString, QString> &properties,
                                                   const DesktopPictureScreen &screen, std::optional<quint32> workspace)
{
    // Workspace 0 stands in when the current one is not known. Single-workspace mode overrides
    // either, and a missing number reads as 0.
    quint32 shownWorkspace = workspace.value_or(0);
    if (properties.value(QStringLiteral("/backdrop/single-workspace-mode")) == QLatin1String("true"))
        shownWorkspace = properties.value(QStringLiteral("/backdrop/single-workspace-number")).toUInt();
    const QString workspaceName = QStringLiteral("/workspace") + QString::number(shownWorkspace);
    // xfdesktop names monitors by output since 4.11, by index before.
    QStringList monitors;
    if (!screen.name.isEmpty())
        monitors.append(QStringLiteral("/backdrop/screen0/monitor") + screen.name);
    monitors.append(QStringLiteral("/backdrop/screen0/monitor") + QString::number(screen.index));
    for (const QString &monitor : monitors) {
        const QString base = monitor + workspaceName;
        if (properties.contains(base + QStringLiteral("/last-image"))) {
            // A missing image-style reads as empty text, not "0", so the picture counts as shown.
            // The same holds for image-show below.
            if (properties.value(base + QStringLiteral("/image-style")) == QLatin1String("0"))
                return DesktopPictureAnswer::none();
            return DesktopPictureAnswer::picture(QUrl::fromLocalFile(properties.value(base + QStringLiteral("/last-image"))));
        }
        if (properties.contains(monitor + QStringLiteral("/image-path"))) {
            if (properties.value(monitor + QStringLiteral("/image-show")) == QLatin1String("false"))
                return DesktopPictureAnswer::none();
            return DesktopPictureAnswer::picture(QUrl::fromLocalFile(properties.value(monitor + QStringLiteral("/image-path"))));
        }
    }
    return DesktopPictureAnswer::unknown();
}

DesktopPictureAnswer XfceDesktopPicture::picture(const DesktopPictureScreen &screen,
                                                 const DesktopPictureContext &context) const
{
    if (m_busProperties)
        return pictureIn(*m_busProperties, screen, context.workspace);
    QFile file(channelFile());
    if (!file.open(QIODevice::ReadOnly))
        return DesktopPictureAnswer::unknown();
    return pictureIn(parseChannel(file.readAll()), screen, context.workspace);
}

QStringList XfceDesktopPicture::watchedFiles() const
{
    return { channelFile() };
}

std::optional<DesktopPictureStampSource> XfceDesktopPicture::stampSource() const
{
    // xfconfd writes its file a while after a change: its own values tell instead.
    if (m_busProperties) {
        QStringList lines;
        for (auto it = m_busProperties->cbegin(); it != m_busProperties->cend(); ++it)
            lines.append(it.key() + QLatin1Char('=') + it.value());
        // QHash iterates in no fixed order, so without sorting the same values could give
        // different stamps.
        lines.sort();
        const QByteArray digest = QCryptographicHash::hash(lines.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha1);
        // The first 16 hex digits, 64 bits of the digest, are enough to tell one set of values
        // from another. Any property in the table changes the stamp, not just the picture's path.
        return DesktopPictureStampSource { .file = {}, .text = QStringLiteral("xfconf-") + QString::fromLatin1(digest.toHex().left(16)) };
    }
    if (!QFileInfo::exists(channelFile()))
        return std::nullopt;
    return DesktopPictureStampSource { .file = channelFile(), .text = {} };
}

} // namespace kit
