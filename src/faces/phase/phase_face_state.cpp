/*
 * Turns a date and the user's settings into the values the face shows. makeSnapshot gathers them
 * into a plain struct without touching any state object, while apply writes the two slot texts
 * into the published fields. Both start from the slot's complication kind, which makeSnapshot
 * resolves and apply takes as an argument.
 */
#include "faces/phase/phase_face_state.h"

#include "faces/core/inline_date_slot.h"
#include "faces/core/layer_face_helpers.h"
#include "faces/phase/phase_moon.h"
#include "kit/clock.h"
#include "kit/main_queue.h"
#include "settings/clock_text.h"
#include "settings/user_settings.h"

#include <QTimeZone>

namespace {

template <typename T> void setIfChanged(kit::Published<T> &field, const T &value)
{
    if (!(field.get() == value))
        field.set(value);
}

} // namespace

PhaseFaceState::PhaseFaceState()
    : currentDate(kit::Clock::current().now())
{
}

void PhaseFaceState::apply(const QDateTime &date, ComplicationType kind, bool deferLabels)
{
    const ComplicationValueText texts = InlineDateSlot::casedTexts(kind, date);
    if (weekdayLabel.get() == texts.leading && shortDateLabel.get() == texts.main)
        return;
    // Needs an owning shared_ptr: without one the weak pointer is empty and even the immediate
    // change does nothing.
    const std::weak_ptr<PhaseFaceState> weak = weak_from_this();
    auto change = [weak, texts] {
        const std::shared_ptr<PhaseFaceState> state = weak.lock();
        if (!state)
            return;
        // Compared again here because a deferred change may find other labels than those checked
        // when it was queued.
        setIfChanged(state->weekdayLabel, texts.leading);
        setIfChanged(state->shortDateLabel, texts.main);
    };
    if (deferLabels)
        kit::MainQueue::async(std::move(change));
    else
        change();
}

namespace PhaseFaceUpdateCoordinator {

StateSnapshot makeSnapshot(
    const QDateTime &date, const std::optional<QString> &displayId, const QString &faceId, int lastMinute)
{
    using LayerFaceHelpers::withAlpha;
    const QTime time = date.toTimeZone(QTimeZone::systemTimeZone()).time();
    const UserSettings &settings = UserSettings::shared();
    const bool showsSeconds = settings.showsSecondsForFace(faceId, displayId);
    const ThemePalette palette = settings.themePalette(displayId, date);

    StateSnapshot s;
    s.dateLabelType = InlineDateSlot::resolveKind(settings, faceId, displayId);
    s.displayHour = LayerFaceHelpers::displayedHour(time.hour());
    // Hour 0 gives AM and hour 12 gives PM; in 24-hour mode the period stays empty.
    if (!uses24HourClock())
        s.period = time.hour() >= 12 ? QStringLiteral("PM") : QStringLiteral("AM");
    s.minute = time.minute();
    const bool oddSecond = time.second() % 2 == 1;
    // With seconds shown, second 7 gives false and alpha 0.22, second 8 true and 0.8.
    s.colonOn = !showsSeconds || !oddSecond;
    s.timeColor = withAlpha(palette.textPrimary, 0.8);
    s.colonColor = withAlpha(palette.textPrimary, showsSeconds && oddSecond ? 0.22 : 0.8);
    s.dateLabelColor = withAlpha(palette.textPrimary, 0.8);
    s.periodColor = withAlpha(palette.textPrimary, 0.8);
    // Set even when the angle is left out.
    s.phaseMinute = time.minute();
    if (time.minute() != lastMinute)
        s.phaseAngle = PhaseMoon::phaseAngle(date);
    s.isTransparent = palette.isTransparent;
    s.textPrimary = palette.textPrimary;
    return s;
}

} // namespace PhaseFaceUpdateCoordinator
