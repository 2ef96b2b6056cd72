#pragma once

#include "complications/complication_slot.h"
#include "complications/complication_values.h"
#include "faces/core/clock_face_inline_complication_text.h"
#include "kit/views/layout_types.h"
#include "settings/complication_type.h"

#include <QDateTime>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

class ComplicationEditingState;
class InlineComplicationSlotHost;
class UserSettings;

// What the view-drawn faces with one inline date slot share: the slot they declare, the kind it shows,
// its cased value texts and when an empty slot keeps a placeholder. How a face draws the slot's content
// (fonts, spacing, alignment) is the face's own. Main thread only.
namespace kit {
class View;
}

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

// What the slot holds for `kind`: nothing (kind none outside editing `faceId`), the clear placeholder
// (kind none while the editor edits `faceId`), the face's own rolling date texts (isDateKind), or the
// inline complication view.
enum class Content {
    absent,
    placeholder,
    dates,
    inlineRow,
};
Content content(ComplicationType kind, const ComplicationEditingState &editing, const QString &faceId);

// The weather kinds shown in two sections (summary, full, temperature with condition): the faces widen
// the gap before the second section's icon.
bool hasTwoSections(ComplicationType kind);

// The inline complication view's fields for `kind` showing `texts`, with what every date slot sets
// alike: icon-to-value gap × 1, the now-playing marquee allowed, the progress track only while playing,
// widening to the maximum width for now playing alone. The face sets the rest (font, kern, colour,
// duration, motion, alignment, spacing, widths, activity, transparency).
ClockFaceInlineComplicationText::Fields inlineFields(ComplicationType kind, const ComplicationValueText &texts);
// The host of the slot `slotId` of `faceId` ("Date", dateCompact by default) holding `content`, at most
// `maxWidth` points wide and placed by `alignment`; with no content, a clear placeholder of `placeholder`
// points that keeps the empty slot's place while the editor edits the face. `editing` must outlive it.
std::unique_ptr<InlineComplicationSlotHost> makeHost(const QString &faceId, const QString &slotId, qreal maxWidth,
    kit::Alignment alignment, std::unique_ptr<kit::View> content, QSizeF placeholder, ComplicationEditingState &editing);

// The placeholder of a slot set in `dateFontSize` points: max(3.2 q, 44) × max(0.95 q, 14) points.
QSizeF placeholderSize(qreal dateFontSize);

} // namespace InlineDateSlot
