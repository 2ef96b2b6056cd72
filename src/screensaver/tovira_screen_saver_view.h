#pragma once

#include "kit/subscription.h"
#include "screensaver/screen_saver_view.h"

#include <QColor>
#include <QDateTime>
#include <QLatin1StringView>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class BackgroundLayerHostView;
class ClockFace;
class FaceRegistry;
class ScreenSaverAssignmentStore;
class ScreenSaverPreferences;
class UserSettings;

namespace kit {
class Defaults;
class NotificationCenter;
class Timer;
} // namespace kit

// The screen saver's view: one face of the face registry over the saver's background in a
// BackgroundLayerHostView, updated on a timer of its own aligned to whole seconds (or whole minutes when
// power saving lets a minutes face rest), a simple built-in clock when it is only a thumbnail, the options
// window, and the end of the process 2.0 s after the saver's end notice.
//
// Sizes in points. A frame up to 800 points wide (or the host's preview flag) is a preview; a zero frame or
// one up to 250 points wide is a thumbnail, which builds no host view and no face and draws the built-in
// clock in one pass. Logs in "tovira.ScreenSaver".
//
// Main thread only; an identity owned by the host program. The timer's work holds the view weakly.
class ToviraScreenSaverView : public ScreenSaverView
{
public:
    static constexpr double previewThreshold = 800;
    static constexpr double thumbnailThreshold = 250;
    static constexpr double exitDelay = 2.0;
    // The end-of-saver notice, posted by the host on willStopCenter with no object.
    static constexpr QLatin1StringView willStopNotification { "com.apple.screensaver.willstop" };

    // What the view works with; every null member takes the process's own.
    struct Environment
    {
        UserSettings *settings = nullptr; // UserSettings::shared()
        const FaceRegistry *registry = nullptr; // FaceRegistry::shared()
        kit::Defaults *moduleDefaults = nullptr; // ScreenSaverPreferences::moduleDefaults
        kit::Defaults *suite = nullptr; // ScreenSaverAssignmentStore::suiteDefaults()
        // The bundle identifier the module store is looked up by; none: the module's own identifier.
        std::optional<QString> bundleIdentifier;
        kit::NotificationCenter *willStopCenter = nullptr; // willStopCenter()
        // Ends the process with a status; none: QCoreApplication::exit.
        std::function<void(int status)> exitProcess;
    };

    // The centre the host posts willStopNotification on. Lives for the process.
    static kit::NotificationCenter &willStopCenter();

    ToviraScreenSaverView(const QRectF &frame, bool isPreview);
    ToviraScreenSaverView(const QRectF &frame, bool isPreview, Environment environment);
    ~ToviraScreenSaverView() override;

    // 60 s when power saving is on, the seconds are hidden and the face's screen-saver cadence (its
    // identifier resolved from a retired one) is minutes; 1 s otherwise, also for a face the cadence table
    // lacks.
    static double updateInterval(
        const FaceRegistry &registry, const QString &faceId, bool powerSavingMode, bool showsSeconds);
    // The first multiple of max(interval, 1) seconds after 1 January 2001, 00:00 UTC that is not before
    // `now`.
    static QDateTime alignedFireDate(const QDateTime &now, double interval);

    ScreenSaverPreferences &preferences() const { return *m_preferences; }
    bool isPreviewMode() const { return m_isPreviewMode; }
    bool isThumbnail() const { return m_isThumbnail; }
    BackgroundLayerHostView *hostView() const { return m_hostView; }
    ClockFace *currentFace() const { return m_currentFace.get(); }
    QString currentFaceId() const { return m_currentFaceId; }
    const kit::Timer *updateTimer() const { return m_updateTimer.get(); }
    bool isAnimationStarted() const { return m_isAnimationStarted; }
    bool observesWillStop() const { return m_willStopObserver.has_value(); }

    void startAnimation() override;
    void stopAnimation() override;
    // Nothing: every redraw comes from the update timer.
    void animateOneFrame() override;
    bool hasConfigureSheet() const override;
    // Logs, reloads the options (taking a pending assignment) and answers a new options window bound to
    // this view's options.
    std::unique_ptr<QWidget> configureSheet() override;
    // The host view follows; a full-size view (not a thumbnail, both sides positive) builds its face anew.
    void setFrameSize(QSizeF size) override;

    // The background's colours at `date`: the sky's for the dynamic palette, else the palette's two, else
    // its representative colour and that colour 30 % toward black.
    QList<QColor> gradientColors(const QDateTime &date) const;
    // One tick: the background and the face brought to now.
    void updateFace();

protected:
    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;

private:
    void setUpHostView();
    void installFace();
    // A face the registry makes for `faceId`, else the default face; none when neither exists.
    void applyBackground();
    void startUpdateTimer();
    void scheduleExitOnWillStop();
    void exitAfterWillStop();
    void drawFallbackClock(QPainter &painter, QSizeF size) const;
    template <typename Call> void withScreenSaverContext(const QDateTime *date, Call call);

    UserSettings &m_settings;
    const FaceRegistry &m_registry;
    kit::NotificationCenter &m_willStopCenter;
    std::function<void(int)> m_exitProcess;
    std::unique_ptr<ScreenSaverAssignmentStore> m_assignmentStore;
    std::unique_ptr<ScreenSaverPreferences> m_preferences;
    bool m_isPreviewMode = false;
    bool m_isThumbnail = false;
    BackgroundLayerHostView *m_hostView = nullptr;
    std::unique_ptr<ClockFace> m_currentFace;
    QString m_currentFaceId;
    // A face the registry could not make is replaced by this one's drawing at full size.
    bool m_drawsFallbackClockAtFullSize = false;
    std::unique_ptr<kit::Timer> m_updateTimer;
    bool m_isAnimationStarted = false;
    std::optional<kit::Subscription> m_willStopObserver;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};
