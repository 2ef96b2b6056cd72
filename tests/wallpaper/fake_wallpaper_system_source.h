#pragma once

#include "wallpaper/wallpaper_system_source.h"

#include <QHash>

// A wallpaper system source whose answers a test sets: a store tree, a picture per screen number, the
// Spaces list and the appearance.
class FakeWallpaperSystemSource final : public WallpaperSystemSource
{
public:
    std::optional<WallpaperStoreDocument> document;
    QHash<quint32, QUrl> desktopPictures; // by kit::ScreenInfo::number
    std::optional<QVariant> spaces;
    bool dark = false;
    QStringList files;
    std::optional<QString> stampText;

    std::optional<WallpaperStoreDocument> storeDocument() const override { return document; }
    std::optional<QUrl> desktopPictureURL(const kit::ScreenInfo &screen) const override
    {
        const auto found = desktopPictures.constFind(screen.number);
        if (found == desktopPictures.constEnd())
            return std::nullopt;
        return *found;
    }
    std::optional<QVariant> managedDisplaySpaces() const override { return spaces; }
    bool systemPrefersDarkAppearance() const override { return dark; }
    QStringList watchedFiles() const override { return files; }
    std::optional<QString> stamp() const override { return stampText; }

    void change() const { announceChange(); }
};
