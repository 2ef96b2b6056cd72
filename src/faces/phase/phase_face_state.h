#pragma once

#include "kit/published.h"
#include "settings/complication_type.h"

#include <QColor>
#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

// What the Phase face's text overlay draws, filled by PhaseFace::update. The face publishes a field only
// when its value differs, so a tick that changes nothing notifies no one: with seconds hidden nothing
// between minutes, with seconds shown the colon's two fields every second. Main thread only; shared by
// the face and its views.
class PhaseFaceState : public std::enable_shared_from_this<PhaseFaceState>
{
public:
    PhaseFaceState();
    PhaseFaceState(const PhaseFaceState &) = delete;
    PhaseFaceState &operator=(const PhaseFaceState &) = delete;

    kit::Published<int> displayHour { 12 }; // 1…12 or 0…23
    kit::Published<int> minute { 0 };
    kit::Published<bool> colonOn { true }; // false on the dimmed beat
    kit::Published<bool> isActive { true }; // lets the inline complication animate
    kit::Published<ComplicationType> dateLabelType { ComplicationType::dateCompact };
    kit::Published<QString> weekdayLabel; // the slot's primary text, cased
    kit::Published<QString> shortDateLabel; // the slot's secondary text, cased
    kit::Published<std::optional<QString>> period; // "AM" or "PM" in 12-hour mode
    kit::Published<QColor> timeColor { QColor(Qt::white) };
    kit::Published<QColor> colonColor { QColor(Qt::white) };
    kit::Published<QColor> dateLabelColor { QColor(Qt::white) };
    kit::Published<QColor> periodColor { QColor(Qt::white) };
    kit::Published<bool> isTransparent { false };

    // Not published: now at creation, then the date of the last update (the snapshot view reads it).
    QDateTime currentDate;

    // Sets the slot texts to the cased value texts of `kind` at `date`, each only when it differs. With
    // `deferLabels` the change waits for a later main-queue turn and is dropped when the state has gone
    // by then; nothing is queued when both texts are already shown.
    void apply(const QDateTime &date, ComplicationType kind, bool deferLabels);
};

// The pure part of the Phase face's update: what a date and the settings ask the state and the moon to
// show.
namespace PhaseFaceUpdateCoordinator {

struct StateSnapshot
{
    int displayHour = 12;
    int minute = 0;
    bool colonOn = true;
    std::optional<QString> period;
    QColor timeColor; // textPrimary at 0.8
    QColor colonColor; // 0.22 on odd seconds while seconds show, else 0.8
    QColor dateLabelColor; // 0.8
    QColor periodColor; // 0.8
    bool isTransparent = false;
    QColor textPrimary; // the palette's, for the moon layers
    int phaseMinute = 0;
    // Absent when the minute component equals the last one: the lit shape stays.
    std::optional<double> phaseAngle;
    ComplicationType dateLabelType = ComplicationType::dateCompact;
};

// Reads the face's seconds switch, palette, slot assignment and time format for `displayId` (else the
// render context's display) at `date`; takes the phase angle only when the minute differs from
// `lastMinute` (−1: never taken). Never fails.
StateSnapshot makeSnapshot(
    const QDateTime &date, const std::optional<QString> &displayId, const QString &faceId, int lastMinute);

} // namespace PhaseFaceUpdateCoordinator
