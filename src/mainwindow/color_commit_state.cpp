/*
 * Keeps the latest value of each continuous colour edit and writes them to the settings together
 * when a short timer fires. A write picks one destination for all the values: a face if one is
 * set, else a display, else the global settings. It ends by forgetting values and targets, so the
 * targets must be set again for the next burst. Display and global writes first drop the per-face
 * values of the same kind.
 */
#include "mainwindow/color_commit_state.h"

#include "kit/clock.h"
#include "kit/signpost.h"
#include "kit/timer.h"
#include "settings/color_functions.h"
#include "settings/user_settings.h"

namespace {

std::optional<QString> hexOf(const std::optional<QColor> &color)
{
    return color ? std::optional<QString>(hexString(*color)) : std::nullopt;
}

} // namespace

ColorCommitState::ColorCommitState() = default;

// Defined here, where kit::Timer is a complete type: the unique_ptr needs that to delete it.
ColorCommitState::~ColorCommitState() = default;

// Tests whether a value is there, not what it is: an angle of 0 or a black colour counts as
// pending.
bool ColorCommitState::hasPending() const
{
    return pendingSolidColor || pendingGradientStart || pendingGradientEnd || pendingGradientAngle
        || pendingContentColor || timer;
}

void ColorCommitState::scheduleCommit(UserSettings &settings)
{
    // The running timer is not restarted, so a long drag still gets written. Edits at 0, 30 and 60
    // ms lead to one write at 66 ms, with the value from 60 ms.
    if (timer)
        return;
    UserSettings *store = &settings;
    // The timer is this holder's, so it cannot outlive it. The kit's timers run in every state of the
    // main loop: the write also comes while the mouse is held on a well or a slider.
    timer = kit::Timer::scheduledTimer(commitInterval, 0, false, 0, [this, store] {
        // Dropped first: an edit made by the write's observers starts a new window.
        timer.reset();
        flush(*store);
    });
}

void ColorCommitState::flush(UserSettings &settings)
{
    // Only labels the signpost, in the same order of precedence as the branches below. Kept in a
    // variable because constData() points into it.
    const QByteArray target = (targetFaceId ? *targetFaceId
            : targetDisplayId               ? *targetDisplayId
                                            : QStringLiteral("global"))
                                  .toUtf8();
    const kit::Signpost::Id id = kit::Signpost::makeId();
    kit::Signpost::begin("colorCommitFlush", id, "target=%s", target.constData());
    if (targetFaceId)
        flushToFace(settings);
    else if (targetDisplayId)
        flushToDisplay(settings, *targetDisplayId);
    else
        flushToGlobal(settings);
    clear();
    kit::Signpost::end("colorCommitFlush", id);
}

void ColorCommitState::clear()
{
    if (timer) {
        // Invalidated before it is released, so a cleared burst is not written later.
        timer->invalidate();
        timer.reset();
    }
    pendingSolidColor.reset();
    pendingGradientStart.reset();
    pendingGradientEnd.reset();
    pendingGradientAngle.reset();
    pendingContentColor.reset();
    targetFaceId.reset();
    targetFaceDisplayId.reset();
    targetDisplayId.reset();
}

// Reads the face's whole configuration, replaces the fields that have a pending value and writes
// it back once, so the other fields keep their values. Needs targetFaceId to be set.
void ColorCommitState::flushToFace(UserSettings &settings)
{
    const QString &faceId = *targetFaceId;
    FaceColorConfig config = targetFaceDisplayId
        ? settings.faceColorConfigForDisplayFace(faceId, targetFaceDisplayId)
        : settings.faceColorConfigForFace(faceId);
    if (pendingSolidColor)
        config.customSolidColorHex = hexOf(pendingSolidColor);
    if (pendingGradientStart)
        config.customGradientStartColorHex = hexOf(pendingGradientStart);
    if (pendingGradientEnd)
        config.customGradientEndColorHex = hexOf(pendingGradientEnd);
    if (pendingGradientAngle)
        config.customGradientAngle = pendingGradientAngle;
    if (pendingContentColor)
        config.customContentColorHex = hexOf(pendingContentColor);
    // Goes back to where it was read from: the display-and-face pair, or the face alone.
    if (targetFaceDisplayId)
        settings.setDisplayFaceColorConfig(config, faceId, *targetFaceDisplayId);
    else
        settings.setFaceColorConfig(config, faceId);
}

void ColorCommitState::flushToDisplay(UserSettings &settings, const QString &displayId)
{
    // Each value is written on the records as they are after the clear before it, so none is lost.
    using Edit
        = UserSettings::DisplaySettingsById (UserSettings::*)(const UserSettings::DisplaySettingsById &,
            const QString &, const QDateTime &, const std::optional<QColor> &) const;
    // `background` picks which per-face values are dropped. The edit is a const method that
    // returns changed records, so nothing is stored until setDisplaySettingsById() gets them.
    const auto writeColor = [&](const std::optional<QColor> &color, Edit edit, bool background) {
        if (!color)
            return;
        if (background)
            settings.clearBackgroundOverrides();
        else
            settings.clearContentColorOverrides();
        settings.setDisplaySettingsById(
            (settings.*edit)(settings.displaySettingsById(), displayId, kit::Clock::current().now(), color));
    };
    writeColor(pendingSolidColor, &UserSettings::setCustomSolidColorForDisplay, true);
    writeColor(pendingGradientStart, &UserSettings::setGradientStartColorForDisplay, true);
    writeColor(pendingGradientEnd, &UserSettings::setGradientEndColorForDisplay, true);
    // Same steps as writeColor, written out because the angle is a number and not a colour.
    if (pendingGradientAngle) {
        settings.clearBackgroundOverrides();
        settings.setDisplaySettingsById(settings.setGradientAngleForDisplay(
            settings.displaySettingsById(), displayId, kit::Clock::current().now(), *pendingGradientAngle));
    }
    writeColor(pendingContentColor, &UserSettings::setCustomContentColorForDisplay, false);
}

// Per-face values are dropped only for the kinds being written: a burst with just a content colour
// leaves the faces' backgrounds alone.
void ColorCommitState::flushToGlobal(UserSettings &settings)
{
    if (pendingSolidColor) {
        settings.clearBackgroundOverrides();
        settings.setCustomSolidColor(pendingSolidColor);
    }
    if (pendingGradientStart) {
        settings.clearBackgroundOverrides();
        settings.setCustomGradientStartColor(pendingGradientStart);
    }
    if (pendingGradientEnd) {
        settings.clearBackgroundOverrides();
        settings.setCustomGradientEndColor(pendingGradientEnd);
    }
    if (pendingGradientAngle) {
        settings.clearBackgroundOverrides();
        settings.setCustomGradientAngle(*pendingGradientAngle);
    }
    if (pendingContentColor) {
        settings.clearContentColorOverrides();
        settings.setCustomContentColor(pendingContentColor);
    }
}
