// The Colors section of the settings sidebar: the tab strip, the picker of the selected tab and the
// bindings behind it, the "Override Per-Face Colors" confirmation and the colour commit that writes the
// continuous edits once per commit window.
#include "mainwindow/app_view.h"

#include "kit/clock.h"
#include "kit/localization.h"
#include "kit/timer.h"
#include "mainwindow/color_commit_state.h"
#include "mainwindow/face_selection.h"
#include "pickers/background_palette_swatches.h"
#include "pickers/color_section_tab.h"
#include "pickers/content_color_palette_swatches.h"
#include "settings/background_preset.h"
#include "settings/content_color_mode.h"
#include "settings/user_settings.h"
#include "settings/user_settings_stored_values.h"
#include "ui/tovira_pill_picker.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QPushButton>

namespace {

// The id that decides whether the flap tab is offered, and the key under which the flap bindings
// below read and write their values. It is built on the first call, and callers get a reference to
// that one string.
const QString &splitFlapFaceId()
{
    static const QString id = QStringLiteral("flip-type");
    return id;
}

// A host whose one child is replaced as the section changes; it takes no room of its own.
QWidget *makeHost(const QString &name)
{
    auto *host = new QWidget;
    host->setObjectName(name);
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return host;
}

// Puts `child` in `host` in place of `old`. The old one goes on a later turn: the swap can come from
// inside one of its own handlers.
void replaceChild(QWidget *host, QWidget *old, QWidget *child)
{
    // Null on the first build, when the host is still empty. The old widget stays a child of the
    // host until its deferred deletion, so it is hidden and taken out of the layout first;
    // otherwise it would still show beside its replacement.
    if (old) {
        old->hide();
        host->layout()->removeWidget(old);
        old->deleteLater();
    }
    host->layout()->addWidget(child);
}

} // namespace

// ---- Section
// ------------------------------------------------------------------------------------------------

QList<QWidget *> AppView::colorsSection()
{
    // The two hosts stay for good and only their children are swapped, so the widgets returned to
    // the sidebar remain valid through every rebuild. They must exist before
    // configureColorsSection() runs, because replaceChild() uses their layouts.
    m_colorTabHost = makeHost(QStringLiteral("colorTabHost"));
    m_colorPickerHost = makeHost(QStringLiteral("colorPickerHost"));
    const QPointer<AppView> view(this);
    setColorCommit({
        [view] { return view && view->m_colorCommitState->hasPending(); },
        [view] {
            if (!view)
                return;
            ColorCommitState &state = *view->m_colorCommitState;
            // Stopped before the write, so the write never comes twice.
            if (state.timer) {
                state.timer->invalidate();
                state.timer.reset();
            }
            // Writes the pending values at once instead of waiting for the timer, which is how
            // flushPendingColorEdits() can ask for the write through the installed callbacks.
            state.flush(*view->m_settings);
        },
    });
    // Run once by hand because an added step only takes part from the next pass on; without this
    // call the hosts would be empty until then.
    configureColorsSection();
    addEvaluationStep([this] { configureColorsSection(); });
    return { m_colorTabHost, m_colorPickerHost };
}

void AppView::configureColorsSection()
{
    // Widgets are replaced only when what they show has changed, since a pass can come from any
    // state change and a rebuild would drop the picker's own state. Going from another face to
    // "flip-type" turns two tabs into three and replaces the strip; going between two other faces
    // keeps it.
    const QList<ColorSectionTab> tabs = availableColorSectionTabs();
    if (tabs != m_shownColorTabs || !m_colorTabStrip)
        rebuildColorTabStrip(tabs);
    else
        m_colorTabStrip->update();
    // Read through the binding, not from the stored text, so an unavailable tab has already become
    // background. Leaving "flip-type" with the flap picker open therefore brings up the background
    // picker in this same pass, though the stored tab is still the flap one.
    const ColorSectionTab tab = colorSectionTabBinding().get();
    if (m_shownColorTab != tab || !m_colorPicker)
        rebuildColorPicker(tab);
}

