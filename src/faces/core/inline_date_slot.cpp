/*
 * Settles what a face's inline date slot shows and builds the view that holds it. resolveKind()
 * turns the stored settings into a kind, content() sorts that kind into one of four outcomes, and
 * casedTexts() supplies the texts that inlineFields() packs for the inline view. makeHost() then
 * wraps a finished view, or an empty one for the placeholder. Nothing is stored here: settings and
 * editing state come in as arguments, except that makeHost() takes the shared UserSettings.
 */
#include "faces/core/inline_date_slot.h"

#include "complications/complication_editing_state.h"
#include "complications/inline_complication_slot_host.h"
#include "kit/localization.h"
#include "settings/complication_config.h"
#include "settings/user_settings.h"

#include <algorithm>

namespace InlineDateSlot {

ComplicationType resolveKind(
    const UserSettings &settings, const QString &faceId, const std::optional<QString> &displayId, const QString &slotId)
{
    const ComplicationConfig config = settings.complicationConfig(faceId, displayId);
    // The default and the list of kinds match those in declaration(), so the slot resolves to what
    // it offers; change both places together.
    return ComplicationConfig::resolveSlotComplication(
        slotId, ComplicationType::dateCompact, dateSlotComplicationKinds(), config.slotAssignments);
}

bool isDateKind(ComplicationType kind)
{
    using enum ComplicationType;
    // A new date kind must be listed here: the default case would otherwise silently send it to
    // Content::inlineRow instead of the face's own date texts.
    switch (kind) {
    case dateShort:
    case dateFull:
    case weekday:
    case dateCompact:
    case weekNumber:
    case dateWeekdayDay:
    case dateDayNumber:
    case dateNumericShort:
    case dateNumericFull:
        return true;
    default:
        return false;
    }
}

ComplicationValueText casedTexts(ComplicationType kind, const QDateTime &date)
{
    const ComplicationValueText texts = valueText(kind, date);
    return { displayCased(kind, texts.leading), displayCased(kind, texts.main) };
}

ComplicationSlot declaration(const QRectF &normalizedFrame, const QString &slotId)
{
    ComplicationSlot slot;
    slot.id = slotId;
    slot.displayName = kit::tr("Date");
    slot.normalizedFrame = normalizedFrame;
    slot.supportedFamilies = { ComplicationFamily::mediumText, ComplicationFamily::smallText,
        ComplicationFamily::largeText, ComplicationFamily::iconWithText };
    slot.defaultComplication = ComplicationType::dateCompact;
    slot.suggestedComplications = dateSlotComplicationKinds();
    slot.availableComplications = dateSlotComplicationKinds();
    slot.renderedInline = true;
    slot.highlightRendering = ComplicationHighlightRendering::selfRendered;
    return slot;
}

bool showsPlaceholder(const ComplicationEditingState &editing, const QString &faceId)
{
    // Both conditions count: while the editor works on another face, this face's empty slot stays
    // absent.
    return editing.isEditing().get() && editing.faceId().get() == faceId;
}

Content content(ComplicationType kind, const ComplicationEditingState &editing, const QString &faceId)
{
    // None has to be caught first, because isDateKind() is false for it and it would otherwise end
    // up as an inline row.
    if (kind == ComplicationType::none)
        return showsPlaceholder(editing, faceId) ? Content::placeholder : Content::absent;
    return isDateKind(kind) ? Content::dates : Content::inlineRow;
}

bool hasTwoSections(ComplicationType kind)
{
    using enum ComplicationType;
    return kind == weatherSummary || kind == weatherFull || kind == weatherTemperatureCondition;
}

ClockFaceInlineComplicationText::Fields inlineFields(ComplicationType kind, const ComplicationValueText &texts)
{
    ClockFaceInlineComplicationText::Fields fields;
    fields.type = kind;
    fields.primaryText = texts.leading;
    fields.secondaryText = texts.main;
    fields.iconValueSpacingMultiplier = 1.0;
    fields.alwaysShowNowPlayingProgressTrack = false;
    fields.allowNowPlayingMarquee = true;
    fields.expandsToMaxWidth = kind == ComplicationType::playingNow;
    return fields;
}

std::unique_ptr<InlineComplicationSlotHost> makeHost(const QString &faceId, const QString &slotId, qreal maxWidth,
    kit::Alignment alignment, std::unique_ptr<kit::View> content, QSizeF placeholder, ComplicationEditingState &editing)
{
    std::optional<QSizeF> placeholderSize;
    // A null `content` is what marks the slot as empty. With a real view `placeholderSize` stays
    // unset, so the `placeholder` argument has no effect.
    if (!content) {
        content = std::make_unique<kit::View>();
        content->layer()->setBackgroundColor(Qt::transparent);
        placeholderSize = placeholder;
    }
    // The host takes over the view, while `editing` is only passed by reference. It gets the
    // shared settings, whichever object resolveKind() was given.
    return std::make_unique<InlineComplicationSlotHost>(
        InlineComplicationSlotHost::Slot { slotId, faceId, ComplicationType::dateCompact, kit::tr("Date") },
        InlineComplicationSlotHost::Layout { maxWidth, alignment, placeholderSize }, std::move(content), editing,
        UserSettings::shared());
}

QSizeF placeholderSize(qreal dateFontSize)
{
    // The minimums take over for small fonts: 12 points would give 38.4 × 11.4 and becomes 44 ×
    // 14, while 20 points gives 64 × 19.
    return QSizeF(std::max(3.2 * dateFontSize, qreal(44)), std::max(0.95 * dateFontSize, qreal(14)));
}

} // namespace InlineDateSlot
