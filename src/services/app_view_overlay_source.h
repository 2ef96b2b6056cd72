#pragma once

#include "services/onboarding_step_id.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

class QMessageBox;

// The full-window panels the main window shows over its columns, and the texts of its "Reset All"
// confirmation, given by the subsystems that own them once they exist. Until then a missing factory
// shows nothing (its state still changes, so the panel appears as soon as a factory is there at the next
// open). Each factory makes a new widget (owned by the caller) that fills the window. Main thread only.
class AppViewOverlaySource
{
public:
    struct OnboardingActions
    {
        // Installs the current face as the screen saver; `done` is called once the setup has ended.
        std::function<void(std::function<void()> done)> onSetScreenSaver;
        std::function<void(OnboardingExitReason reason)> onExit;
    };

    struct Factories
    {
        std::function<std::unique_ptr<QWidget>(OnboardingActions actions)> makeOnboarding;
        // The release notes of `version`, or of every version; `onDismiss` from its "Continue" button.
        std::function<std::unique_ptr<QWidget>(
            const QString &version, bool showAllVersions, std::function<void()> onDismiss)>
            makeWhatsNew;
        std::function<std::unique_ptr<QWidget>(std::function<void()> onDismiss)> makeAbout;
        // The "Reset All" confirmation over `parent` (its buttons doing their work); none: not offered.
        std::function<QMessageBox *(QWidget *parent)> makeResetAllConfirmation;
    };

    static AppViewOverlaySource &shared()
    {
        static AppViewOverlaySource source;
        return source;
    }

    void setFactories(Factories factories) { m_factories = std::move(factories); }
    const Factories &factories() const { return m_factories; }

private:
    Factories m_factories;
};
