/*
 * Keeps an invisible sizing text and the rolling host laid over it in step with one record of
 * fields. The constructor, setFields() and a switch of snapshot mode lead to evaluate(), which
 * either updates the two subviews in place or builds them anew. In snapshot mode a single visible
 * text replaces both.
 */
#include "faces/core/clock_face_rolling_token_text.h"

#include "complications/face_environment_keys.h"
#include "kit/views/text_view.h"

namespace {

std::unique_ptr<kit::TextView> plainText(const ClockFaceRollingTokenText::Fields &fields, const QColor &color)
{
    kit::TextAttributes attributes;
    attributes.font = fields.font;
    attributes.kern = fields.kern;
    attributes.foregroundColor = color;
    return std::make_unique<kit::TextView>(fields.text, attributes);
}

kit::Alignment sizerAlignment(kit::TextAlignment alignment)
{
    if (alignment == kit::TextAlignment::center)
        return kit::Alignment::center();
    if (alignment == kit::TextAlignment::right)
        return kit::Alignment::trailing();
    return kit::Alignment::leading();
}

kit::FrameModifier sizerFrame(const ClockFaceRollingTokenText::Fields &fields)
{
    return kit::FrameModifier { rollingTokenTextWidth(fields.text, fields.font, fields.kern),
        rollingLineHeight(fields.font), sizerAlignment(fields.alignment) };
}

bool sameFrame(const kit::LayoutModifier &modifier, const kit::FrameModifier &frame)
{
    // A modifier of another kind gives null here and so counts as a different frame.
    const auto *current = std::get_if<kit::FrameModifier>(&modifier);
    return current && current->width == frame.width && current->height == frame.height
        && current->alignment == frame.alignment;
}

} // namespace

ClockFaceRollingTokenText::ClockFaceRollingTokenText(const Fields &fields)
    : m_fields(fields)
{
    setSizedByFirstSubview(true);
    evaluate();
}

void ClockFaceRollingTokenText::setFields(const Fields &fields)
{
    m_fields = fields;
    evaluate();
}

void ClockFaceRollingTokenText::environmentDidChange()
{
    // m_isSnapshot still holds the mode of the last evaluation, so other environment changes cause
    // no work.
    if (environmentValue<SnapshotModeKey>() != m_isSnapshot)
        evaluate();
}

void ClockFaceRollingTokenText::evaluate()
{
    const bool snapshot = environmentValue<SnapshotModeKey>();
    // When this is false outside snapshot mode, the previous run left a sizer and a host in place;
    // the cast of the front subview and the use of m_host below rely on that.
    const bool rebuild = !m_built || snapshot != m_isSnapshot;
    m_isSnapshot = snapshot;
    m_built = true;

    if (snapshot) {
        removeAllSubviews();
        // The host went with the removed subviews, so the pointer must not outlast it.
        m_host = nullptr;
        addSubview(plainText(m_fields, m_fields.color));
        invalidateSize();
        return;
    }

    auto sizer = plainText(m_fields, Qt::transparent);
    const kit::FrameModifier frame = sizerFrame(m_fields);
    if (!rebuild) {
        auto *current = static_cast<kit::TextView *>(subviews().front().get());
        if (current->string() != sizer->string())
            current->setString(sizer->string());
        const QList<kit::LayoutModifier> modifiers { frame };
        if (current->layoutModifiers().size() != 1 || !sameFrame(current->layoutModifiers().front(), frame))
            current->setLayoutModifiers(modifiers);
        m_fields.updateNSView(*m_host);
        return;
    }
    sizer->addLayoutModifier(frame);
    removeAllSubviews();
    // The sizer has to go in first: the first subview sizes the view, and later runs cast the
    // front one to a text view.
    addSubview(std::move(sizer));
    m_host = addSubview(m_fields.makeNSView());
    invalidateSize();
}
