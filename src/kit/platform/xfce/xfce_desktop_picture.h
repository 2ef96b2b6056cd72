#pragma once

#include "kit/desktop_picture.h"

#include <QHash>
#include <QVariant>

class QDBusVariant;

namespace kit {

// XFCE's desktop pictures: channel "xfce4-desktop", /backdrop/screen0/monitor<output>/workspace<N>/
// last-image (and the older monitor<index> names), for the current workspace or the one
// /backdrop/single-workspace-number names in single-workspace mode; "image-style" 0 shows no picture.
// Read from xfconfd on the session bus (D-Bus activated; asked without waiting, then kept by its
// PropertyChanged and PropertyRemoved signals) and, until it answers or when it is not there, from the
// channel file xfce4/xfconf/xfce-perchannel-xml/xfce4-desktop.xml in the config folder. Main thread.
class XfceDesktopPicture final : public DesktopPictureBackend
{
    Q_OBJECT

public:
    static constexpr const char *channel = "xfce4-desktop";

    // `useSessionBus`: ask xfconfd (tests read the channel file alone).
    XfceDesktopPicture(QString configFolder, bool useSessionBus);

    // The properties of a channel file, by their full path ("/backdrop/screen0/…"), values as text.
    static QHash<QString, QString> parseChannel(const QByteArray &xml);
    // The picture `properties` name for the screen.
    static DesktopPictureAnswer pictureIn(const QHash<QString, QString> &properties, const DesktopPictureScreen &screen,
                                          std::optional<quint32> workspace);

    DesktopPictureAnswer picture(const DesktopPictureScreen &screen,
                                 const DesktopPictureContext &context) const override;
    QStringList watchedFiles() const override;
    std::optional<DesktopPictureStampSource> stampSource() const override;

    // Whether xfconfd's answers are in use.
    bool readsBus() const { return m_busProperties.has_value(); }

private slots:
    void propertyChanged(const QString &channel, const QString &property, const QDBusVariant &value);
    void propertyRemoved(const QString &channel, const QString &property);

private:
    QString channelFile() const;

    QString m_configFolder;
    std::optional<QHash<QString, QString>> m_busProperties;
    quint64 m_busRevision = 0;
};

} // namespace kit
