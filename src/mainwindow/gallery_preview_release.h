#pragma once

class QWidget;

// What the main window's closing frees of the gallery, given to the application shell through
// MainWindowContentSource.

// The shared preview clock, every queued preview build (dropped without running, the drain stopped),
// the previews shown in `window` and the cards' shared chrome pictures.
void releaseGalleryPreviews(QWidget *window);

// Installs releaseGalleryPreviews() and the wallpaper preview image cache's trim and removal into
// MainWindowContentSource, keeping its other handlers. Main thread, at start.
void installGalleryPreviewReleaseHandlers();
