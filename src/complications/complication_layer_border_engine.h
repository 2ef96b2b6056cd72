#pragma once

#include "complications/complication_slot.h"
#include "kit/subscription.h"
#include "kit/text/attributed_string.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class ComplicationEditingState;
class UserSettings;

namespace kit {
class Layer;
class ShapeLayer;
class TextLayer;
} // namespace kit

// The editing borders of a face drawn with layers: one per face instance. For each slot the face
// highlights itself (selfRendered) it adds to the face's root layer a rounded border and a name pill,
// shows them only while complication editing is on for this face and display, emphasises the hovered and
// the selected slot, lets the selected slot's border pulse, and reports the slots' frames to the editing
// state so that the editor's hit testing matches what is drawn. Overlay-rendered slots are known (their
// label text can be asked for) but get no layers.
//
// The face builds it with its root layer, then calls setSlots(), bindEditingState() and
// applySelectionPulse(); on every update, after laying out its own layers, update() with the frames of
// the slot content it could measure.
//
// Rectangles are in the root layer's space (points, origin bottom-left, y up). The engine's display is
// the one on top of the settings' render-context display stack, else the instance's own.
//
// Cost: an update whose frames equal the stored ones rebuilds nothing and reports nothing; restyling sets
// only values that changed, inside one transaction without implicit actions, so outside editing nothing
// changes, nothing animates and a frame clock stays idle. The pulse (pulseAnimationKey) runs only on the
// selected slot's border while editing, and a running pulse is left in place.
//
// The root layer is held weakly; the editing-state subscriptions and the settings observation hold the
// engine weakly and deliver on the main queue. Released, the engine takes every border and pill out of
// the tree. Main thread only; an identity.
class ComplicationLayerBorderEngine final
{
public:
    using FrameBySlotId = QHash<QString, QRectF>;

    // A slot the face never measured is at least this large about its centre, in points.
    static constexpr qreal minimumSlotLength = 32;
    // The pill sits this far above its border, in points.
    static constexpr qreal labelGap = 8;
    static constexpr qreal labelFontSize = 12;
    // One way of the selected border's pulse, in seconds; it runs forth and back for ever.
    static constexpr double pulseDuration = 1.1;
    static const QString &pulseAnimationKey();

    // `editing` and `settings` must outlive the engine.
    ComplicationLayerBorderEngine(const QString &faceId, const std::optional<QString> &displayId,
        const std::shared_ptr<kit::Layer> &parentLayer, ComplicationEditingState &editing,
        UserSettings &settings);
    // Over the shared editing state and settings store.
    ComplicationLayerBorderEngine(const QString &faceId, const std::optional<QString> &displayId,
        const std::shared_ptr<kit::Layer> &parentLayer);
    ~ComplicationLayerBorderEngine();
    ComplicationLayerBorderEngine(const ComplicationLayerBorderEngine &) = delete;
    ComplicationLayerBorderEngine &operator=(const ComplicationLayerBorderEngine &) = delete;

    QString faceId() const { return m_faceId; }
    std::optional<QString> displayId() const { return m_displayId; }
    // None once the face's root layer is gone.
    std::shared_ptr<kit::Layer> parentLayer() const { return m_parentLayer.lock(); }

    const QHash<QString, ComplicationSlot> &slotsById() const { return m_slotsById; }
    const FrameBySlotId &slotFrames() const { return m_slotFrames; }
    const QHash<QString, std::shared_ptr<kit::ShapeLayer>> &borderLayersBySlotId() const { return m_borders; }
    const QHash<QString, std::shared_ptr<kit::TextLayer>> &labelLayersBySlotId() const { return m_labels; }
    const QHash<QString, std::shared_ptr<kit::TextLayer>> &labelTextLayersBySlotId() const
    {
        return m_labelTexts;
    }

