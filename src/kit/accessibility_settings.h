#pragma once

#include "kit/subscription.h"

#include <functional>
#include <memory>

namespace kit {

// Where the desktop's "reduce motion" preference is read. A source answers at once (no blocking) and
// calls its change handler on the main thread after the preference changed.
class ReduceMotionSource
{
public:
    virtual ~ReduceMotionSource();
    virtual bool reduceMotion() const = 0;
    // Replaces the handler; an empty one removes it.
    virtual void setChangeHandler(std::function<void()> handler) = 0;
};

// Where the desktop's "increase contrast" preference is read; the same contract as ReduceMotionSource.
class IncreaseContrastSource
{
public:
    virtual ~IncreaseContrastSource();
    virtual bool increaseContrast() const = 0;
    virtual void setChangeHandler(std::function<void()> handler) = 0;
};

// The desktop's accessibility preferences that drawing code follows: whether to reduce motion, the
// platform's "Reduce Motion", and whether to increase contrast. Each is read from its source once when the
// source is installed and again when the source reports a change; the calls answer that kept value, so faces
// may ask at every update or flip and still follow a change at once. Subscribers hear each change.
//
// The source is chosen on first use: in a session that keeps preferences in GSettings (a GNOME-style
// desktop, or one where the user's dconf database exists: GioSettingsSession), the GSettings key
// org.gnome.desktop.interface "enable-animations" (false means reduce), read through GIO once its schema
// is found installed; elsewhere none, and reduceMotion() is false. Increase contrast likewise reads
// org.gnome.desktop.a11y.interface "high-contrast". Tests install fakes with setSource().
//
// Main thread only.
class AccessibilitySettings
{
public:
    static bool reduceMotion();
    // Calls `callback` with the new value after each change of reduceMotion(), until the subscription is
    // destroyed.
    [[nodiscard]] static Subscription subscribeToReduceMotionChanges(std::function<void(bool)> callback);

    // Installs `source` (null: none, which answers false) and returns the one it replaces. Subscribers
    // are told when the answer changes with it.
    static std::unique_ptr<ReduceMotionSource> setSource(std::unique_ptr<ReduceMotionSource> source);

    static bool increaseContrast();
    [[nodiscard]] static Subscription subscribeToIncreaseContrastChanges(std::function<void(bool)> callback);
    static std::unique_ptr<IncreaseContrastSource> setIncreaseContrastSource(
        std::unique_ptr<IncreaseContrastSource> source);

    AccessibilitySettings() = delete;
};

// A source for tests: answers what it is told and reports each change.
class FakeReduceMotionSource final : public ReduceMotionSource
{
public:
    explicit FakeReduceMotionSource(bool reduceMotion = false);

    bool reduceMotion() const override { return m_reduceMotion; }
    void setChangeHandler(std::function<void()> handler) override { m_handler = std::move(handler); }
    // Sets the answer and calls the handler when it changed.
    void setReduceMotion(bool reduceMotion);

private:
    bool m_reduceMotion;
    std::function<void()> m_handler;
};

// A source for tests: answers what it is told and reports each change.
class FakeIncreaseContrastSource final : public IncreaseContrastSource
{
public:
    explicit FakeIncreaseContrastSource(bool increaseContrast = false);

    bool increaseContrast() const override { return m_increaseContrast; }
    void setChangeHandler(std::function<void()> handler) override { m_handler = std::move(handler); }
    // Sets the answer and calls the handler when it changed.
    void setIncreaseContrast(bool increaseContrast);

private:
    bool m_increaseContrast;
    std::function<void()> m_handler;
};

} // namespace kit
