/*
 * Runs a view's evaluation, tracked when no watch is armed and plainly otherwise, and turns a
 * fired watch into an invalidation.
 */
#include "faces/core/face_view_evaluation.h"

#include "kit/main_queue.h"
#include "kit/observable.h"

FaceViewEvaluation::FaceViewEvaluation(std::function<void()> invalidate)
    : m_invalidate(std::move(invalidate))
{
}

FaceViewEvaluation::~FaceViewEvaluation()
{
    *m_alive = false;
}

void FaceViewEvaluation::run(const std::function<void()> &evaluate)
{
    ++m_count;
    if (m_watching) {
        evaluate();
        return;
    }
    m_watching = true;
    const std::weak_ptr<bool> alive = m_alive;
    kit::withObservationTracking(evaluate, [this, alive] {
        kit::MainQueue::async([this, alive] {
            if (alive.expired())
                return;
            // Cleared before the callback, so a run() that it triggers arms a new watch.
            m_watching = false;
            m_invalidate();
        });
    });
}