void AppView::rebuildColorTabStrip(const QList<ColorSectionTab> &tabs)
{
    auto *strip = new ToviraPillPicker<ColorSectionTab>(colorSectionTabBinding(), tabs,
        ToviraPillPickerStyle::prominent, [](const ColorSectionTab &tab) { return title(tab); });
    strip->setObjectName(QStringLiteral("colorTabStrip"));
    // The pills can be reached with the Tab key, but a click on one does not move the keyboard
    // focus to it.
    for (QWidget *pill : strip->pills())
        pill->setFocusPolicy(Qt::TabFocus);
    // The member still names the old strip here, and replaceChild() needs it to retire that one;
    // assign the new strip only afterwards.
    replaceChild(m_colorTabHost, m_colorTabStrip, strip);
    m_colorTabStrip = strip;
    m_shownColorTabs = tabs;
}

void AppView::rebuildColorPicker(ColorSectionTab tab)
{
    // Created afresh for the tab, so it opens with its own initial state.
    QWidget *picker = nullptr;
    // There is no default case, so a new tab needs its own one here: the pointer would otherwise
    // still be null when the object name is set below.
    switch (tab) {
    case ColorSectionTab::background:
        picker = new BackgroundPaletteSwatches(backgroundPresetBinding(), customSolidColorBinding(),
            gradientStartColorBinding(), gradientEndColorBinding(), gradientAngleBinding(), false,
            *m_settings);
        break;
    case ColorSectionTab::contentColor:
        picker
            = new ContentColorPaletteSwatches(contentColorModeBinding(), customContentColorBinding(), false);
        break;
    case ColorSectionTab::flapColor:
        // The flap tab reuses the content colour widget; only the bindings differ, so a change to
        // that widget shows in both tabs.
        picker = new ContentColorPaletteSwatches(flapColorModeBinding(), customFlapColorBinding(), false);
        break;
    }
    picker->setObjectName(QStringLiteral("colorPicker"));
    replaceChild(m_colorPickerHost, m_colorPicker, picker);
    m_colorPicker = picker;
    // Remembered so that the next pass can tell whether the tab has changed. It holds the tab
    // actually shown, which may differ from the stored one.
    m_shownColorTab = tab;
}

// ---- Tabs
// ---------------------------------------------------------------------------------------------------

QList<ColorSectionTab> AppView::availableColorSectionTabs() const
{
    // Follows the displayed face, so the list can change without any action in this section;
    // configureColorsSection() picks that up on the next pass.
    if (m_selection->displayedSelectedFaceId() == splitFlapFaceId())
        return { ColorSectionTab::background, ColorSectionTab::contentColor, ColorSectionTab::flapColor };
    return { ColorSectionTab::background, ColorSectionTab::contentColor };
}

ToviraBinding<ColorSectionTab> AppView::colorSectionTabBinding()
{
    const QPointer<AppView> view(this);
    return {
        [view] {
            if (!view)
                return ColorSectionTab::background;
            // Reading never rewrites the text: a stored flap tab returns with the split-flap face.
            const std::optional<ColorSectionTab> stored
                = fromRawValue<ColorSectionTab>(view->appColorSectionTabRaw());
            // Two cases end in background: text that matches no tab, and a tab the displayed face
            // does not offer.
            if (!stored || !view->availableColorSectionTabs().contains(*stored))
                return ColorSectionTab::background;
            return *stored;
        },
        [view](const ColorSectionTab &tab) {
            if (view)
                view->setAppColorSectionTabRaw(rawValue(tab));
        },
    };
}

// ---- Target
// -------------------------------------------------------------------------------------------------

std::optional<QString> AppView::colorTargetDisplayId() const
{
    // No value means the global colours. The target is resolved again on each call, so a binding
    // made once keeps following the apply target while its picker stays open.
    const DisplayApplyTarget target = m_selection->resolvedApplyTarget();
    if (target.isGlobal())
        return std::nullopt;
    return target.displayId();
}

// ---- Bindings
// -----------------------------------------------------------------------------------------------

