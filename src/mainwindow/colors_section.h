#pragma once

#include "kit/observable.h"
#include "mainwindow/color_commit_state.h"
#include "pickers/global_color_info_banner.h"
#include "ui/tovira_binding.h"

#include <QColor>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

enum class BackgroundPreset;
enum class ColorSectionTab;
enum class ContentColorMode;
class FaceSelection;
class QWidget;
class ToviraPillPickerBase;
class UserSettings;

namespace UserSettingsFaceVisualResolver {
struct ResolvedFaceVisuals;
}

// The Colors section of the settings sidebar: the tab strip, the picker of the selected tab and the
// bindings behind it, the "Override Per-Face Colors" confirmation and the colour commit.
//
// It edits the colours of the resolved apply target, resolved afresh at every read and write. Discrete
// choices are written at once; continuous custom colours wait in the colour commit and are written once
// per commit window. A change that would hide colours some faces carry asks first, unless the user said
// not to ask again or already confirmed while this section lives. Main thread only.
//
// A QObject only so that its bindings and the confirmation's loop can tell it went away.
class ColorsSection : public QObject
{
public:
    struct Inputs
    {
        UserSettings *settings = nullptr;
        // The apply target and the face the gallery shows as selected.
        const FaceSelection *selection = nullptr;
        // The stored tab's text ("background" when absent), and its write.
        std::function<QString()> storedTab;
        std::function<void(const QString &)> storeTab;
        // The stored "Don't ask again" of the confirmation (false when absent), and its write.
        std::function<bool()> suppressWarning;
        std::function<void(bool)> storeSuppressWarning;
        // The window the confirmation is modal to.
        std::function<QWidget *()> window;
    };

    explicit ColorsSection(Inputs inputs);
    ~ColorsSection() override;
    ColorsSection(const ColorsSection &) = delete;
    ColorsSection &operator=(const ColorsSection &) = delete;

    // The section's body, made once: the tab strip's host and the picker's host, filled by configure().
    QList<QWidget *> makeBody();
    // Rebuilds the tab strip when the offered tabs changed and the picker when the tab did. Run inside the
    // window's evaluation pass, so that what they read asks for the next one.
    void configure();

    // `background`, `contentColor`, and `flapColor` while the split-flap face is the face shown as selected.
    QList<ColorSectionTab> availableColorSectionTabs() const;
    // The stored tab; unknown text, or a tab not offered now, reads as `background` (the text is kept).
    ToviraBinding<ColorSectionTab> colorSectionTabBinding();
    ToviraBinding<BackgroundPreset> backgroundPresetBinding();
    // The continuous ones read a pending edit first, whatever target it was made for.
    ToviraBinding<std::optional<QColor>> customSolidColorBinding();
    ToviraBinding<std::optional<QColor>> gradientStartColorBinding();
    ToviraBinding<std::optional<QColor>> gradientEndColorBinding();
    ToviraBinding<double> gradientAngleBinding();
    ToviraBinding<ContentColorMode> contentColorModeBinding();
    ToviraBinding<std::optional<QColor>> customContentColorBinding();
    // The split-flap face's flap colours for the target.
    ToviraBinding<ContentColorMode> flapColorModeBinding();
    ToviraBinding<std::optional<QColor>> customFlapColorBinding();

    // The notice in the Colors header for the stored tab: a face background override on the background
    // tab, a face clock-colour override on the clock-colour tab, else none.
    std::optional<GlobalColorInfoBanner::OverrideKind> colorsHeaderOverrideKind() const;

    // Whether the user answered "Override" while this section lives.
    bool confirmedColorOverrideForSession() const { return m_confirmedColorOverrideForSession.get(); }
    void setConfirmedColorOverrideForSession(bool confirmed)
    {
        m_confirmedColorOverrideForSession.set(confirmed);
    }
    // Whether a change must ask: `overridesExist` holds, and neither the suppression nor the confirmation
    // is set.
    bool needsColorOverrideConfirmation(
        const std::function<bool(const UserSettings &)> &overridesExist) const;
    // Asks when needed (a window-modal alert; returns after the answer) and records an "Override".
    void confirmColorOverride(bool overridesExist);
    // As confirmColorOverride, then runs `action` unless the user cancelled.
    void confirmColorOverrideThenApply(bool overridesExist, const std::function<void()> &action);

    // Schedules the one write of the pending edits unless one is scheduled.
    void scheduleColorCommit();
    ColorCommitState &colorCommit() const { return *m_colorCommitState; }
    // Writes the pending edits now, its scheduled write stopped first.
    void flushPendingEdits();

    // The tab strip and the picker of the selected tab; the override alert while it runs.
    ToviraPillPickerBase *colorTabStrip() const { return m_colorTabStrip; }
    QWidget *colorPicker() const { return m_colorPicker; }
    QMessageBox *colorOverrideAlert() const { return m_colorOverrideAlert; }

private:
    void rebuildColorTabStrip(const QList<ColorSectionTab> &tabs);
    void rebuildColorPicker(ColorSectionTab tab);
    std::optional<QString> colorTargetDisplayId() const;
    void recordColorEdit(
        bool (UserSettings::*overridesExist)() const, const std::function<void(ColorCommitState &)> &store);
    // A continuous colour binding: the pending edit first, else the target's stored value.
    ToviraBinding<std::optional<QColor>> pendingColorBinding(std::optional<QColor> ColorCommitState::*pending,
        std::optional<QColor> UserSettingsFaceVisualResolver::ResolvedFaceVisuals::*stored,
        bool (UserSettings::*overridesExist)() const);
    // Refreshes the picker after a write that may have been cancelled.
    void refreshPicker();
    template <typename T> struct DiscreteChoice;
    template <typename T> ToviraBinding<T> discreteChoiceBinding(const DiscreteChoice<T> &choice);

    Inputs m_inputs;
    kit::Observable<bool> m_confirmedColorOverrideForSession { false };
    std::unique_ptr<ColorCommitState> m_colorCommitState = std::make_unique<ColorCommitState>();
    QWidget *m_colorTabHost = nullptr;
    QWidget *m_colorPickerHost = nullptr;
    ToviraPillPickerBase *m_colorTabStrip = nullptr;
    QWidget *m_colorPicker = nullptr;
    QList<ColorSectionTab> m_shownColorTabs;
    std::optional<ColorSectionTab> m_shownColorTab;
    QPointer<QMessageBox> m_colorOverrideAlert;
};
