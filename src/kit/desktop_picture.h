#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QRect>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>

namespace kit {

// One screen as the desktop's wallpaper settings count it.
struct DesktopPictureScreen
{
    // The screen's place in the list of screens, primary first (the order desktops number monitors in).
    int index = 0;
    // The output name ("HDMI-1").
    QString name;
    // The screen's area on the root window, in device pixels.
    QRect geometry;
};

// What a picture depends on besides the setting itself.
struct DesktopPictureContext
{
    bool dark = false;
    // The current workspace from 0; none when the desktop does not say.
    std::optional<quint32> workspace;
};

// How a desktop lays its picture over a screen.
enum class DesktopPicturePlacement {
    fill, // scaled to cover the screen, the overflow cut off (zoom, crop)
    fit, // scaled to fit inside the screen, the colour around it
    stretch, // scaled to the screen's size, whatever its shape
    center, // at its own size in the middle, the colour around it
    tile, // at its own size, repeated from the top-left corner
    span, // one picture over all the screens, each showing its part
};

// A backend's answer for one screen.
struct DesktopPictureAnswer
{
    enum class Kind {
        unknown, // the setting names nothing readable: the next backend may know
        none, // the desktop shows no picture
        picture,
        color, // the desktop shows a plain colour
    };
    Kind kind = Kind::unknown;
    QUrl url;
    // A picture's placement; fill where the desktop does not say.
    DesktopPicturePlacement placement = DesktopPicturePlacement::fill;
    // The plain colour (kind color), or the colour a picture leaves uncovered (invalid where the desktop
    // does not say). Opaque, sRGB.
    QColor color;

    static DesktopPictureAnswer unknown() { return {}; }
    static DesktopPictureAnswer none() { return { Kind::none, {}, {}, {} }; }
    static DesktopPictureAnswer picture(QUrl url, DesktopPicturePlacement placement = DesktopPicturePlacement::fill,
                                        QColor background = {})
    {
        return { Kind::picture, std::move(url), placement, background };
    }
    static DesktopPictureAnswer plainColor(QColor color) { return { Kind::color, {}, {}, color }; }
    bool operator==(const DesktopPictureAnswer &) const = default;
};

// What tells a setting's version: a file (its modification time and size tell) or a text as it stands.
struct DesktopPictureStampSource
{
    QString file;
    QString text;
    bool operator==(const DesktopPictureStampSource &) const = default;
};

// One way of learning a desktop's picture: a desktop's setting, or the root window's pixmap. Read afresh
// on every call; changed() tells of a change no watched file shows (a bus signal, an X property, a
// slideshow's next picture). Main thread.
class DesktopPictureBackend : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~DesktopPictureBackend() override;

    virtual DesktopPictureAnswer picture(const DesktopPictureScreen &screen,
                                         const DesktopPictureContext &context) const = 0;
    // The files whose change may change an answer.
    virtual QStringList watchedFiles() const { return {}; }
    // What tells this backend's setting's version; none when nothing can be read.
    virtual std::optional<DesktopPictureStampSource> stampSource() const = 0;

signals:
    void changed();
};

// The picture each screen's desktop shows: the desktop's own setting, and the root window's pixmap where
// the setting names no readable picture. Backends are chosen once (PlatformBackends::desktopPicture()).
// Main thread.
class DesktopPicture : public QObject
{
    Q_OBJECT

public:
    // `setting` asked first, then `fallback`; either may be null.
    DesktopPicture(std::unique_ptr<DesktopPictureBackend> setting, std::unique_ptr<DesktopPictureBackend> fallback);
    ~DesktopPicture() override;

    // A file URL, or another address naming the picture; none when no picture is shown or none is known.
    std::optional<QUrl> pictureURL(const DesktopPictureScreen &screen, const DesktopPictureContext &context) const;
    // What the screen's desktop shows: a picture (a local one only when it can be read), a plain colour,
    // none, or unknown.
    DesktopPictureAnswer shown(const DesktopPictureScreen &screen, const DesktopPictureContext &context) const;
    QStringList watchedFiles() const;
    // What tells the version of the sources that answer for `screens`: the setting's, and the fallback's
    // where it answers for a screen.
    QList<DesktopPictureStampSource> stampSources(const QList<DesktopPictureScreen> &screens,
                                                  const DesktopPictureContext &context) const;

signals:
    // A backend announced a change.
    void changed();

private:
    // The backend that answers for `screen` and its answer.
    std::pair<const DesktopPictureBackend *, DesktopPictureAnswer> answer(const DesktopPictureScreen &screen,
                                                                          const DesktopPictureContext &context) const;

    std::unique_ptr<DesktopPictureBackend> m_setting;
    std::unique_ptr<DesktopPictureBackend> m_fallback;
};

// Whether `url` is a local file that exists and can be read (a setting naming a removed file names no
// picture).
bool isReadablePictureFile(const QUrl &url);

} // namespace kit