ToviraBinding<BackgroundPreset> AppView::backgroundPresetBinding()
{
    const QPointer<AppView> view(this);
    return {
        [view] {
            if (!view)
                return BackgroundPreset::gradientSunset;
            return view->m_settings->colorSummaryForTarget(std::nullopt, view->colorTargetDisplayId(), false)
                .backgroundPreset;
        },
        [view](const BackgroundPreset &preset) {
            if (!view)
                return;
            UserSettings *settings = view->m_settings;
            // Taken before the confirmation, whose dialog runs an event loop in which the target
            // may change. The write goes to the display that was the target when the preset was
            // picked.
            const std::optional<QString> displayId = view->colorTargetDisplayId();
            view->confirmColorOverrideThenApply(
                settings->hasFaceBackgroundOverrides(), [settings, displayId, preset] {
                    // Cleared inside the action, so a cancelled confirmation leaves the per-face
                    // backgrounds as they were.
                    settings->clearBackgroundOverrides();
                    if (displayId) {
                        // The call for one display takes the whole map of display settings and
                        // gives back the map to store, so both steps are needed for the preset to
                        // be kept.
                        settings->setDisplaySettingsById(
                            settings->setBackgroundPresetForDisplay(settings->displaySettingsById(),
                                *displayId, kit::Clock::current().now(), preset));
                    } else {
                        settings->setBackgroundPreset(preset);
                    }
                });
            // After a cancel the picker shows the stored preset again.
            if (view && view->m_colorPicker)
                view->m_colorPicker->update();
        },
    };
}

// The common path of the continuous edits: solid colour, both gradient ends, gradient angle and
// content colour. `overridesExist` names the settings check that fits the edit, and `store` puts
// the value in its pending field. A later edit of the same field overwrites the earlier one, so a
// drag that reports ten colours before the commit leaves one value to write.
void AppView::recordColorEdit(
    bool (UserSettings::*overridesExist)() const, const std::function<void(ColorCommitState &)> &store)
{
    ColorCommitState &state = *m_colorCommitState;
    // Every value already pending now goes where the latest edit goes.
    state.targetDisplayId = colorTargetDisplayId();
    if (needsColorOverrideConfirmation(
            [overridesExist](const UserSettings &settings) { return (settings.*overridesExist)(); })) {
        // This edit is dropped whatever the answer; after "Override" the next ones pass, and their write
        // removes the per-face values.
        confirmColorOverride(true);
        return;
    }
    // Stored before the commit is scheduled, so the commit has a value to write.
    store(state);
    scheduleColorCommit();
}

namespace {

using Summary = UserSettingsFaceVisualResolver::ResolvedFaceVisuals;

// A continuous colour binding: the pending edit first, else the target's stored value; writes go to
// the colour commit. No colour is no edit: the pickers never clear a custom colour.
ToviraBinding<std::optional<QColor>> pendingColorBinding(const QPointer<AppView> &view,
    std::optional<QColor> ColorCommitState::*pending, std::optional<QColor> Summary::*stored,
    const std::function<void(AppView &, const QColor &)> &record)
{
    // The two member pointers choose the field: one in the commit state, one in the resolved
    // summary. This lets the four colour bindings below share a single getter and setter.
    return {
        [view, pending, stored]() -> std::optional<QColor> {
            if (!view)
                return std::nullopt;
            // The pending value comes first so that the picker follows a drag at once; the stored
            // colour stays behind until the commit writes it.
            if (const std::optional<QColor> &value = view->colorCommit().*pending)
                return value;
            // The same rule as colorTargetDisplayId(), worked out here from the view's accessors.
            // Keep the two in step, or the picker would read from one target while edits go to
            // another.
            const DisplayApplyTarget target = view->selection().resolvedApplyTarget();
            const std::optional<QString> displayId
                = target.isGlobal() ? std::nullopt : std::optional<QString>(target.displayId());
            return view->settings().colorSummaryForTarget(std::nullopt, displayId, false).*stored;
        },
        [view, record](const std::optional<QColor> &color) {
            if (view && color)
                record(*view, *color);
        },
    };
}

} // namespace

ToviraBinding<std::optional<QColor>> AppView::customSolidColorBinding()
{
    return pendingColorBinding(this, &ColorCommitState::pendingSolidColor, &Summary::customSolidColor,
        [](AppView &view, const QColor &color) {
            view.recordColorEdit(&UserSettings::hasFaceBackgroundOverrides,
                [color](ColorCommitState &state) { state.pendingSolidColor = color; });
        });
}

ToviraBinding<std::optional<QColor>> AppView::gradientStartColorBinding()
{
    return pendingColorBinding(this, &ColorCommitState::pendingGradientStart,
        &Summary::customGradientStartColor, [](AppView &view, const QColor &color) {
            view.recordColorEdit(&UserSettings::hasFaceBackgroundOverrides,
                [color](ColorCommitState &state) { state.pendingGradientStart = color; });
        });
}

ToviraBinding<std::optional<QColor>> AppView::gradientEndColorBinding()
{
    return pendingColorBinding(this, &ColorCommitState::pendingGradientEnd, &Summary::customGradientEndColor,
        [](AppView &view, const QColor &color) {
            view.recordColorEdit(&UserSettings::hasFaceBackgroundOverrides,
                [color](ColorCommitState &state) { state.pendingGradientEnd = color; });
        });
}

