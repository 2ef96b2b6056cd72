/*
 * Builds the views around one slot's content from the inside out: the content goes into the
 * border, and the border into this overlay, which takes its size from it. No pointers to the inner
 * views are kept; border() and content() walk down the subviews instead. Suppression is applied at
 * construction and on updateSuppression(), with one deferred reread while the content is hidden.
 */
#include "complications/inline_complication_slot_host.h"

#include "complications/complication_editing_state.h"
#include "complications/complication_slot_border.h"
#include "kit/main_queue.h"
#include "settings/user_settings.h"

#include <QMarginsF>

InlineComplicationSlotHost::InlineComplicationSlotHost(const Slot &slot, const Layout &layout,
    std::unique_ptr<kit::View> content, ComplicationEditingState &editing, UserSettings &settings)
    : kit::OverlayView(layout.alignment)
    , m_settings(settings)
{
    setSizedByFirstSubview(true);
    if (!content)
        content = std::make_unique<kit::View>();
    if (layout.placeholderMinSize)
        content->addLayoutModifier(kit::FrameModifier {
            layout.placeholderMinSize->width(), layout.placeholderMinSize->height(), layout.alignment });
    auto border = std::make_unique<ComplicationSlotBorder>(slot.slotId, slot.faceId, slot.defaultComplication,
        ComplicationHighlightRendering::selfRendered, std::move(content), editing, settings);
    const qreal outset = -ComplicationSlotBorder::inset;
    border->addLayoutModifier(kit::PaddingModifier { QMarginsF(outset, outset, outset, outset) });
    if (layout.maxWidth)
        border->addLayoutModifier(
            kit::FlexibleFrameModifier { .maxWidth = *layout.maxWidth, .alignment = layout.alignment });
    addSubview(std::move(border));
    // Must follow addSubview(), because content() is reached through the first subview.
    updateSuppression();
}

InlineComplicationSlotHost::InlineComplicationSlotHost(
    const Slot &slot, const Layout &layout, std::unique_ptr<kit::View> content)
    : InlineComplicationSlotHost(
        slot, layout, std::move(content), ComplicationEditingState::shared(), UserSettings::shared())
{
}

ComplicationSlotBorder *InlineComplicationSlotHost::border() const
{
    // The cast holds because the constructor adds the border as the first subview.
    return static_cast<ComplicationSlotBorder *>(subviews().front().get());
}

kit::View *InlineComplicationSlotHost::content() const
{
    return border()->content();
}

void InlineComplicationSlotHost::updateSuppression()
{
    applySuppression();
    // Visible content needs no second look, and a reread already queued serves this call too.
    if (!content()->isHidden() || m_isRereadPending)
        return;
    // Once only: a push that outlived its call must not keep the queue turning.
    m_isRereadPending = true;
    // The weak pointer expires with the host, so a turn that comes after its destruction touches
    // no member.
    kit::MainQueue::async([this, alive = std::weak_ptr<bool>(m_alive)] {
        if (!alive.lock())
            return;
        // Cleared so that a later updateSuppression() can queue a reread again.
        m_isRereadPending = false;
        applySuppression();
    });
}

void InlineComplicationSlotHost::applySuppression()
{
    content()->setHidden(m_settings.renderContextState().isComplicationSuppressed());
}
