#pragma once

#include "settings/complication_type.h"

#include <QList>
#include <QRectF>
#include <QSet>
#include <QString>

#include <optional>

// Who draws a slot's editing highlight: the face itself (through its slot borders), or the editor's
// overlay, in which case the face's borders leave the slot alone. Not stored.
enum class ComplicationHighlightRendering {
    selfRendered,
    overlayRendered,
};

// One complication slot of a face, as the face declares it for a canvas size. A value type; main thread
// (faces build them) but safe anywhere.
struct ComplicationSlot
{
    // Unique within the face and stable across versions: it keys the stored configuration.
    QString id;
    // Localized name shown by the editor ("Date", "Weather Summary").
    QString displayName;
    // The slot's area as fractions of the face canvas: x and width of the canvas width, y and height of
    // its height, origin at the canvas's top-left corner (y down).
    QRectF normalizedFrame;
    // A second area in the same fractions for the editing overlay, when it differs.
    std::optional<QRectF> overlayNormalizedFrame;
    QSet<ComplicationFamily> supportedFamilies;
    // Shown while nothing is stored for the slot.
    ComplicationType defaultComplication = ComplicationType::none;
    QList<ComplicationType> suggestedComplications;
    // When present, the kinds the user may choose, in the order they are offered.
    std::optional<QList<ComplicationType>> availableComplications;
    // Drawn by the face's inline text views: its frame on screen is measured at run time, so code that
    // places highlights from normalizedFrame skips it.
    bool renderedInline = false;
    ComplicationHighlightRendering highlightRendering = ComplicationHighlightRendering::selfRendered;

    // Every kind but `none`, in catalogue order, that shares a family with supportedFamilies; with
    // availableComplications, those of its entries that do, in its own order (repeats kept), which may
    // leave none.
    QList<ComplicationType> compatibleComplications() const;
    // The kinds the user may choose: compatibleComplications(), or, when availableComplications leaves
    // none of them, every kind that shares a family.
    QList<ComplicationType> selectableComplications() const;

    // Field by field; rectangles exactly, families as sets, kind lists in order.
    friend bool operator==(const ComplicationSlot &, const ComplicationSlot &) = default;
};

// The kinds that the faces' inline date slots ("dateLabel") offer, suggest and allow, in their order:
// the dates, then weather, moon, sun, battery and the media playing.
const QList<ComplicationType> &dateSlotComplicationKinds();
