#pragma once

#include "settings/background_preset.h"
#include "settings/content_color_mode.h"

#include "kit/widgets/layer_window.h"

#include <QColor>
#include <QDateTime>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class BackgroundLayerHostView;
class ClockFace;
class FaceRegistry;
class PreviewBuildScheduler;
class UserSettings;
class WallpaperPreviewImageCache;

// What a FacePreviewView works with; null members take the process's own.
struct FacePreviewEnvironment
{
    UserSettings *settings = nullptr;
    const FaceRegistry *registry = nullptr;
    PreviewBuildScheduler *scheduler = nullptr;
    WallpaperPreviewImageCache *wallpaperCache = nullptr;
    // Device pixels per point of the snapshots; none: the host's screen's (backingScale()).
    std::optional<qreal> backingScale;
};

// One clock face on its background inside a small widget: the gallery's cards and the onboarding
// screens. The face is drawn by a BackgroundLayerHostView shown by a kit::LayerWindow used as a child
// widget that fills this one.
//
// Two modes. Snapshot (no liveUpdateInterval, what every preview of the app is): the face is rendered
// once into a bitmap at the preview's size and shown as a still layer, rendered again only when the
// content key, the white-or-dark text over the background, the size or the refresh token changes. Live
// (an interval): a private instance of the face is installed with its own layer or view, activated, and
// updated by a timer of its own on multiples of the interval.
//
// Builds are queued on the PreviewBuildScheduler (one entry per preview), never run inside the
// constructor or update(). Every call into a face is made inside the settings store's render context:
// the gallery overrides, the slot-highlight flag, the display and the render date are pushed before and
// popped after, so the stacks are as they were when each call returns.
//
// The constructor stands for the platform's make (coordinator and host view), update() for its update
// with a new value, the destructor for its dismantle. The coordinator, which owns the face instance,
// keys and timers, is in a process-wide registry that does not own it (releaseCoordinators()).
// Sizes are in points. Main thread only.
class FacePreviewView : public QWidget
{
    Q_OBJECT

public:
    // What the embedding view passes; a value record.
    struct Value
    {
        std::shared_ptr<ClockFace> face;
        // Used when both sides are at least 8 pt; else the host's size.
        std::optional<QSizeF> previewSize;
        // The background as the embedding view sees it; compared, never parsed.
        QString backgroundCacheKey;
        // Whose settings the face and background follow; none: the global settings.
        std::optional<QString> displayId;
        std::optional<BackgroundPreset> galleryPreviewPreset;
        std::optional<QColor> galleryPreviewCustomSolidColor;
        std::optional<QColor> galleryPreviewCustomGradientStartColor;
        std::optional<QColor> galleryPreviewCustomGradientEndColor;
        std::optional<double> galleryPreviewCustomGradientAngle; // degrees
        std::optional<ContentColorMode> galleryPreviewContentColorMode;
        std::optional<QColor> galleryPreviewCustomContentColor;
        // Opaque tokens that only enter the content key.
        std::optional<QString> galleryPreviewAdaptiveContentToken;
        std::optional<QString> hostDisplayToken;
        // False: the background is cleared and the face drawn on transparency.
        bool rendersBackground = true;
        // Seconds; none: snapshot mode.
        std::optional<double> liveUpdateInterval;
        bool showsComplicationSlotHighlights = false;
        // Not read; a change of them is a change of the value.
        quint64 complicationRevision = 0;
        QString clockLanguageToken;
        // A value different from the last one seen asks for a refresh.
        uint liveRefreshToken = 0;

        bool isLive() const { return liveUpdateInterval.has_value(); }
    };

    using Environment = FacePreviewEnvironment;

    class Coordinator;

    static constexpr double minimumSide = 8.0;
    static constexpr double snapshotResizeDelay = 0.12; // seconds
    static constexpr double liveResizeDelay = 0.16;
    static constexpr double snapshotWallpaperMaxPixels = 1024;
    static constexpr double liveWallpaperMaxPixels = 1440;

    explicit FacePreviewView(Value value, QWidget *parent = nullptr, Environment environment = {});
    ~FacePreviewView() override;

    using QWidget::update;
    // A new value from the embedding view: rebuilds, refreshes, re-applies the background or does nothing.
    void update(const Value &value);
    const Value &value() const { return m_value; }

    Coordinator &coordinator() const { return *m_coordinator; }
    kit::LayerWindow *hostWindow() const { return m_hostWindow; }
    BackgroundLayerHostView *hostView() const;

    QSize sizeHint() const override;

    // The content key of `value` (everything but the background and the size that changes the picture),
    // read from `settings` (null: the shared store) now.
    static QString contentCacheKey(const Value &value, const UserSettings *settings = nullptr);
    // Tears down every preview whose host is in `window` (a top-level widget); others keep their content.
    static void releaseCoordinators(QWidget *window);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Value m_value;
    std::shared_ptr<Coordinator> m_coordinator;
    QPointer<kit::LayerWindow> m_hostWindow;
};
