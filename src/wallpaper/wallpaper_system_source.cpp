#include "wallpaper/wallpaper_system_source.h"

#include "kit/notification_center.h"
#include "wallpaper/wallpaper_store_file_source.h"

#include <QDir>

namespace {

WallpaperSystemSource *installed = nullptr;

} // namespace

WallpaperSystemSource::~WallpaperSystemSource() = default;

std::optional<QColor> WallpaperSystemSource::desktopColor(const kit::ScreenInfo &) const
{
    return std::nullopt;
}

WallpaperSystemSource &WallpaperSystemSource::current()
{
    if (installed)
        return *installed;
    // Without a desktop backend only the store file can tell, and no picture, Space or other signal.
    static WallpaperStoreFileSource *fallback = new WallpaperStoreFileSource(QDir::homePath());
    return *fallback;
}

void WallpaperSystemSource::setCurrent(WallpaperSystemSource *source)
{
    installed = source;
}

void WallpaperSystemSource::announceChange() const
{
    kit::NotificationCenter::defaultCenter().post(QString::fromLatin1(didChangeNotification), this);
}
