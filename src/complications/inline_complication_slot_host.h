#pragma once

#include "kit/views/overlay_view.h"
#include "settings/complication_type.h"

#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

class ComplicationEditingState;
class ComplicationSlotBorder;
class UserSettings;

// How a view-drawn face places one inline complication slot (a line of complication text with its icon)
// in its layout: the content, given its exact placeholder frame when one is asked for, hidden but keeping
// its space while complications are suppressed for the current drawing, inside the slot's editing border
// (ComplicationSlotBorder, drawn by the face itself), with the border's 6-point inset taken back by an
// outset of the same size so that outside editing the slot takes exactly its content's space, and at most
// `layoutMaxWidth` points wide, aligned by `layoutAlignment`. Lengths in points.
//
// The suppression is read from the settings store's render context when the host is built and again on
// updateSuppression(). Hosts push it around every call into a face, so that snapshots and measurements lay
// the slot out without drawing it; a live face must still show it. So a host that finds itself suppressed
// reads the stack once more on the next turn of the main queue, when that push is over: a snapshot made
// inside the push hides the content, the live slot shows it a turn later. Main thread only.
class InlineComplicationSlotHost : public kit::OverlayView
{
public:
    struct Slot
    {
        QString slotId;
        QString faceId;
        ComplicationType defaultComplication = ComplicationType::none;
        // Carried for the faces' sake; nothing here depends on it.
        std::optional<QString> slotDisplayName;
    };
    struct Layout
    {
        // None: no limit.
        std::optional<qreal> maxWidth;
        kit::Alignment alignment = kit::Alignment::center();
        // When present, the exact size of the content's frame.
        std::optional<QSizeF> placeholderMinSize;
    };

    // `editing` and `settings` must outlive the host.
    InlineComplicationSlotHost(const Slot &slot, const Layout &layout, std::unique_ptr<kit::View> content,
        ComplicationEditingState &editing, UserSettings &settings);
    // Over the shared editing state and settings store.
    InlineComplicationSlotHost(const Slot &slot, const Layout &layout, std::unique_ptr<kit::View> content);

    ComplicationSlotBorder *border() const;
    kit::View *content() const;
    // Reads the top of the complication suppression stack again: the content hides or shows (and, when
    // hidden, is read once more on the next turn of the main queue).
    void updateSuppression();

private:
    void applySuppression();

    UserSettings &m_settings;
    bool m_isRereadPending = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
