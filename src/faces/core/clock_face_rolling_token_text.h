#pragma once

#include "faces/core/clock_face_rolling_token_text_host_view.h"
#include "kit/views/accessible_element.h"
#include "kit/views/overlay_view.h"

// A short, changing text (a time, a temperature, a date) whose tokens roll when they change: a sizer as
// wide as the token row (rollingTokenTextWidth) and one line high (ascender − descender, rounded up), the
// text aligned in it by the alignment, with a ClockFaceRollingTokenTextHostView laid over that space.
// While the face is rendered into a still image (SnapshotModeKey) it is a plain text instead. An empty
// text gives a view of zero width.
//
// setFields() evaluates the view again: the host is reconfigured and rolls the tokens that changed when
// the token structure is unchanged. Main thread only.
class ClockFaceRollingTokenText : public kit::OverlayView, public kit::AccessibleElement
{
public:
    using Fields = ClockFaceRollingTokenTextRepresentable;

    explicit ClockFaceRollingTokenText(const Fields &fields);

    const Fields &fields() const { return m_fields; }
    void setFields(const Fields &fields);
    // Screen readers read it as one element labelled with its text.
    QString accessibilityLabel() const override { return m_fields.text; }
    bool isSnapshot() const { return m_isSnapshot; }
    // The host view; null in snapshot mode.
    ClockFaceRollingTokenTextHostView *hostView() const { return m_host; }

protected:
    void environmentDidChange() override;

private:
    void evaluate();

    Fields m_fields;
    bool m_isSnapshot = false;
    bool m_built = false;
    ClockFaceRollingTokenTextHostView *m_host = nullptr;
};
