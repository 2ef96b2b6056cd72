#pragma once

#include "kit/text/attributed_string.h"
#include "kit/views/text_view.h"
#include "kit/views/view.h"

#include <cstddef>
#include <functional>
#include <memory>

// How the views of the faces drawn by a view evaluate their content again: a view calls run() from its
// layout pass with the evaluation, which reads the face's state and the settings store. The evaluation
// runs under observation tracking, one watch at a time: the first evaluation, and the first after a
// watched setting changed, are tracked; the ones in between run plainly (a watch fires once, so arming
// a new one on every tick would pile them up). A change of a watched setting calls `invalidate` (which
// marks the view for layout) on a later main-queue turn, when the new value is stored, and only while
// this object lives. Main thread only; owned by the view.
class FaceViewEvaluation
{
public:
    explicit FaceViewEvaluation(std::function<void()> invalidate);
    ~FaceViewEvaluation();
    FaceViewEvaluation(const FaceViewEvaluation &) = delete;
    FaceViewEvaluation &operator=(const FaceViewEvaluation &) = delete;

    void run(const std::function<void()> &evaluate);
    // How many evaluations ran.
    int count() const { return m_count; }

private:
    std::function<void()> m_invalidate;
    bool m_watching = false;
    int m_count = 0;
    // Tells a pending invalidation whether the owner still exists.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// What the evaluations of the face views share: a view's fields or text are set only when they differ
// (a set restarts what the view shows), and the parts of a row are found by place.
namespace FaceViewParts {

template <typename View> void setFieldsIfChanged(View *view, const typename View::Fields &fields)
{
    if (view && !(view->fields() == fields))
        view->setFields(fields);
}

inline void setStringIfChanged(kit::TextView *view, const kit::AttributedString &string)
{
    if (view && !(view->string() == string))
        view->setString(string);
}

// The subview of `view` at `index`; none when there is no such subview.
inline kit::View *subviewAt(const kit::View *view, size_t index)
{
    return view && index < view->subviews().size() ? view->subviews()[index].get() : nullptr;
}

} // namespace FaceViewParts
