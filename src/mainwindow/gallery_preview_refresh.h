#pragma once

#include "kit/observable.h"
#include "kit/subscription.h"
#include "kit/work_item.h"

#include <QDateTime>
#include <QtGlobal>

#include <optional>

class UserSettings;

// When the gallery's card previews render again: after a burst of wallpaper or workspace changes while the
// window shows (once, 0.18 s after the last change and at least 0.75 s after the previous refresh), and at
// every opening of the main window. Each refresh advances the token the cards render for. Main thread only.
class GalleryPreviewRefresh
{
public:
    // The token every card preview of the window renders again for.
    struct State
    {
        bool hasSeenMainWindowOpen = false;
        quint64 refreshToken = 0; // advances by 1, wrapping
        bool operator==(const State &) const = default;
    };

    // `settings`: its wallpaper addresses are checked afresh after a refresh.
    explicit GalleryPreviewRefresh(UserSettings &settings);
    ~GalleryPreviewRefresh();
    GalleryPreviewRefresh(const GalleryPreviewRefresh &) = delete;
    GalleryPreviewRefresh &operator=(const GalleryPreviewRefresh &) = delete;

    // Registers with observation tracking: an evaluation pass that read it runs again after a refresh.
    State state() const { return m_state.get(); }

    // While the window shows: wallpaper and workspace changes schedule a refresh. Stopping also drops the
    // refresh waiting to run.
    void startObserving();
    void stopObserving();
    bool isObserving() const { return m_wallpaperStoreObserver.has_value(); }

    void scheduleRefresh();
    // Drops the wallpaper pictures the previews were drawn over, then advances the token.
    void refresh();
    // The main window opened: the token advances, and the first opening is recorded.
    void noteMainWindowDidOpen();

private:
    void advance(bool seenOpen);

    UserSettings &m_settings;
    kit::Observable<State> m_state;
    std::optional<kit::Subscription> m_wallpaperStoreObserver;
    std::optional<kit::Subscription> m_activeSpaceObserver;
    kit::WorkItem m_pending;
    QDateTime m_lastRefresh; // invalid: the distant past
};
