// The Colors section of the settings sidebar: the tab strip, the picker of the selected tab and the
// bindings behind it, the "Override Per-Face Colors" confirmation and the colour commit that writes the
// continuous edits once per commit window.
#include "mainwindow/colors_section.h"

#include "kit/clock.h"
#include "kit/localization.h"
#include "kit/timer.h"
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
#include <QMessageBox>
#include <QPushButton>

namespace {

// Decides whether the flap tab is offered and also addresses the face whose flap colours are read
// and written, so both uses must share this one id.
const QString &splitFlapFaceId()
{
    static const QString id = QStringLiteral("flip-type");
    return id;
}

// A host whose one child is replaced as the section changes; it takes no room of its own.
QWidget *makeHost(const QString &name)
{
    // Has no parent yet; it gets one when the body's widgets are put into a layout.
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
    // Null on the first fill. Hiding the old child and taking it out of the layout at once means
    // the two never share the host, although the deletion comes later.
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

ColorsSection::ColorsSection(Inputs inputs)
    : m_inputs(std::move(inputs))
{
}

ColorsSection::~ColorsSection() = default;

// Makes the two hosts and fills them. The hosts have to exist before configure() runs, since the
// strip and the picker are placed in them; later changes swap only what is inside.
QList<QWidget *> ColorsSection::makeBody()
{
    m_colorTabHost = makeHost(QStringLiteral("colorTabHost"));
    m_colorPickerHost = makeHost(QStringLiteral("colorPickerHost"));
    configure();
    return { m_colorTabHost, m_colorPickerHost };
}

// Brings the strip and the picker in line with the selected face and the stored tab. It rebuilds
// only what no longer fits, so a picker whose tab is unchanged keeps its state.
void ColorsSection::configure()
{
    const QList<ColorSectionTab> tabs = availableColorSectionTabs();
    if (tabs != m_shownColorTabs || !m_colorTabStrip)
        rebuildColorTabStrip(tabs);
    else
        m_colorTabStrip->update();
    // Read through the binding, which allows only tabs on offer. With the flap tab stored and
    // another face selected, the strip has two tabs and the picker is the background one.
    const ColorSectionTab tab = colorSectionTabBinding().get();
    if (m_shownColorTab != tab || !m_colorPicker)
        rebuildColorPicker(tab);
}

void ColorsSection::rebuildColorTabStrip(const QList<ColorSectionTab> &tabs)
{
    auto *strip = new ToviraPillPicker<ColorSectionTab>(colorSectionTabBinding(), tabs,
        ToviraPillPickerStyle::prominent, [](const ColorSectionTab &tab) { return title(tab); });
    strip->setObjectName(QStringLiteral("colorTabStrip"));
    // The pills can be reached with the Tab key but do not take the focus when clicked.
    for (QWidget *pill : strip->pills())
        pill->setFocusPolicy(Qt::TabFocus);
    // Needs the old strip, so it runs before the member is overwritten.
    replaceChild(m_colorTabHost, m_colorTabStrip, strip);
    m_colorTabStrip = strip;
    m_shownColorTabs = tabs;
}

void ColorsSection::rebuildColorPicker(ColorSectionTab tab)
{
    // Created afresh for the tab, so it opens with its own initial state.
    QWidget *picker = nullptr;
    // The background picker gets the preset, the three colours and the angle. The other two tabs
    // use the same kind of swatches and differ only in the mode and colour bindings handed to
    // them.
    switch (tab) {
    case ColorSectionTab::background:
        picker = new BackgroundPaletteSwatches(backgroundPresetBinding(), customSolidColorBinding(),
            gradientStartColorBinding(), gradientEndColorBinding(), gradientAngleBinding(), false,
            *m_inputs.settings);
        break;
    case ColorSectionTab::contentColor:
        picker
            = new ContentColorPaletteSwatches(contentColorModeBinding(), customContentColorBinding(), false);
        break;
    case ColorSectionTab::flapColor:
        picker = new ContentColorPaletteSwatches(flapColorModeBinding(), customFlapColorBinding(), false);
        break;
    }
    picker->setObjectName(QStringLiteral("colorPicker"));
    replaceChild(m_colorPickerHost, m_colorPicker, picker);
    m_colorPicker = picker;
    m_shownColorTab = tab;
}

void ColorsSection::refreshPicker()
{
    if (m_colorPicker)
        m_colorPicker->update();
}

// ---- Tabs
// ---------------------------------------------------------------------------------------------------

QList<ColorSectionTab> ColorsSection::availableColorSectionTabs() const
{
    // The flap tab is there for this one face. The answer changes with the displayed selection,
    // and configure() picks that up when it next runs.
    if (m_inputs.selection->displayedSelectedFaceId() == splitFlapFaceId())
        return { ColorSectionTab::background, ColorSectionTab::contentColor, ColorSectionTab::flapColor };
    return { ColorSectionTab::background, ColorSectionTab::contentColor };
}

ToviraBinding<ColorSectionTab> ColorsSection::colorSectionTabBinding()
{
    // The binding is copied into widgets that can outlive this section, as a replaced picker is
    // deleted on a later turn. The guarded pointer lets the getter fall back and the setter do
    // nothing once the section is gone.
    const QPointer<ColorsSection> section(this);
    return {
        [section] {
            if (!section)
                return ColorSectionTab::background;
            // Reading never rewrites the text: a stored flap tab returns with the split-flap face.
            const std::optional<ColorSectionTab> stored
                = fromRawValue<ColorSectionTab>(section->m_inputs.storedTab());
            // Two cases end here: text that names no tab, and a tab the current face does not
            // offer.
            if (!stored || !section->availableColorSectionTabs().contains(*stored))
                return ColorSectionTab::background;
            return *stored;
        },
        [section](const ColorSectionTab &tab) {
            // Stores the text and rebuilds nothing; the matching picker comes with the next
            // configure().
            if (section)
                section->m_inputs.storeTab(rawValue(tab));
        },
    };
}

// Which kind of per-face values, if any, the header should mention for the stored tab. Text that
// names no tab counts as the background tab, and the flap tab never reports a kind.
std::optional<GlobalColorInfoBanner::OverrideKind> ColorsSection::colorsHeaderOverrideKind() const
{
    const UserSettings &settings = *m_inputs.settings;
    switch (fromRawValue<ColorSectionTab>(m_inputs.storedTab()).value_or(ColorSectionTab::background)) {
    case ColorSectionTab::background:
        if (settings.hasFaceBackgroundOverrides())
            return GlobalColorInfoBanner::OverrideKind::background;
        break;
    case ColorSectionTab::contentColor:
        if (settings.hasFaceContentColorOverrides())
            return GlobalColorInfoBanner::OverrideKind::clockColor;
        break;
    case ColorSectionTab::flapColor:
        break;
    }
    return std::nullopt;
}

// ---- Target
// -------------------------------------------------------------------------------------------------

std::optional<QString> ColorsSection::colorTargetDisplayId() const
{
    // No id stands for the global settings, both in the setters below and in the commit state's
    // target.
    const DisplayApplyTarget target = m_inputs.selection->resolvedApplyTarget();
    if (target.isGlobal())
        return std::nullopt;
    return target.displayId();
}

// ---- Bindings
// -----------------------------------------------------------------------------------------------

using Summary = UserSettingsFaceVisualResolver::ResolvedFaceVisuals;

// A choice written at once: for the target display when there is one, else globally. It hides the
// per-face values of its kind, so it may ask first.
template <typename T> struct ColorsSection::DiscreteChoice
{
    // The field of the resolved summary that the getter returns.
    T Summary::*stored;
    // Returned once the section is gone; it is never written.
    T fallback;
    // This test and clearOverrides must be about the same kind of per-face values, or the question
    // would be asked about one kind and the other removed.
    bool (UserSettings::*overridesExist)() const;
    void (UserSettings::*clearOverrides)();
    // Returns changed records without storing them; the setter below hands them to
    // setDisplaySettingsById().
    UserSettings::DisplaySettingsById (UserSettings::*setForDisplay)(
        const UserSettings::DisplaySettingsById &, const QString &, const QDateTime &, T) const;
    void (UserSettings::*setGlobal)(T);
};

// Builds the binding for a mode or preset from a table of member pointers. The table is copied
// into both lambdas, so the caller's may be a temporary.
template <typename T> ToviraBinding<T> ColorsSection::discreteChoiceBinding(const DiscreteChoice<T> &choice)
{
    const QPointer<ColorsSection> section(this);
    return {
        [section, choice] {
            if (!section)
                return choice.fallback;
            // Resolved anew at each read, so the value follows the apply target without the
            // binding being rebuilt.
            return section->m_inputs.settings->colorSummaryForTarget(
                       std::nullopt, section->colorTargetDisplayId(), false)
                .*choice.stored;
        },
        [section, choice](const T &value) {
            if (!section)
                return;
            UserSettings *settings = section->m_inputs.settings;
            // Fixed before the question is asked: the dialog runs an event loop in which the
            // selection can change, and the choice belongs to the display it was made for.
            const std::optional<QString> displayId = section->colorTargetDisplayId();
            section->confirmColorOverrideThenApply(
                (settings->*choice.overridesExist)(), [settings, displayId, choice, value] {
                    (settings->*choice.clearOverrides)();
                    // The per-face values are cleared before this point, so the records read here
                    // already reflect that and the clear is not undone.
                    if (displayId) {
                        settings->setDisplaySettingsById((settings->*choice.setForDisplay)(
                            settings->displaySettingsById(), *displayId, kit::Clock::current().now(), value));
                    } else {
                        (settings->*choice.setGlobal)(value);
                    }
                });
            // After a cancel the picker shows the stored value again.
            if (section)
                section->refreshPicker();
        },
    };
}

// The preset counts as a background: it asks about, and on writing clears, the faces' background
// values and leaves their clock colours alone.
ToviraBinding<BackgroundPreset> ColorsSection::backgroundPresetBinding()
{
    return discreteChoiceBinding(
        DiscreteChoice<BackgroundPreset> { &Summary::backgroundPreset, BackgroundPreset::gradientSunset,
            &UserSettings::hasFaceBackgroundOverrides, &UserSettings::clearBackgroundOverrides,
            &UserSettings::setBackgroundPresetForDisplay, &UserSettings::setBackgroundPreset });
}

// The one way in for continuous edits: sets the target, checks whether a confirmation is due,
// keeps the value and starts the commit timer. `store` puts the value into its own field of the
// state.
void ColorsSection::recordColorEdit(
    bool (UserSettings::*overridesExist)() const, const std::function<void(ColorCommitState &)> &store)
{
    ColorCommitState &state = *m_colorCommitState;
    // Every value already pending now goes where the latest edit goes.
    state.targetDisplayId = colorTargetDisplayId();
    // Checked before anything is stored, so an edit that still needs an answer does not reach the
    // timer.
    if (needsColorOverrideConfirmation(
            [overridesExist](const UserSettings &settings) { return (settings.*overridesExist)(); })) {
        // This edit is dropped whatever the answer; after "Override" the next ones pass, and their write
        // removes the per-face values.
        confirmColorOverride(true);
        return;
    }
    // Overwrites the earlier value: red and then blue within one window writes only blue.
    store(state);
    // Starts nothing if a write is already waiting; that write takes the value just stored.
    scheduleColorCommit();
}

// No colour is no edit: the pickers never clear a custom colour.
ToviraBinding<std::optional<QColor>> ColorsSection::pendingColorBinding(
    std::optional<QColor> ColorCommitState::*pending, std::optional<QColor> Summary::*stored,
    bool (UserSettings::*overridesExist)() const)
{
    const QPointer<ColorsSection> section(this);
    return {
        [section, pending, stored]() -> std::optional<QColor> {
            if (!section)
                return std::nullopt;
            // The pending value comes first. The stored one lags behind by up to a commit window,
            // and a control reading it would jump back during a drag.
            if (const std::optional<QColor> &value = section->colorCommit().*pending)
                return value;
            return section->m_inputs.settings->colorSummaryForTarget(
                       std::nullopt, section->colorTargetDisplayId(), false)
                .*stored;
        },
        [section, pending, overridesExist](const std::optional<QColor> &color) {
            if (section && color) {
                section->recordColorEdit(
                    overridesExist, [pending, color](ColorCommitState &state) { state.*pending = color; });
            }
        },
    };
}

// The solid colour and both gradient colours ask about the faces' background values, the same ones
// that flush() drops when it writes them.
ToviraBinding<std::optional<QColor>> ColorsSection::customSolidColorBinding()
{
    return pendingColorBinding(&ColorCommitState::pendingSolidColor, &Summary::customSolidColor,
        &UserSettings::hasFaceBackgroundOverrides);
}

ToviraBinding<std::optional<QColor>> ColorsSection::gradientStartColorBinding()
{
    return pendingColorBinding(&ColorCommitState::pendingGradientStart, &Summary::customGradientStartColor,
        &UserSettings::hasFaceBackgroundOverrides);
}

ToviraBinding<std::optional<QColor>> ColorsSection::gradientEndColorBinding()
{
    return pendingColorBinding(&ColorCommitState::pendingGradientEnd, &Summary::customGradientEndColor,
        &UserSettings::hasFaceBackgroundOverrides);
}

// Asks about the faces' clock colours instead, which is what the write of a content colour drops.
ToviraBinding<std::optional<QColor>> ColorsSection::customContentColorBinding()
{
    return pendingColorBinding(&ColorCommitState::pendingContentColor, &Summary::customContentColor,
        &UserSettings::hasFaceContentColorOverrides);
}

// Does by hand what pendingColorBinding() does for colours, since an angle is a plain number and
// has no "no value" case to ignore.
ToviraBinding<double> ColorsSection::gradientAngleBinding()
{
    const QPointer<ColorsSection> section(this);
    return {
        [section] {
            if (!section)
                return 0.0;
            // Tests for presence, so a pending angle of 0 is returned and not mistaken for none.
            if (const std::optional<double> pending = section->m_colorCommitState->pendingGradientAngle)
                return *pending;
            return section->m_inputs.settings
                ->colorSummaryForTarget(std::nullopt, section->colorTargetDisplayId(), false)
                .customGradientAngle;
        },
        [section](const double &degrees) {
            if (section) {
                section->recordColorEdit(&UserSettings::hasFaceBackgroundOverrides,
                    [degrees](ColorCommitState &state) { state.pendingGradientAngle = degrees; });
            }
        },
    };
}

ToviraBinding<ContentColorMode> ColorsSection::contentColorModeBinding()
{
    return discreteChoiceBinding(
        DiscreteChoice<ContentColorMode> { &Summary::contentColorMode, ContentColorMode::automatic,
            &UserSettings::hasFaceContentColorOverrides, &UserSettings::clearContentColorOverrides,
            &UserSettings::setContentColorModeForDisplay, &UserSettings::setContentColorMode });
}

// Differs from the discrete choices above: no per-face values are cleared, as the flap mode is
// itself a value of one face. The question comes up only for a mode other than automatic; going
// back to automatic is written straight away.
ToviraBinding<ContentColorMode> ColorsSection::flapColorModeBinding()
{
    const QPointer<ColorsSection> section(this);
    return {
        [section] {
            if (!section)
                return ContentColorMode::automatic;
            return section->m_inputs.settings->departureFlapColorMode(section->colorTargetDisplayId());
        },
        [section](const ContentColorMode &mode) {
            if (!section)
                return;
            UserSettings *settings = section->m_inputs.settings;
            // Taken before the question, so the answer applies to the display chosen at the time
            // of the edit.
            const std::optional<QString> displayId = section->colorTargetDisplayId();
            // Only this face's value for the target changes: flap values of other displays stay.
            section->confirmColorOverrideThenApply(
                settings->hasFaceColorOverrides() && mode != ContentColorMode::automatic,
                [settings, displayId, mode] {
                    settings->setDepartureFlapColorMode(mode, splitFlapFaceId(), displayId);
                });
            if (section)
                section->refreshPicker();
        },
    };
}

// Written at once and not through the commit timer, so the getter has no pending value to look
// for.
ToviraBinding<std::optional<QColor>> ColorsSection::customFlapColorBinding()
{
    const QPointer<ColorsSection> section(this);
    return {
        [section]() -> std::optional<QColor> {
            if (!section)
                return std::nullopt;
            const std::optional<FaceColorConfig> config = section->m_inputs.settings->faceColorConfig(
                splitFlapFaceId(), section->colorTargetDisplayId());
            if (!config)
                return std::nullopt;
            // The custom colour wins over the other stored flap colour. A face without a
            // configuration for this target has neither and gives no colour.
            if (config->departureCustomFlapColorHex)
                return colorFromStoredHex(config->departureCustomFlapColorHex);
            return colorFromStoredHex(config->departureFlapColorHex);
        },
        [section](const std::optional<QColor> &color) {
            if (!section)
                return;
            UserSettings *settings = section->m_inputs.settings;
            const std::optional<QString> displayId = section->colorTargetDisplayId();
            // No colour is passed on here, unlike in pendingColorBinding(): it skips the question
            // and reaches the setter as an empty value.
            section->confirmColorOverrideThenApply(
                settings->hasFaceColorOverrides() && color.has_value(), [settings, displayId, color] {
                    settings->setDepartureCustomFlapColor(color, splitFlapFaceId(), displayId);
                });
            if (section)
                section->refreshPicker();
        },
    };
}

// ---- Confirmation
// -------------------------------------------------------------------------------------------

bool ColorsSection::needsColorOverrideConfirmation(
    const std::function<bool(const UserSettings &)> &overridesExist) const
{
    // Must stay the opposite of the early exit in confirmColorOverrideThenApply(). If the two
    // differed, recordColorEdit() would drop edits without a question being asked.
    return overridesExist(*m_inputs.settings) && !m_inputs.suppressWarning()
        && !confirmedColorOverrideForSession();
}

// Asks without doing anything afterwards; the caller's next edit finds the answer in the session
// flag.
void ColorsSection::confirmColorOverride(bool overridesExist)
{
    confirmColorOverrideThenApply(overridesExist, {});
}

// Runs `action` at once if there is nothing to ask, else after "Override". It returns only when
// the matter is settled, so callers can refresh right after it. A cancelled action is dropped, not
// kept for later.
void ColorsSection::confirmColorOverrideThenApply(bool overridesExist, const std::function<void()> &action)
{
    if (!overridesExist || m_inputs.suppressWarning() || confirmedColorOverrideForSession()) {
        // confirmColorOverride() passes an empty function, and calling one would throw.
        if (action)
            action();
        return;
    }
    if (m_colorOverrideAlert) // already asking (a second edit arrived from inside the dialog's loop)
        return;
    // Parented to the window: a dialog transient for it, modal to it alone.
    auto *alert = new QMessageBox(QMessageBox::Warning, kit::tr("Override Per-Face Colors"),
        kit::tr("Override Per-Face Colors"), QMessageBox::NoButton, m_inputs.window());
    alert->setObjectName(QStringLiteral("colorOverrideAlert"));
    alert->setInformativeText(
        kit::tr("Some watch faces have custom color settings. Changing the color here will "
                "override all per-face color customizations."));
    // The message box takes ownership of the check box and deletes it along with itself.
    alert->setCheckBox(new QCheckBox(kit::tr("Don't ask again")));
    QPushButton *overrideButton = alert->addButton(kit::tr("Override"), QMessageBox::AcceptRole);
    QPushButton *cancelButton = alert->addButton(kit::tr("Cancel"), QMessageBox::RejectRole);
    // Return overrides and Escape cancels.
    alert->setDefaultButton(overrideButton);
    alert->setEscapeButton(cancelButton);
    alert->setWindowModality(Qt::WindowModal);
    // Set before exec(), as edits arriving from its loop look at it to see that the question is
    // already up.
    m_colorOverrideAlert = alert;

    // exec() runs a nested event loop in which the section or the window, and the dialog with it,
    // can be deleted. Both pointers are looked at again before anything is touched.
    const QPointer<ColorsSection> section(this);
    const QPointer<QMessageBox> guard(alert);
    alert->exec(); // the setter returns after the answer
    if (!guard)
        return; // the window went away while asking: nothing is written
    // Both answers are read before the delete, which takes the button and the check box along.
    const bool overridden = alert->clickedButton() == overrideButton;
    const bool suppress = alert->checkBox()->isChecked();
    delete alert;
    if (!section || !overridden)
        return; // "Cancel" (or Escape, or closing) writes nothing, not even the check box
    if (suppress)
        m_inputs.storeSuppressWarning(true);
    // Set before the action runs, so an edit that the write brings about does not ask again.
    setConfirmedColorOverrideForSession(true);
    if (action)
        action();
}

// ---- Commit
// -------------------------------------------------------------------------------------------------

void ColorsSection::scheduleColorCommit()
{
    m_colorCommitState->scheduleCommit(*m_inputs.settings);
}

// Writes what is waiting without letting the commit window run out. With no value pending, a
// display or global target writes nothing and the state is merely reset.
void ColorsSection::flushPendingEdits()
{
    ColorCommitState &state = *m_colorCommitState;
    // Stopped before the write, so the write never comes twice.
    if (state.timer) {
        state.timer->invalidate();
        state.timer.reset();
    }
    state.flush(*m_inputs.settings);
}
