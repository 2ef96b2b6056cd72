#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QRect>
#include <QUrl>

#include <xcb/xcb.h>

#include <optional>

namespace kit {

// The picture a plain window manager's desktop shows: the pixmap a wallpaper setter (feh, xsetroot,
// nitrogen…) leaves on the root window, named by its _XROOTPMAP_ID property (else ESETROOT_PMAP_ID). The
// id is read once and again on each PropertyNotify of either property on the root, never polled; changed()
// tells of a new one. Its pixels are read through kit::ImageSource at the address areaAddress() gives,
// on a connection of the reader's own and off the main thread (RootPixmapArea). Without X there is no
// pixmap. Main thread.
class RootPixmap : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    static constexpr const char *addressScheme = "x11-root-pixmap";

    explicit RootPixmap(QObject *parent = nullptr);
    ~RootPixmap() override;

    std::optional<quint32> id() const { return m_id; }

    // Reads the root's pixmap id on Qt's connection (a round trip); none without X or without a pixmap.
    static std::optional<quint32> readId();
    // "x11-root-pixmap:0x<pixmap>?rect=x,y,w,h": the pixmap's `area` (device pixels) as an image address.
    static QUrl areaAddress(quint32 pixmap, const QRect &area);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    void changed();

private:
    xcb_atom_t m_rootAtom = XCB_ATOM_NONE;
    xcb_atom_t m_setRootAtom = XCB_ATOM_NONE;
    std::optional<quint32> m_id;
};

} // namespace kit
