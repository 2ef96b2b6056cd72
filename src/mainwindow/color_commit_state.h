#pragma once

#include <QColor>
#include <QString>

#include <memory>
#include <optional>

class UserSettings;

namespace kit {
class Timer;
}

// The main window's continuous colour edits not yet written. A colour well or slider sends a stream of
// values; the window keeps the latest of each here and writes them together once per commit window
// (a throttle: the first edit of a burst starts the one timer, the write takes whatever is latest when
// it fires), and at once when the window goes away. The targets say where every pending value goes; a
// new edit replaces them. Main thread only.
class ColorCommitState final
{
public:
    // Seconds from the first edit of a burst to its write.
    static constexpr double commitInterval = 0.066;

    ColorCommitState();
    ~ColorCommitState();
    ColorCommitState(const ColorCommitState &) = delete;
    ColorCommitState &operator=(const ColorCommitState &) = delete;

    std::optional<QColor> pendingSolidColor;
    std::optional<QColor> pendingGradientStart;
    std::optional<QColor> pendingGradientEnd;
    std::optional<double> pendingGradientAngle; // degrees
    std::optional<QColor> pendingContentColor;
    // A face's colour configuration (of the display-and-face pair when `targetFaceDisplayId` is set),
    // else a display's record, else the global settings.
    std::optional<QString> targetFaceId;
    std::optional<QString> targetFaceDisplayId;
    std::optional<QString> targetDisplayId;
    // The one scheduled write, while it waits.
    std::unique_ptr<kit::Timer> timer;

    // A value waits, or a write is scheduled.
    bool hasPending() const;
    bool hasTimer() const { return timer != nullptr; }
    // Schedules the one-shot write into `settings` unless one is scheduled; the value just recorded is
    // then picked up by the write already waiting. `settings` must outlive this holder.
    void scheduleCommit(UserSettings &settings);
    // Writes the pending values, in the order solid, gradient start, gradient end, angle, clock colour,
    // to the target, then clear(). The face target keeps every other override; the display and global
    // targets drop the per-face values that would hide each value written.
    void flush(UserSettings &settings);
    // Stops the scheduled write and forgets every value and target.
    void clear();

private:
    void flushToFace(UserSettings &settings);
    void flushToDisplay(UserSettings &settings, const QString &displayId);
    void flushToGlobal(UserSettings &settings);
};
