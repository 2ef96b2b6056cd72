#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QRect>
#include <QSize>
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
    // Whether the pixmap is a picture of the whole root window that holds `area` (device pixels of the
    // root): a setter that leaves one monitor's picture there (PCManFM over several monitors) names a
    // pixmap of that monitor's size, which is no monitor's part of the desktop. Asks the root's size (a
    // round trip); false without a pixmap.
    bool covers(const QRect &area) const;
    // Whether a pixmap of `pixmapSize` is the picture of a root of `rootSize` and holds `area`.
    static bool covers(QSize pixmapSize, QSize rootSize, const QRect &area);

    // Reads the root's pixmap id on Qt's connection (a round trip); none without X or without a pixmap.
    static std::optional<quint32> readId();
    // The size of a drawable (a round trip); none without X or for a drawable that is gone.
    static std::optional<QSize> readSize(quint32 drawable);
    // "x11-root-pixmap:0x<pixmap>?rect=x,y,w,h": the pixmap's `area` (device pixels) as an image address.
    static QUrl areaAddress(quint32 pixmap, const QRect &area);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    void changed();

private:
    xcb_atom_t m_rootAtom = XCB_ATOM_NONE;
    xcb_atom_t m_setRootAtom = XCB_ATOM_NONE;
    void readPixmap();

    std::optional<quint32> m_id;
    std::optional<QSize> m_size;
};

} // namespace kit
