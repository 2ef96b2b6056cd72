/*
 * Empties the gallery's preview caches and build queue when asked, and registers that function,
 * with two for the wallpaper image cache, as handlers in MainWindowContentSource.
 */
#include "mainwindow/gallery_preview_release.h"

#include "facehost/face_preview_view.h"
#include "facehost/preview_build_scheduler.h"
#include "facehost/shared_preview_timer.h"
#include "mainwindow/face_card_view.h"

#include "facehost/wallpaper_preview_image_cache.h"
#include "services/main_window_content_source.h"
#include "ui/tovira_setting_row.h"

void releaseGalleryPreviews(QWidget *window)
{
    SharedPreviewTimer::shared().removeAll();
    PreviewBuildScheduler &scheduler = PreviewBuildScheduler::shared();
    scheduler.removeAllQueued();
    scheduler.stopDrainTimer();
    // The only step limited to `window`; the others act on shared or static state.
    FacePreviewView::releaseCoordinators(window);
    FaceCardView::removeCachedChromePictures();
    ToviraSettingRow::removeCachedCardPictures();
}

void installGalleryPreviewReleaseHandlers()
{
    MainWindowContentSource &source = MainWindowContentSource::shared();
    // Edited as a copy and set back whole, so the fields not assigned here carry over.
    MainWindowContentSource::Handlers handlers = source.handlers();
    handlers.releaseGalleryPreviews = releaseGalleryPreviews;
    handlers.trimPreviewImageCache = [](qint64 bytes) { WallpaperPreviewImageCache::shared().trim(bytes); };
    handlers.removeAllPreviewImages = [] { WallpaperPreviewImageCache::shared().removeAll(); };
    source.setHandlers(std::move(handlers));
}
