#pragma once

#include "complications/complication_slot.h"
#include "complications/complication_type.h"
#include "complications/complication_values.h"

#include <QDateTime>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

class ComplicationEditingState;
class UserSettings;

// What the view-drawn faces with one inline date slot share: the slot they declare, the kind it shows,
// its cased value texts and when an empty slot keeps a placeholder. How a face draws the slot's content
// (fonts, spacing, alignment) is the face's own. Main thread only.
namespace InlineDateSlot {

inline constexpr const char *defaultSlotId = "dateLabel";

// The kind the slot shows for the face on `displayId` (else the display on top of the render context):
// the stored assignment, else dateCompact, kept to dateSlotComplicationKinds().
ComplicationType resolveKind(const UserSettings &settings, const QString &faceId,
    const std::optional<QString> &displayId, const QString &slotId = QString::fromLatin1(defaultSlotId));

// The calendar dates (dateShort to dateNumericFull): drawn as the face's own rolling texts. The other
// kinds but none are drawn by the inline complication view with their icons.
bool isDateKind(ComplicationType kind);

// The kind's value texts at `date`, each cased by the kind's rule.
ComplicationValueText casedTexts(ComplicationType kind, const QDateTime &date);

// The slot as the face declares it: "Date", every text family, dateCompact by default, the date-slot
// kinds suggested and available, drawn inline with its own highlight.
ComplicationSlot declaration(const QRectF &normalizedFrame, const QString &slotId = QString::fromLatin1(defaultSlotId));

// Whether an empty slot (kind none) is shown, as a clear placeholder: while the editor edits `faceId`.
bool showsPlaceholder(const ComplicationEditingState &editing, const QString &faceId);
// The placeholder of a slot set in `dateFontSize` points: max(3.2 q, 44) × max(0.95 q, 14) points.
QSizeF placeholderSize(qreal dateFontSize);

} // namespace InlineDateSlot