    // Replaces the slot set: layers are made for newly bordered slots (added on top of the root layer's
    // sublayers) and dropped for slots no longer bordered; existing ones are kept. Without a root layer
    // only the maps change. A slot that is gone or declared differently loses its stored frame.
    void setSlots(const QList<ComplicationSlot> &declaredSlots);
    // Subscribes to the editing values, the edited display, the highlight palette and the settings that
    // colour the borders; each change restyles on the next turn of the main queue. Once is enough.
    void bindEditingState();
    // Takes the measured frames (slots left out keep their last frame, else get their declared area),
    // repositions borders and pills and reports the frames when they changed, then restyles.
    void update(const FrameBySlotId &measuredFrames);
    // Restyles every border and pill from the editing state: visibility, fill, width, pulse, pill.
    void applySelectionPulse();

    // ComplicationType's display name of the kind the slot shows; empty for an unknown slot.
    QString labelText(const QString &slotId) const;
    // Complication editing is on for this face, and for this display when the editor names one.
    bool isEditingThisFace() const;
    // The display on top of the render-context display stack, else displayId().
    std::optional<QString> effectiveDisplayId() const;
    // The root layer's contents scale; without it the primary screen's pixel ratio; without one 2.
    qreal contentsScale() const;
    // The stored highlight colour of the face, else the palette's primary text colour.
    QColor strokeColor() const;
    // The frame of every bordered slot (see update()), within the root layer's bounds, whole points.
    FrameBySlotId computeSlotFrames(const FrameBySlotId &measuredFrames) const;
    // The border's rectangle for a slot frame: the editing state's highlight frame of the slot's kind.
    QRectF highlightRect(const QRectF &frame, const QString &slotId) const;

private:
    void removeLayers(const QString &slotId);
    void makeLayers(const QString &slotId, kit::Layer &parent);
    void layoutBorder(const QString &slotId);
    void layoutLabel(const QRectF &rect, const QString &slotId);
    void styleLabel(kit::TextLayer &pill, const QString &slotId, const QColor &stroke);
    std::optional<QRectF> fallbackFrame(const QString &slotId, const QRectF &bounds) const;
    void reportFrames();
    bool holdsReportedFrames() const;
    void scheduleRestyle();
    void observeSettings();

    QString m_faceId;
    std::optional<QString> m_displayId;
    std::weak_ptr<kit::Layer> m_parentLayer;
    ComplicationEditingState &m_editing;
    UserSettings &m_settings;

    QHash<QString, ComplicationSlot> m_slotsById;
    FrameBySlotId m_slotFrames;
    QHash<QString, std::shared_ptr<kit::ShapeLayer>> m_borders;
    QHash<QString, std::shared_ptr<kit::TextLayer>> m_labels;
    QHash<QString, std::shared_ptr<kit::TextLayer>> m_labelTexts;

    std::vector<kit::Subscription> m_cancellables;
    bool m_bound = false;
    bool m_restyleScheduled = false;
    // Whether the stored frames have been handed to the editing state since editing here last began.
    bool m_framesReported = false;
    // What the queued restyles and the settings observation hold weakly.
    std::shared_ptr<ComplicationLayerBorderEngine *> m_self;
};

// ---- Layer geometry, for layer-drawn faces measuring their slot content -----------------------------------

// Finite edges and at least 0.0001 points wide and high.
bool isUsableRect(const QRectF &rect);
// The layer's attributed string when it has one of at least one character; else its non-empty plain
// string in the layer's font at its font size (at least 1); else none.
std::optional<kit::AttributedString> textLayerAttributedString(const kit::TextLayer &layer);
// Where the layer's text sits in its superlayer's space: the text's size (rounded up, no larger than the
// layer's frame) placed by the layer's alignment (right, centre, else left) and at the frame's top when
// `topAligned`, else centred vertically. None without a usable frame or text.
std::optional<QRectF> textLayerContentFrame(const kit::TextLayer &layer, bool topAligned);
// The union of what shows of a slot's content, grown by the paddings on each side and rounded outward
// to whole points: the text layer's content frame, and the frame of each listed layer that draws
// something (a shape layer with a path, or a layer with contents). Hidden layers and layers of opacity
// 0.001 or less do not count. None when nothing counts or the union is not usable. Rectangles in the
// layers' superlayer's space (the layers are expected to share it).
std::optional<QRectF> visibleLayerContentFrame(const kit::TextLayer *textLayer,
    const QList<const kit::Layer *> &layers, bool topAligned, qreal horizontalPadding, qreal verticalPadding);
