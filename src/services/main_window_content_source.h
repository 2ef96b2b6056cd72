#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

// What the main window shows and what its closing frees, given by the subsystems that own them once they
// exist: the gallery's root view (AppView) and the release of its previews, and the wallpaper preview
// image cache. Until then the window is empty and there is nothing of theirs to free. Main thread only.
class MainWindowContentSource
{
public:
    // The root view for the display the window was opened for; `onSelect` picks a face for every display.
    using AppViewFactory = std::function<std::unique_ptr<QWidget>(
        const std::optional<QString> &displayId, std::function<void(const QString &faceId)> onSelect)>;

    struct Handlers
    {
        AppViewFactory makeAppView;
        // The shared preview clock, the preview build queue and the preview coordinators of `window`.
        std::function<void(QWidget *window)> releaseGalleryPreviews;
        // The wallpaper preview image cache: cut to a byte budget, emptied.
        std::function<void(qint64 bytes)> trimPreviewImageCache;
        std::function<void()> removeAllPreviewImages;
    };

    static MainWindowContentSource &shared()
    {
        static MainWindowContentSource source;
        return source;
    }

    void setHandlers(Handlers handlers) { m_handlers = std::move(handlers); }
    const Handlers &handlers() const { return m_handlers; }

private:
    Handlers m_handlers;
};
