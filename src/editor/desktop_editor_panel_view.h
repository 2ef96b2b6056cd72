#pragma once

#include "complications/complication_slot.h"
#include "editor/desktop_editor_controller.h"
#include "kit/subscription.h"
#include "pickers/content_color_palette_swatches.h"
#include "settings/background_preset.h"
#include "settings/complication_config.h"
#include "ui/tovira_fade.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class NowPlayingProvider;

// The content of the editor's bottom panel: for the tab selected in the edit-mode state, the panel that
// edits that aspect of the face on the edited display (background, clock colour, flap colour, settings;
// on the complication tab the drawer for the selected slot, else a hint card; nothing on Move & Resize;
// the background panel without a tab), at most 760 pt wide.
//
// Here edit mode binds those panels to the store: every binding reads the value in effect on the edited
// display when it is read, and writes into that display's own record (the flap colour and the
// complications into the configuration of the edited display and face). Background and clock colour
// writes first clear the matching per-face overrides. Each write reaches the store at once; the store
// coalesces its file writes.
//
// Each panel is offered its reset only while the reset has something to do: its reset button shows and
// hides as the values change, the panel (its scroll position, open sections, remembered colours) stays.
// The view builds its content again only when what it shows changes (tab, edited display or face,
// selected slot). The pickers follow the values themselves, so a colour change rebuilds nothing. A new tab's
// content fades in and moves up from the bottom edge over 0.2 s (ease-out). The inputs' objects must outlive
// the view. Main thread.
class DesktopEditorPanelView : public QWidget
{
    Q_OBJECT

public:
    enum class Content { none, background, watchColor, flapColor, settings, complicationPicker, hint };

    static constexpr qreal maximumWidth = 760;
    static constexpr qreal backgroundVisibleContentHeight = 236;
    static constexpr qreal drawerVisibleContentHeight = 320;
    static constexpr double tabChangeDuration = 0.2;
    // The canvas in which the selected slot is looked up.
    static constexpr QSizeF slotCanvas { 400, 400 };

    // `nowPlaying`: the drawer's media source; null: the process-wide one.
    explicit DesktopEditorPanelView(DesktopEditorRootViews::BottomPanelInputs inputs,
        NowPlayingProvider *nowPlaying = nullptr, QWidget *parent = nullptr);
    ~DesktopEditorPanelView() override;

    Content content() const { return m_shown.content; }
    // The panel shown now; null for none.
    QWidget *contentView() const { return m_content; }
    // The slot the drawer edits, while it shows.
    std::optional<ComplicationSlot> selectedSlot() const;
    // Whether the tab change's fade is running.
    bool isAnimating() const { return m_tabFade.isAnimating(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // ---- The bindings, as the panels are given them ----
    using ColorBinding = ContentColorPaletteSwatches::ColorBinding;
    static ToviraBinding<BackgroundPreset> backgroundSelection(
        DesktopEditorState &state, UserSettings &settings);
    enum class BackgroundColor { solid, gradientStart, gradientEnd };
    static ColorBinding backgroundColor(
        DesktopEditorState &state, UserSettings &settings, BackgroundColor which);
    static ToviraBinding<double> backgroundGradientAngle(DesktopEditorState &state, UserSettings &settings);
    static ToviraBinding<ContentColorMode> clockColorMode(DesktopEditorState &state, UserSettings &settings);
    static ColorBinding clockCustomColor(DesktopEditorState &state, UserSettings &settings);
    static ToviraBinding<ContentColorMode> flapColorMode(DesktopEditorState &state, UserSettings &settings);
    static ColorBinding flapCustomColor(DesktopEditorState &state, UserSettings &settings);
    static ToviraBinding<bool> showsSeconds(DesktopEditorState &state, UserSettings &settings);
    static ToviraBinding<ComplicationConfig> complicationConfig(
        DesktopEditorState &state, UserSettings &settings);

    // The flap colour of "flip-type" on a display: the display-and-face entry when it holds a flap value,
    // else the face's own; its custom colour, else its older colour. None without either.
    static std::optional<QColor> flapColor(const UserSettings &settings, const QString &displayId);
    // Stores a flap colour choice in the display-and-face entry of "flip-type".
    static void writeFlapConfig(UserSettings &settings, const QString &displayId, ContentColorMode mode,
        const std::optional<QColor> &color);

    // ---- The resets: whether each is offered on the edited display, and what it does ----
    static bool offersBackgroundReset(const DesktopEditorState &state, const UserSettings &settings);
    static bool offersClockColorReset(const DesktopEditorState &state, const UserSettings &settings);
    static bool offersFlapColorReset(const DesktopEditorState &state, const UserSettings &settings);
    static bool offersSecondsReset(const DesktopEditorState &state, const UserSettings &settings);
    static void resetBackground(UserSettings &settings);
    static void resetClockColor(UserSettings &settings);
    static void resetFlapColor(const DesktopEditorState &state, UserSettings &settings);
    static void resetSeconds(UserSettings &settings);

    // The edited face's identifier; empty when no face is edited.
    static QString editedFaceId(const DesktopEditorState &state);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Shown
    {
        Content content = Content::none;
        std::optional<EditorTab> tab;
        QString displayId;
        QString faceId;
        quint64 faceToken = 0;
        std::optional<QString> slotId;
        friend bool operator==(const Shown &, const Shown &) = default;
    };

    Shown shown() const;
    // Whether the shown panel's reset has something to do now.
    bool offersReset(const Shown &shown) const;
    // Shows or hides the panel's reset button as offersReset() says; the panel keeps its state.
    void applyResetOffer();
    std::optional<ComplicationSlot> slotFor(const Shown &shown) const;
    void rebuild();
    void track();
    std::unique_ptr<QWidget> makeContent();
    void placeContent();

    DesktopEditorRootViews::BottomPanelInputs m_inputs;
    NowPlayingProvider *m_nowPlaying;
    Shown m_shown;
    bool m_offersReset = false;
    QWidget *m_content = nullptr;
    ToviraFade m_tabFade;
    kit::Subscription m_slotSubscription;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