ToviraBinding<std::optional<QColor>> AppView::customContentColorBinding()
{
    // Content colour edits ask about per-face content colours only; per-face backgrounds do not
    // trigger the confirmation here.
    return pendingColorBinding(this, &ColorCommitState::pendingContentColor, &Summary::customContentColor,
        [](AppView &view, const QColor &color) {
            view.recordColorEdit(&UserSettings::hasFaceContentColorOverrides,
                [color](ColorCommitState &state) { state.pendingContentColor = color; });
        });
}

ToviraBinding<double> AppView::gradientAngleBinding()
{
    const QPointer<AppView> view(this);
    return {
        [view] {
            if (!view)
                return 0.0;
            // The test is for presence, not for a non-zero value: a pending angle of 0 is returned
            // as 0 and does not fall back to a stored 90.
            if (const std::optional<double> pending = view->m_colorCommitState->pendingGradientAngle)
                return *pending;
            return view->m_settings->colorSummaryForTarget(std::nullopt, view->colorTargetDisplayId(), false)
                .customGradientAngle;
        },
        [view](const double &degrees) {
            if (view) {
                view->recordColorEdit(&UserSettings::hasFaceBackgroundOverrides,
                    [degrees](ColorCommitState &state) { state.pendingGradientAngle = degrees; });
            }
        },
    };
}

ToviraBinding<ContentColorMode> AppView::contentColorModeBinding()
{
    const QPointer<AppView> view(this);
    return {
        [view] {
            if (!view)
                return ContentColorMode::automatic;
            return view->m_settings->colorSummaryForTarget(std::nullopt, view->colorTargetDisplayId(), false)
                .contentColorMode;
        },
        [view](const ContentColorMode &mode) {
            if (!view)
                return;
            UserSettings *settings = view->m_settings;
            const std::optional<QString> displayId = view->colorTargetDisplayId();
            // Applied at once instead of through the colour commit, because picking a mode is a
            // single choice and not a stream of values.
            view->confirmColorOverrideThenApply(
                settings->hasFaceContentColorOverrides(), [settings, displayId, mode] {
                    settings->clearContentColorOverrides();
                    if (displayId) {
                        settings->setDisplaySettingsById(settings->setContentColorModeForDisplay(
                            settings->displaySettingsById(), *displayId, kit::Clock::current().now(), mode));
                    } else {
                        settings->setContentColorMode(mode);
                    }
                });
            // The view is tested again because it may have been destroyed while the dialog was
            // open. The update brings the stored mode back into the picker after a cancel.
            if (view && view->m_colorPicker)
                view->m_colorPicker->update();
        },
    };
}

ToviraBinding<ContentColorMode> AppView::flapColorModeBinding()
{
    const QPointer<AppView> view(this);
    return {
        [view] {
            if (!view)
                return ContentColorMode::automatic;
            return view->m_settings->departureFlapColorMode(view->colorTargetDisplayId());
        },
        [view](const ContentColorMode &mode) {
            if (!view)
                return;
            UserSettings *settings = view->m_settings;
            const std::optional<QString> displayId = view->colorTargetDisplayId();
            // Only this face's value for the target changes: flap values of other displays stay.
            view->confirmColorOverrideThenApply(
                settings->hasFaceColorOverrides() && mode != ContentColorMode::automatic,
                [settings, displayId, mode] {
                    settings->setDepartureFlapColorMode(mode, splitFlapFaceId(), displayId);
                });
            if (view && view->m_colorPicker)
                view->m_colorPicker->update();
        },
    };
}

