#pragma once

#include "faces/core/clock_face_rolling_digits_host_view.h"
#include "kit/views/accessible_element.h"
#include "kit/views/overlay_view.h"

// Rolling digits in a view tree: sized like a static text of as many "8"s as there are digits (in the
// font and tracking given), with a ClockFaceRollingDigitsHostView laid over that space. While the face is
// rendered into a still image (SnapshotModeKey) it is a plain text of the zero-padded value instead.
//
// setFields() evaluates the view again: the host is reconfigured and rolls the cells that changed.
// Screen readers read it as one element labelled with the zero-padded value.
// Main thread only.
class ClockFaceRollingDigitsText : public kit::OverlayView, public kit::AccessibleElement
{
public:
    using Fields = ClockFaceRollingDigitsRepresentable;

    explicit ClockFaceRollingDigitsText(const Fields &fields);

    const Fields &fields() const { return m_fields; }
    void setFields(const Fields &fields);
    QString accessibilityLabel() const override;
    bool isSnapshot() const { return m_isSnapshot; }
    // The host view; null in snapshot mode.
    ClockFaceRollingDigitsHostView *hostView() const { return m_host; }

protected:
    void environmentDidChange() override;

private:
    void evaluate();

    Fields m_fields;
    bool m_isSnapshot = false;
    bool m_built = false;
    ClockFaceRollingDigitsHostView *m_host = nullptr;
};
