#pragma once

// The application object's activation state, which the shell sets and the windows read: the policy says
// whether the application's ordinary windows are listed in taskbars and window switchers (regular) or not
// (accessory). Main thread only.
class AppActivation
{
public:
    enum class Policy {
        regular,
        accessory,
    };

    AppActivation() = delete;

    // Regular at start. The application's ordinary windows take it when they are made.
    static Policy policy();
    static void setPolicy(Policy policy);
    // Brings the application's visible ordinary windows to the front and gives one the focus.
    static void activate();
};
