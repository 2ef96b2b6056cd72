#include "kit/accessibility_settings.h"

#include "kit/platform/gio/gio_increase_contrast_source.h"
#include "kit/platform/gio/gio_reduce_motion_source.h"
#include "kit/platform/gio/gio_settings_session.h"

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

// One preference: its source, its last answer and who listens. `read` asks the source, which happens only
// when a source is installed and when it reports a change: drawing code asks at every frame, and asking
// GSettings costs a lookup each time.
template <typename Source, bool (Source::*read)() const> struct Preference
{
    std::unique_ptr<Source> source;
    bool lastAnswer = false;
    std::vector<Listener> listeners;
    quint64 nextId = 1;

    explicit Preference(std::unique_ptr<Source> initial)
    {
        install(std::move(initial));
        lastAnswer = readSource();
    }

    bool answer() const { return lastAnswer; }
    bool readSource() const { return source && (source.get()->*read)(); }

    std::unique_ptr<Source> install(std::unique_ptr<Source> next)
    {
        if (source)
            source->setChangeHandler({});
        std::unique_ptr<Source> previous = std::exchange(source, std::move(next));
        if (source)
            source->setChangeHandler([this] { changed(); });
        return previous;
    }

    void changed()
    {
        const bool now = readSource();
        if (now == lastAnswer)
            return;
        lastAnswer = now;
        // A listener may unsubscribe others (or itself) while being told.
        const std::vector<Listener> told = listeners;
        for (const Listener &listener : told) {
            const bool stillThere = std::any_of(listeners.begin(), listeners.end(),
                [&](const Listener &entry) { return entry.id == listener.id; });
            if (stillThere)
                listener.callback(now);
        }
    }

    Subscription subscribe(std::function<void(bool)> callback)
    {
        const quint64 id = nextId++;
        listeners.push_back({ id, std::move(callback) });
        return Subscription(
            [this, id] { std::erase_if(listeners, [id](const Listener &entry) { return entry.id == id; }); });
    }
};

using ReduceMotion = Preference<ReduceMotionSource, &ReduceMotionSource::reduceMotion>;
using IncreaseContrast = Preference<IncreaseContrastSource, &IncreaseContrastSource::increaseContrast>;

// The one place the platform sources are picked: GSettings only in a session that keeps preferences
// there, and each GIO source's create() gives none when the desktop has no such setting. Both live for
// the process.
ReduceMotion &reduceMotionPreference()
{
    static auto *shared
        = new ReduceMotion(GioSettingsSession::isInUse() ? GioReduceMotionSource::create() : nullptr);
    return *shared;
}

IncreaseContrast &increaseContrastPreference()
{
    static auto *shared
        = new IncreaseContrast(GioSettingsSession::isInUse() ? GioIncreaseContrastSource::create() : nullptr);
    return *shared;
}

} // namespace

ReduceMotionSource::~ReduceMotionSource() = default;
IncreaseContrastSource::~IncreaseContrastSource() = default;

bool AccessibilitySettings::reduceMotion()
{
    return reduceMotionPreference().answer();
}

Subscription AccessibilitySettings::subscribeToReduceMotionChanges(std::function<void(bool)> callback)
{
    return reduceMotionPreference().subscribe(std::move(callback));
}

std::unique_ptr<ReduceMotionSource> AccessibilitySettings::setSource(
    std::unique_ptr<ReduceMotionSource> source)
{
    ReduceMotion &preference = reduceMotionPreference();
    std::unique_ptr<ReduceMotionSource> previous = preference.install(std::move(source));
    preference.changed();
    return previous;
}

bool AccessibilitySettings::increaseContrast()
{
    return increaseContrastPreference().answer();
}

Subscription AccessibilitySettings::subscribeToIncreaseContrastChanges(std::function<void(bool)> callback)
{
    return increaseContrastPreference().subscribe(std::move(callback));
}

std::unique_ptr<IncreaseContrastSource> AccessibilitySettings::setIncreaseContrastSource(
    std::unique_ptr<IncreaseContrastSource> source)
{
    IncreaseContrast &preference = increaseContrastPreference();
    std::unique_ptr<IncreaseContrastSource> previous = preference.install(std::move(source));
    preference.changed();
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

FakeIncreaseContrastSource::FakeIncreaseContrastSource(bool increaseContrast)
    : m_increaseContrast(increaseContrast)
{
}

void FakeIncreaseContrastSource::setIncreaseContrast(bool increaseContrast)
{
    if (increaseContrast == m_increaseContrast)
        return;
    m_increaseContrast = increaseContrast;
    if (m_handler)
        m_handler();
}

} // namespace kit
