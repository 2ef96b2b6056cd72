#pragma once

#include "kit/views/screen_info.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <optional>

// The system's wallpaper store, as read: its property-list tree and the folder its relative file
// references and aerial pictures are under.
struct WallpaperStoreDocument
{
    QVariant root; // the top-level value; the reader needs a dictionary (QVariantMap) and ignores anything else
    QString folder; // an absolute folder path
};

// What the wallpaper context resolver asks of the system: the wallpaper store, the picture each screen's
// desktop shows, the Space each display shows, the system appearance, and what tells of a change. One
// backend is installed for the process (setCurrent); until one is, the store-file backend over the
// user's home folder answers. Every answer is read afresh on each call. Main thread.
class WallpaperSystemSource
{
public:
    // Posted on the default kit::NotificationCenter (object: the source) when an answer may have changed
    // for a reason no watched file shows (a setting read over a bus, the current Space).
    static constexpr const char *didChangeNotification = "toviraWallpaperSystemSourceDidChange";

    WallpaperSystemSource() = default;
    virtual ~WallpaperSystemSource();
    WallpaperSystemSource(const WallpaperSystemSource &) = delete;
    WallpaperSystemSource &operator=(const WallpaperSystemSource &) = delete;

    // The store, or none when there is none or it is no readable property list.
    virtual std::optional<WallpaperStoreDocument> storeDocument() const = 0;
    // The picture the screen's desktop shows (a file URL, or another address naming the picture); none
    // when unknown.
    virtual std::optional<QUrl> desktopPictureURL(const kit::ScreenInfo &screen) const = 0;
    // The plain colour the screen's desktop shows where it shows no picture (sRGB, opaque); none when it
    // shows a picture or is unknown. None by default.
    virtual std::optional<QColor> desktopColor(const kit::ScreenInfo &screen) const;
    // The current Space of every display, as a list of dictionaries (QVariantMap), each with the
    // display's name under "Display Identifier" (a display identifier, a display number or a display UUID,
    // in any case) and under "Current Space" a dictionary whose "uuid" names the Space. None where the
    // system has no Spaces.
    virtual std::optional<QVariant> managedDisplaySpaces() const = 0;
    // Whether the system appearance is dark.
    virtual bool systemPrefersDarkAppearance() const = 0;
    // The files whose change (write, rename, removal, attributes) may change an answer above.
    virtual QStringList watchedFiles() const = 0;
    // A text that differs whenever the wallpaper setting may have changed; none when it cannot be read.
    virtual std::optional<QString> stamp() const = 0;

    // The installed backend, or the default one.
    static WallpaperSystemSource &current();
    // Installs `source` (not owned; it must outlive its installation); nullptr restores the default.
    static void setCurrent(WallpaperSystemSource *source);

protected:
    // Posts didChangeNotification.
    void announceChange() const;
};
