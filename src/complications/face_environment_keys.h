#pragma once

#include <QString>

#include <optional>

namespace kit {
class View;
}

// The view environment values through which a face tells the views inside it how it is being drawn
// (kit::View::environmentValue / setEnvironmentValue). Unset, each reads as its default.

// True while a face is rendered into a still image: animated views draw their final state without
// animating, and slot borders report no frames.
struct SnapshotModeKey
{
    using Value = bool;
    static Value defaultValue() { return false; }
};

// True when the editor's overlay shows the complication slot highlights (the face draws none itself).
struct ComplicationSlotHighlightModeKey
{
    using Value = bool;
    static Value defaultValue() { return false; }
};

// True when the slot borders report their frames to the editor's unified slot overlay.
struct UnifiedComplicationSlotOverlayModeKey
{
    using Value = bool;
    static Value defaultValue() { return false; }
};

// The display whose face is being drawn; slot borders match it against the display being edited.
struct ComplicationSlotDisplayIdKey
{
    using Value = std::optional<QString>;
    static Value defaultValue() { return std::nullopt; }
};

// Sets the three complication slot values on the root view of a face drawn by a view, as every such
// face does when it builds its view or snapshot: the highlight and unified-overlay modes to the top of
// the settings store's slot-highlight render context (false when it is empty), the display to the
// face's own display identifier. Main thread.
void setComplicationSlotEnvironmentValues(kit::View &root, const std::optional<QString> &faceDisplayId);
