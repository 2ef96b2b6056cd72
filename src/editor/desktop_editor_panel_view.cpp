/*
 * Shows the controls of the active editor tab for the edited display and ties them to the settings
 * through read and write bindings. shown() condenses the state into one value; track() compares it
 * with m_shown after each observed change, and rebuild() replaces the content widget when they
 * differ, while a change in the reset offer alone only toggles a button. An edit runs from a
 * control through its binding into UserSettings and returns to the view by that observation. The
 * bindings and reset actions hold references to the state and the settings, so both must outlive
 * the content.
 */
#include "editor/desktop_editor_panel_view.h"

#include "complications/complication_editing_state.h"
#include "editor/background_color_panel.h"
#include "editor/complication_picker_drawer.h"
#include "editor/desktop_editor_hint_panel.h"
#include "editor/flap_color_panel.h"
#include "editor/settings_panel.h"
#include "editor/watch_color_panel.h"
#include "faces/core/clock_face.h"
#include "kit/clock.h"
#include "kit/localization.h"
#include "kit/main_queue.h"
#include "kit/observable.h"
#include "providers/now_playing_provider.h"
#include "settings/user_settings.h"
#include "settings/user_settings_stored_values.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGraphicsOpacityEffect>

#include <algorithm>
#include <cmath>

namespace {

const QString kFlipTypeFaceId = QStringLiteral("flip-type");

QDateTime now()
{
    return kit::Clock::current().now();
}

// Stores records made by a per-display edit of the edited display.
template <typename Edit> void storeForDisplay(UserSettings &settings, const QString &displayId, Edit edit)
{
    // The edit returns a complete set of records, which replaces the stored one. It starts from
    // the records as they are at this moment, so a copy taken earlier must not be passed in
    // instead.
    settings.setDisplaySettingsById(edit(settings.displaySettingsById(), displayId, now()));
}

// One stored field is enough to make a config count, the mode included: a display that stores only
// a mode keeps flapColor() from looking at the face-wide config.
bool hasFlapValue(const FaceColorConfig &config)
{
    return config.departureFlapColorModeRawValue || config.departureCustomFlapColorHex
        || config.departureFlapColorHex;
}

} // namespace