ToviraBinding<std::optional<QColor>> AppView::customFlapColorBinding()
{
    const QPointer<AppView> view(this);
    return {
        [view]() -> std::optional<QColor> {
            if (!view)
                return std::nullopt;
            // Read from the split-flap face's own configuration, not from the colour summary the
            // other custom colours use. No configuration for the target means no custom colour.
            const std::optional<FaceColorConfig> config
                = view->m_settings->faceColorConfig(splitFlapFaceId(), view->colorTargetDisplayId());
            if (!config)
                return std::nullopt;
            // The custom flap colour wins when both texts are present; departureFlapColorHex is
            // used only when there is no custom one.
            if (config->departureCustomFlapColorHex)
                return colorFromStoredHex(config->departureCustomFlapColorHex);
            return colorFromStoredHex(config->departureFlapColorHex);
        },
        [view](const std::optional<QColor> &color) {
            if (!view)
                return;
            UserSettings *settings = view->m_settings;
            const std::optional<QString> displayId = view->colorTargetDisplayId();
            // Unlike the pending colours, this edit is written straight away, and an empty colour
            // is passed on to the settings too. An empty one skips the question, since the
            // condition is then false.
            view->confirmColorOverrideThenApply(
                settings->hasFaceColorOverrides() && color.has_value(), [settings, displayId, color] {
                    settings->setDepartureCustomFlapColor(color, splitFlapFaceId(), displayId);
                });
            if (view && view->m_colorPicker)
                view->m_colorPicker->update();
        },
    };
}

// ---- Confirmation
// -------------------------------------------------------------------------------------------

bool AppView::needsColorOverrideConfirmation(
    const std::function<bool(const UserSettings &)> &overridesExist) const
{
    // These conditions mirror the early exit of confirmColorOverrideThenApply(). If they drifted
    // apart, recordColorEdit() could drop an edit as needing an answer while no question was
    // shown.
    return overridesExist(*m_settings) && !suppressColorOverrideWarning()
        && !confirmedColorOverrideForSession();
}

void AppView::confirmColorOverride(bool overridesExist)
{
    // Asks without anything to run: an "Override" only records the consent, and the caller's later
    // edits then pass.
    confirmColorOverrideThenApply(overridesExist, {});
}

void AppView::confirmColorOverrideThenApply(bool overridesExist, const std::function<void()> &action)
{
    // With nothing to override, or with consent already given, the action runs before this
    // returns.
    if (!overridesExist || suppressColorOverrideWarning() || confirmedColorOverrideForSession()) {
        if (action)
            action();
        return;
    }
    if (m_colorOverrideAlert) // already asking (a second edit arrived from inside the dialog's loop)
        return;
    // Parented to the window: a dialog transient for it, modal to it alone.
    auto *alert = new QMessageBox(QMessageBox::Warning, kit::tr("Override Per-Face Colors"),
        kit::tr("Override Per-Face Colors"), QMessageBox::NoButton, window());
    alert->setObjectName(QStringLiteral("colorOverrideAlert"));
    alert->setInformativeText(
        kit::tr("Some watch faces have custom color settings. Changing the color here will "
                "override all per-face color customizations."));
    alert->setCheckBox(new QCheckBox(kit::tr("Don't ask again")));
    QPushButton *overrideButton = alert->addButton(kit::tr("Override"), QMessageBox::AcceptRole);
    QPushButton *cancelButton = alert->addButton(kit::tr("Cancel"), QMessageBox::RejectRole);
    alert->setDefaultButton(overrideButton);
    alert->setEscapeButton(cancelButton);
    alert->setWindowModality(Qt::WindowModal);
    // Set before the dialog's loop starts, so that a second edit arriving during it finds the
    // question already open and its action is dropped.
    m_colorOverrideAlert = alert;

    const QPointer<AppView> view(this);
    // The dialog is a child of the window, so closing down the window can delete it during exec().
    // The view is tracked separately, because either may be gone when the loop ends.
    const QPointer<QMessageBox> guard(alert);
    alert->exec(); // the setter returns after the answer
    if (!guard)
        return; // the window went away while asking: nothing is written
    // Both answers are read before the dialog is deleted, since its buttons and check box go with
    // it.
    const bool overridden = alert->clickedButton() == overrideButton;
    const bool suppress = alert->checkBox()->isChecked();
    delete alert;
    if (!view || !overridden)
        return; // "Cancel" (or Escape, or closing) writes nothing, not even the check box
    // This one is a stored setting, so it silences the question for good; the session flag below
    // is set by every "Override", ticked or not.
    if (suppress)
        setSuppressColorOverrideWarning(true);
    // Set before the action runs, so an edit that the action sets off does not ask again.
    setConfirmedColorOverrideForSession(true);
    if (action)
        action();
}

// ---- Commit
// -------------------------------------------------------------------------------------------------

void AppView::scheduleColorCommit()
{
    // The commit state holds the timer, the same one the flush callback in colorsSection() stops.
    // The settings are handed over because the state writes the pending values to them.
    m_colorCommitState->scheduleCommit(*m_settings);
}
