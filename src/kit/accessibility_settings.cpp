#include "kit/accessibility_settings.h"

#include "kit/platform/gio/gio_reduce_motion_source.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kit {

namespace {

struct Listener
{
    quint64 id = 0;
    std::function<void(bool)> callback;
};

struct State
{
    std::unique_ptr<ReduceMotionSource> source;
    bool lastAnswer = false;
    std::vector<Listener> listeners;
    quint64 nextId = 1;
};

void sourceChanged();

State &state()
{
    static State *shared = [] {
        auto *made = new State; // lives for the process
        // The one place the platform source is picked; GioReduceMotionSource::create gives none when
        // the desktop has no such setting.
        made->source = GioReduceMotionSource::create();
        if (made->source) {
            made->lastAnswer = made->source->reduceMotion();
            made->source->setChangeHandler(sourceChanged);
        }
        return made;
    }();
    return *shared;
}

bool currentAnswer()
{
    const State &s = state();
    return s.source && s.source->reduceMotion();
}

void sourceChanged()
{
    State &s = state();
    const bool answer = currentAnswer();
    if (answer == s.lastAnswer)
        return;
    s.lastAnswer = answer;
    // A listener may unsubscribe others (or itself) while being told.
    const std::vector<Listener> listeners = s.listeners;
    for (const Listener &listener : listeners) {
        const bool stillThere = std::any_of(s.listeners.begin(), s.listeners.end(),
            [&](const Listener &entry) { return entry.id == listener.id; });
        if (stillThere)
            listener.callback(answer);
    }
}

} // namespace

ReduceMotionSource::~ReduceMotionSource() = default;

bool AccessibilitySettings::reduceMotion()
{
    return currentAnswer();
}

Subscription AccessibilitySettings::subscribeToReduceMotionChanges(std::function<void(bool)> callback)
{
    State &s = state();
    const quint64 id = s.nextId++;
    s.listeners.push_back({ id, std::move(callback) });
    return Subscription([id] {
        std::erase_if(state().listeners, [id](const Listener &entry) { return entry.id == id; });
    });
}

std::unique_ptr<ReduceMotionSource> AccessibilitySettings::setSource(std::unique_ptr<ReduceMotionSource> source)
{
    State &s = state();
    if (s.source)
        s.source->setChangeHandler({});
    std::unique_ptr<ReduceMotionSource> previous = std::exchange(s.source, std::move(source));
    if (s.source)
        s.source->setChangeHandler(sourceChanged);
    sourceChanged();
    return previous;
}

FakeReduceMotionSource::FakeReduceMotionSource(bool reduceMotion)
    : m_reduceMotion(reduceMotion)
{
}

void FakeReduceMotionSource::setReduceMotion(bool reduceMotion)
{
    if (reduceMotion == m_reduceMotion)
        return;
    m_reduceMotion = reduceMotion;
    if (m_handler)
        m_handler();
}

} // namespace kit