DesktopEditorPanelView::DesktopEditorPanelView(
    DesktopEditorRootViews::BottomPanelInputs inputs, NowPlayingProvider *nowPlaying, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_nowPlaying(nowPlaying)
    , m_tabFade([this] { placeContent(); }, 1)
{
    setAttribute(Qt::WA_TranslucentBackground);
    if (m_inputs.complicationEditing) {
        // The queued call captures `this` and can run after the view is gone. The weak pointer
        // expires with m_alive, and it is tested before shown() reads a member.
        const std::weak_ptr<int> alive = m_alive;
        // Told before the new value is stored: look once it is.
        m_slotSubscription
            = m_inputs.complicationEditing->selectedSlotId().subscribe([this, alive](const auto &) {
                  kit::MainQueue::async([this, alive] {
                      if (alive.lock() && shown() != m_shown)
                          rebuild();
                  });
              });
    }
    // rebuild() comes first because it fills m_shown; track() then finds nothing changed and its
    // first run only starts the observation.
    rebuild();
    track();
}

DesktopEditorPanelView::~DesktopEditorPanelView() = default;

// ---- Bindings ----------------------------------------------------------------------------------------

QString DesktopEditorPanelView::editedFaceId(const DesktopEditorState &state)
{
    // Without an edited face the id is empty, which never equals kFlipTypeFaceId, so no flap reset
    // is offered then.
    const std::shared_ptr<const ClockFace> face = state.editingFace();
    return face ? face->id() : QString();
}

// Both halves look up the active display when they are called, not when the binding is made, so a
// binding does not hold on to the display it was created for.
ToviraBinding<BackgroundPreset> DesktopEditorPanelView::backgroundSelection(
    DesktopEditorState &state, UserSettings &settings)
{
    return {
        [&state, &settings] {
            return settings.faceBackgroundVisuals(state.activeDisplayId()).backgroundPreset;
        },
        [&state, &settings](const BackgroundPreset &preset) {
            // Cleared before the store: storeForDisplay() reads the records afterwards and so
            // builds on what the clearing left.
            settings.clearBackgroundOverrides();
            storeForDisplay(settings, state.activeDisplayId(),
                [&](const auto &records, const QString &id, const QDateTime &date) {
                    return settings.setBackgroundPresetForDisplay(records, id, date, preset);
                });
        },
    };
}

// One binding serves all three colours, with `which` captured by value. An empty optional is
// passed on to the setter like a colour, as the way to unset it.
DesktopEditorPanelView::ColorBinding DesktopEditorPanelView::backgroundColor(
    DesktopEditorState &state, UserSettings &settings, BackgroundColor which)
{
    return {
        [&state, &settings, which]() -> std::optional<QColor> {
            const auto visuals = settings.faceBackgroundVisuals(state.activeDisplayId());
            switch (which) {
            case BackgroundColor::solid:
                return visuals.customSolidColor;
            case BackgroundColor::gradientStart:
                return visuals.customGradientStartColor;
            case BackgroundColor::gradientEnd:
                return visuals.customGradientEndColor;
            }
            // Needed for a value outside the enumeration, since the switch has no default.
            return std::nullopt;
        },
        [&state, &settings, which](const std::optional<QColor> &color) {
            settings.clearBackgroundOverrides();
            storeForDisplay(settings, state.activeDisplayId(),
                [&](const auto &records, const QString &id, const QDateTime &date) {
                    switch (which) {
                    case BackgroundColor::solid:
                        return settings.setCustomSolidColorForDisplay(records, id, date, color);
                    case BackgroundColor::gradientStart:
                        return settings.setGradientStartColorForDisplay(records, id, date, color);
                    case BackgroundColor::gradientEnd:
                        // Leaves the switch for the return below, so that every path of the lambda
                        // yields records.
                        break;
                    }
                    return settings.setGradientEndColorForDisplay(records, id, date, color);
                });
        },
    };
}

ToviraBinding<double> DesktopEditorPanelView::backgroundGradientAngle(
    DesktopEditorState &state, UserSettings &settings)
{
    return {
        [&state, &settings] {
            return settings.faceBackgroundVisuals(state.activeDisplayId()).customGradientAngle;
        },
        [&state, &settings](const double &angle) {
            settings.clearBackgroundOverrides();
            storeForDisplay(settings, state.activeDisplayId(),
                [&](const auto &records, const QString &id, const QDateTime &date) {
                    return settings.setGradientAngleForDisplay(records, id, date, angle);
                });
        },
    };
}

// Mode and custom colour are written by separate calls here, unlike the flap colours, whose two
// values go through writeFlapConfig() together.
ToviraBinding<ContentColorMode> DesktopEditorPanelView::clockColorMode(
    DesktopEditorState &state, UserSettings &settings)
{
    return {
        [&state, &settings] { return settings.contentColorModeForDisplay(state.activeDisplayId()); },
        [&state, &settings](const ContentColorMode &mode) {
            settings.clearContentColorOverrides();
            storeForDisplay(settings, state.activeDisplayId(),
                [&](const auto &records, const QString &id, const QDateTime &date) {
                    return settings.setContentColorModeForDisplay(records, id, date, mode);
                });
        },
    };
}

DesktopEditorPanelView::ColorBinding DesktopEditorPanelView::clockCustomColor(
    DesktopEditorState &state, UserSettings &settings)
{
    return {
        [&state, &settings] { return settings.customContentColorForDisplay(state.activeDisplayId()); },
        [&state, &settings](const std::optional<QColor> &color) {
            settings.clearContentColorOverrides();
            storeForDisplay(settings, state.activeDisplayId(),
                [&](const auto &records, const QString &id, const QDateTime &date) {
                    return settings.setCustomContentColorForDisplay(records, id, date, color);
                });
        },
    };
}

std::optional<QColor> DesktopEditorPanelView::flapColor(
    const UserSettings &settings, const QString &displayId)
{
    FaceColorConfig config = settings.faceColorConfigForDisplayFace(kFlipTypeFaceId, displayId);
    // The two configs are not merged field by field. A display with any flap value of its own is
    // read alone; a display that stores just a mode therefore does not pick up the face-wide
    // colour.
    if (!hasFlapValue(config))
        config = settings.faceColorConfigForFace(kFlipTypeFaceId);
    // A stored custom hex decides the result by itself; departureFlapColorHex is read only when
    // there is none.
    if (config.departureCustomFlapColorHex)
        return colorFromStoredHex(config.departureCustomFlapColorHex);
    return colorFromStoredHex(config.departureFlapColorHex);
}

void DesktopEditorPanelView::writeFlapConfig(UserSettings &settings, const QString &displayId,
    ContentColorMode mode, const std::optional<QColor> &color)
{
    // The base is the display's config without flapColor()'s fallback, so a colour found only in
    // the face-wide config is not carried into the display's.
    const FaceColorConfig base = settings.faceColorConfigForDisplayFace(kFlipTypeFaceId, displayId);
    settings.setDisplayFaceColorConfig(withColors(mode, color, base), kFlipTypeFaceId, displayId);
}

ToviraBinding<ContentColorMode> DesktopEditorPanelView::flapColorMode(
    DesktopEditorState &state, UserSettings &settings)
{
    return {
        [&state, &settings] { return settings.departureFlapColorMode(state.activeDisplayId()); },
        [&state, &settings](const ContentColorMode &mode) {
            // Choosing a mode passes no colour along; a colour arrives through flapCustomColor(),
            // which sets the mode with it.
            writeFlapConfig(settings, state.activeDisplayId(), mode, std::nullopt);
        },
    };
}

DesktopEditorPanelView::ColorBinding DesktopEditorPanelView::flapCustomColor(
    DesktopEditorState &state, UserSettings &settings)
{
    return {
        [&state, &settings] { return flapColor(settings, state.activeDisplayId()); },
        [&state, &settings](const std::optional<QColor> &color) {
            // A colour brings the custom mode with it and clearing it brings back automatic, so
            // one write keeps the two in step.
            if (color)
                writeFlapConfig(settings, state.activeDisplayId(), ContentColorMode::custom, color);
            else
                writeFlapConfig(settings, state.activeDisplayId(), ContentColorMode::automatic, std::nullopt);
        },
    };
}

// Reading depends on the edited face as well as the display, but writing takes only the display:
// the stored choice is not tied to one face.
ToviraBinding<bool> DesktopEditorPanelView::showsSeconds(DesktopEditorState &state, UserSettings &settings)
{
    return {
        [&state, &settings] {
            return settings.showsSecondsForFace(editedFaceId(state), state.activeDisplayId());
        },
        [&state, &settings](const bool &shows) {
            storeForDisplay(settings, state.activeDisplayId(),
                [&](const auto &records, const QString &id, const QDateTime &date) {
                    return settings.setShowsSecondsForDisplay(records, id, date, shows);
                });
        },
    };
}

ToviraBinding<ComplicationConfig> DesktopEditorPanelView::complicationConfig(
    DesktopEditorState &state, UserSettings &settings)
{
    return {
        [&state, &settings] {
            return settings.complicationConfig(editedFaceId(state), state.activeDisplayId());
        },
        [&state, &settings](const ComplicationConfig &config) {
            settings.persistComplicationConfig(config, editedFaceId(state), state.activeDisplayId());
        },
    };
}

// ---- Resets ------------------------------------------------------------------------------------------

bool DesktopEditorPanelView::offersBackgroundReset(
    const DesktopEditorState &state, const UserSettings &settings)
{
    // The angle alone is no reason: it shows only with a custom gradient, whose colours count.
    const auto visuals = settings.faceBackgroundVisuals(state.activeDisplayId());
    // gradientSunset has to be the preset that resetBackground() restores; with two different ones
    // the offer would stay after a reset.
    return visuals.backgroundPreset != BackgroundPreset::gradientSunset || visuals.customSolidColor
        || visuals.customGradientStartColor || visuals.customGradientEndColor;
}

bool DesktopEditorPanelView::offersClockColorReset(
    const DesktopEditorState &state, const UserSettings &settings)
{
    const QString displayId = state.activeDisplayId();
    // A custom colour kept under automatic mode counts too, since resetClockColor() clears both.
    return settings.contentColorModeForDisplay(displayId) != ContentColorMode::automatic
        || settings.customContentColorForDisplay(displayId).has_value();
}

bool DesktopEditorPanelView::offersFlapColorReset(
    const DesktopEditorState &state, const UserSettings &settings)
{
    const QString displayId = state.activeDisplayId();
    // Flap values are stored under a fixed face id, whichever face is edited. Without the first
    // test, a flap colour set earlier would offer its reset while another face is being edited.
    return editedFaceId(state) == kFlipTypeFaceId
        && (settings.departureFlapColorMode(displayId) != ContentColorMode::automatic
            || flapColor(settings, displayId).has_value());
}

bool DesktopEditorPanelView::offersSecondsReset(const DesktopEditorState &state, const UserSettings &settings)
{
    // Shown seconds are what resetSeconds() restores, so hidden seconds are the one reason to
    // offer it.
    return !settings.showsSecondsForFace(editedFaceId(state), state.activeDisplayId());
}

// Takes no display, unlike the setters of the bindings: it writes the values that carry no display
// id, then clears the overrides.
void DesktopEditorPanelView::resetBackground(UserSettings &settings)
{
    settings.setBackgroundPreset(BackgroundPreset::gradientSunset);
    settings.setCustomSolidColor(std::nullopt);
    settings.setCustomGradientStartColor(std::nullopt);
    settings.setCustomGradientEndColor(std::nullopt);
    // The angle goes back too, although it never causes the offer; otherwise the next custom
    // gradient would start at the old angle.
    settings.setCustomGradientAngle(0);
    settings.clearBackgroundOverrides();
}

void DesktopEditorPanelView::resetClockColor(UserSettings &settings)
{
    settings.setContentColorMode(ContentColorMode::automatic);
    settings.setCustomContentColor(std::nullopt);
    settings.clearContentColorOverrides();
}

void DesktopEditorPanelView::resetFlapColor(const DesktopEditorState &state, UserSettings &settings)
{
    // This reset is for the active display alone. It writes automatic as an explicit mode and does
    // not remove the display's config.
    writeFlapConfig(settings, state.activeDisplayId(), ContentColorMode::automatic, std::nullopt);
}

void DesktopEditorPanelView::resetSeconds(UserSettings &settings)
{
    settings.setShowsSeconds(true);
    settings.scheduleShowsSecondsOverrideClear();
    settings.clearShowsSecondsOverrides();
}

// ---- Content -----------------------------------------------------------------------------------------

std::optional<ComplicationSlot> DesktopEditorPanelView::slotFor(const Shown &shown) const
{
    if (!shown.slotId || !m_inputs.state)
        return std::nullopt;
    const std::shared_ptr<const ClockFace> face = m_inputs.state->editingFace();
    if (!face)
        return std::nullopt;
    // The id is matched against the face edited now, so one left from another face gives no slot
    // unless this face uses it too. The slots are laid out on slotCanvas, not on this view's size.
    for (const ComplicationSlot &slot : face->complicationSlots(slotCanvas)) {
        if (slot.id == *shown.slotId)
            return slot;
    }
    return std::nullopt;
}

std::optional<ComplicationSlot> DesktopEditorPanelView::selectedSlot() const
{
    // Answers for the content on display. Between a new selection and the queued rebuild, m_shown
    // still holds the earlier slot.
    return m_shown.content == Content::complicationPicker ? slotFor(m_shown) : std::nullopt;
}

DesktopEditorPanelView::Shown DesktopEditorPanelView::shown() const
{
    // This value decides when the content is rebuilt, so whatever must bring new content has to be
    // a field of it. track() also calls this under observation, which makes the reads below the
    // ones that are followed.
    Shown result;
    if (!m_inputs.state || !m_inputs.settings)
        return result;
    const DesktopEditorState &state = *m_inputs.state;
    result.tab = state.activeTab();
    result.displayId = state.activeDisplayId();
    result.faceToken = state.editingFaceToken();
    result.faceId = editedFaceId(state);
    // With no active tab the background panel is shown, but result.tab stays empty, so the first
    // real tab still counts as a change.
    switch (result.tab.value_or(EditorTab::background)) {
    case EditorTab::background:
        result.content = Content::background;
        break;
    case EditorTab::watchColor:
        result.content = Content::watchColor;
        break;
    case EditorTab::flapColor:
        result.content = Content::flapColor;
        break;
    case EditorTab::settings:
        result.content = Content::settings;
        break;
    case EditorTab::moveResize:
        result.content = Content::none;
        break;
    case EditorTab::complication:
        if (m_inputs.complicationEditing)
            result.slotId = m_inputs.complicationEditing->selectedSlotId().get();
        // slotFor() reads result.slotId, so the id has to be set by now. A face without that slot
        // gets the hint.
        result.content = slotFor(result) ? Content::complicationPicker : Content::hint;
        // The hint is the same for every id that finds no slot. Dropping the id makes those cases
        // compare equal, so moving from one such id to none does not rebuild the hint.
        if (result.content == Content::hint)
            result.slotId.reset();
        break;
    }
    return result;
}

// Takes the value as a parameter because track() asks about one that is not yet in m_shown. The
// settings themselves are read as they are now.
bool DesktopEditorPanelView::offersReset(const Shown &shown) const
{
    if (!m_inputs.state || !m_inputs.settings)
        return false;
    const DesktopEditorState &state = *m_inputs.state;
    const UserSettings &settings = *m_inputs.settings;
    switch (shown.content) {
    case Content::background:
        return offersBackgroundReset(state, settings);
    case Content::watchColor:
        return offersClockColorReset(state, settings);
    case Content::flapColor:
        return offersFlapColorReset(state, settings);
    case Content::settings:
        return offersSecondsReset(state, settings);
    case Content::none:
    case Content::complicationPicker:
    case Content::hint:
        break;
    }
    return false;
}

void DesktopEditorPanelView::applyResetOffer()
{
    QAbstractButton *reset = nullptr;
    if (auto *background = qobject_cast<BackgroundColorPanel *>(m_content))
        reset = background->resetButton();
    else if (auto *colors = qobject_cast<ContentColorPanel *>(m_content))
        reset = colors->resetButton();
    else if (auto *settingsPanel = qobject_cast<SettingsPanel *>(m_content))
        reset = settingsPanel->resetButton();
    // Stays null for the picker, the hint and for no content, as qobject_cast of null gives null.
    if (reset)
        reset->setVisible(m_offersReset);
}

std::unique_ptr<QWidget> DesktopEditorPanelView::makeContent()
{
    // Dereferenced without a test: rebuild() calls this only with both present, and after it has
    // stored m_shown, which picks the panel here.
    DesktopEditorState &state = *m_inputs.state;
    UserSettings &settings = *m_inputs.settings;
    const std::function<void()> onDismiss = m_inputs.onDismissPanel;
    // Every panel gets its reset; applyResetOffer() shows it only while it is offered.
    const auto reset = [](std::function<void()> action) { return action; };
    switch (m_shown.content) {
    case Content::none:
        return nullptr;
    case Content::background:
        return std::make_unique<BackgroundColorPanel>(settings, backgroundSelection(state, settings),
            backgroundColor(state, settings, BackgroundColor::solid),
            backgroundColor(state, settings, BackgroundColor::gradientStart),
            backgroundColor(state, settings, BackgroundColor::gradientEnd),
            backgroundGradientAngle(state, settings), onDismiss, false,
            reset([&settings] { resetBackground(settings); }), backgroundVisibleContentHeight);
    case Content::watchColor:
        return std::make_unique<WatchColorPanel>(clockColorMode(state, settings),
            clockCustomColor(state, settings), onDismiss, false,
            reset([&settings] { resetClockColor(settings); }));
    // The reset captures the state as well, because the display to reset is looked up when the
    // button is clicked.
    case Content::flapColor:
        return std::make_unique<FlapColorPanel>(flapColorMode(state, settings),
            flapCustomColor(state, settings), onDismiss, false,
            reset([&state, &settings] { resetFlapColor(state, settings); }));
    case Content::settings:
        return std::make_unique<SettingsPanel>(settings, showsSeconds(state, settings), onDismiss, false,
            reset([&settings] { resetSeconds(settings); }));
    case Content::complicationPicker: {
        // m_shown keeps only the slot's id, so the slot itself is looked up again; if it is gone,
        // the view stays without content.
        const std::optional<ComplicationSlot> slot = slotFor(m_shown);
        if (!slot)
            return nullptr;
        return std::make_unique<ComplicationPickerDrawer>(*slot, complicationConfig(state, settings),
            onDismiss, false, drawerVisibleContentHeight,
            m_nowPlaying ? *m_nowPlaying : NowPlayingProvider::shared());
    }
    case Content::hint:
        return std::make_unique<DesktopEditorHintPanel>(QStringLiteral("dial.medium.fill"),
            kit::tr("Complications"), kit::tr("Click a complication slot on the clock to edit it."));
    }
    return nullptr;
}

void DesktopEditorPanelView::rebuild()
{
    // Kept for the tab comparison below, since m_shown is overwritten before the new content is
    // made.
    const Shown previous = m_shown;
    m_shown = shown();
    m_offersReset = offersReset(m_shown);
    // Destroyed at once, not with deleteLater(), so this must not run inside one of the content's
    // own signals. After construction, track() and the slot subscription both get here through the
    // main queue.
    delete m_content;
    m_content = nullptr;
    if (m_inputs.state && m_inputs.settings) {
        if (std::unique_ptr<QWidget> content = makeContent()) {
            m_content = content.release();
            // setParent() leaves the widget hidden, hence the show() below. The reset button is
            // settled in between, so it does not flash up when it is not offered.
            m_content->setParent(this);
            applyResetOffer();
            m_content->show();
        }
    }
    // A new tab enters; a reset's offer or another slot on the same tab changes in place.
    if (previous.tab != m_shown.tab && isVisible()) {
        m_tabFade.setValue(0);
        m_tabFade.animateTo(1, tabChangeDuration);
    } else {
        // Also the path of a view that is not visible yet: its first content appears in place,
        // without a fade.
        m_tabFade.setValue(1);
    }
    // The new widget has no geometry of its own yet, so it is placed here whether or not the fade
    // reports a step.
    placeContent();
    updateGeometry();
}

// The first closure runs at once, and what it reads is observed. The second queues another
// track(), which compares anew and starts the next observation; without that call the view would
// stop following changes.
void DesktopEditorPanelView::track()
{
    const std::weak_ptr<int> alive = m_alive;
    const auto [now, offers] = kit::withObservationTracking(
        [this] {
            const Shown next = shown();
            // The offer is worked out inside the closure so that the settings behind it are
            // observed too. A first custom colour changes no field of Shown, yet it has to bring
            // up the reset button.
            return std::make_pair(next, offersReset(next));
        },
        [this, alive] {
            // Seen once the change is stored; a click that caused it has returned by then.
            kit::MainQueue::async([this, alive] {
                if (alive.lock())
                    track();
            });
        });
    if (now != m_shown) {
        rebuild();
    } else if (offers != m_offersReset) {
        // Only the button changes, so the panel the user is working in survives its own edits.
        m_offersReset = offers;
        applyResetOffer();
    }
}

void DesktopEditorPanelView::placeContent()
{
    if (!m_content)
        return;
    const qreal progress = m_tabFade.value();
    const int width = std::min(this->width(), int(maximumWidth));
    // Centres content that has reached its maximum width: a view 101 wider than that puts it at x
    // = 50. In a narrower view x is 0.
    const int x = (this->width() - width) / 2;
    // Up from the bottom edge while it fades in.
    const int offset = int(std::lround((1 - progress) * height()));
    // At progress 0.25 in a view 200 high the offset is 150. The content keeps its full height and
    // its lower part is clipped by the view, so its layout is not squeezed during the fade.
    m_content->setGeometry(x, offset, width, height());
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(m_content->graphicsEffect());
    if (progress < 1) {
        // Made on the first step below 1 and reused for the rest of the fade.
        if (!effect) {
            effect = new QGraphicsOpacityEffect(m_content);
            m_content->setGraphicsEffect(effect);
        }
        effect->setOpacity(progress);
    } else if (effect) {
        // Qt deletes the effect here. Content at rest is then painted directly, without the detour
        // through an offscreen image that an effect needs.
        m_content->setGraphicsEffect(nullptr);
    }
}

bool DesktopEditorPanelView::event(QEvent *event)
{
    // The content asks for another size (a row that appears): so does the view, to its window.
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QWidget::event(event);
}

void DesktopEditorPanelView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The content is in no layout, so it has to be placed again by hand whenever the view's size
    // changes.
    placeContent();
}

QSize DesktopEditorPanelView::sizeHint() const
{
    // Without content, as on the move and resize tab, the view asks for no room at all.
    if (!m_content)
        return QSize(0, 0);
    // Taken side by side: a hint of 300 × 80 with a minimum of 320 × 60 gives 320 × 80.
    const QSize hint = m_content->sizeHint().expandedTo(m_content->minimumSizeHint());
    // Capped before the height is asked for, since text wrapped to a smaller width can need more
    // lines than at the content's own hint.
    const int width = std::min(hint.width(), int(maximumWidth));
    // Content that wraps is as tall as it needs at the width it gets.
    const int height = m_content->hasHeightForWidth() ? m_content->heightForWidth(width) : hint.height();
    return QSize(width, height);
}

QSize DesktopEditorPanelView::minimumSizeHint() const
{
    // The controller sizes the window from sizeHint(); a minimum would make the window's layout hold the
    // window at the content's old size while the controller places it anew.
    return QSize(0, 0);
}
