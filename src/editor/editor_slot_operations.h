#pragma once

#include "editor/desktop_editor_state.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

struct ComplicationSlot;
class UserSettings;

// What the desktop editor asks when the user edits a face's complications on the desktop: which slot lies
// under the pointer, in which colour slot outlines are drawn on a display, and what a slot click selects.
// They keep no state. Main thread only.
class EditorSlotOperations
{
public:
    EditorSlotOperations() = delete;

    // A slot's live rectangle as measured on screen, in unit coordinates of the canvas; none when unknown.
    using LiveRect = std::function<std::optional<QRectF>(const ComplicationSlot &)>;

    // The slot under `point` (unit coordinates of the canvas, origin top-left, y down) on a canvas of
    // `canvasSize` points; none when no slot's hit rectangle holds it. A slot's region is its live
    // rectangle, widened to its declared frame where the two overlap (never for a slot drawn inline), or
    // whichever of the two exists; it is hit over at least 32 × 32 points, kept inside the canvas.
    // Rectangles hold their minimum edges, not their maximum ones. Of several hits the one whose centre is
    // nearest wins, then the smaller one, then the earlier in `faceSlots`.
    static std::optional<QString> hitTestedSlotId(
        const QList<ComplicationSlot> &faceSlots, const LiveRect &liveRect, QPointF point, QSizeF canvasSize);

    // The primary text colour a face on `displayId` gets now when its content colour is automatic, on the
    // background context the caller has pushed. The settings' content-colour override stack is as before.
    static QColor automaticPrimaryTextColor(UserSettings &settings, const QString &displayId);

    // What a click on `clickedSlotId` selects: always the complication tab; no slot when that tab is shown
    // and the clicked slot is the selected one, else the clicked slot.
    static std::pair<EditorTab, std::optional<QString>> toggledSelection(std::optional<EditorTab> tab,
        const std::optional<QString> &selectedSlotId, const QString &clickedSlotId);
};
