#pragma once

#include "editor/desktop_editor_controller.h"
#include "editor/editor_tab.h"
#include "ui/tovira_binding.h"
#include "ui/tovira_fade.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class DesktopEditorActionButton;
class EditorTabBar;
class TopBarResetButton;
class UserSettings;

// The content of the editor's top bar: one capsule in the dark ultra-thin material (its glyphs are white)
// holding the edited face's name, the tab bar, the reset buttons of Move & Resize when a position or size
// is stored for the edited face on the edited display, and the "Open Tovira" and "Exit edit mode" buttons
// with their key caps. Everything it does goes out through `selectedTab` and the four callbacks; an absent
// reset callback makes its button do nothing.
//
// It follows the selected tab and the stored placement (UserSettings::hasCustomOffset/hasCustomScale for
// the face and display) through observation, on the next main-queue turn, while it is visible; hidden, it
// reads them again when shown. The reset group comes in scaled
// from 0.92 and fading in, and goes out the same way over 0.2 s (ease-out) before it gives its room back;
// each change of what the bar shows asks for a new layout (updateGeometry), which the window holding it
// follows. The action group keeps its ideal width whatever room the bar has: a long face name is cut
// short first. Main thread only.
class DesktopEditorTopBarView : public QWidget
{
    Q_OBJECT

public:
    static constexpr double resetGroupTransitionDuration = 0.2;
    static constexpr qreal resetGroupInsertionScale = 0.92;

    DesktopEditorTopBarView(const QString &faceName, const QString &faceId, const QString &displayId,
        UserSettings &settings, ToviraBinding<std::optional<EditorTab>> selectedTab, QList<EditorTab> availableTabs,
        std::function<void()> onOpenApp, std::function<void()> onExit, std::function<void()> onResetPosition,
        std::function<void()> onResetScale, QWidget *parent = nullptr);
    ~DesktopEditorTopBarView() override;

    // The view the editing session shows in its top-bar window, bound to the session's tab selection.
    static std::unique_ptr<QWidget> make(const DesktopEditorRootViews::TopBarInputs &inputs);

    EditorTabBar *tabBar() const { return m_tabBar; }
    DesktopEditorActionButton *openAppButton() const { return m_openApp; }
    DesktopEditorActionButton *exitButton() const { return m_exit; }
    TopBarResetButton *resetPositionButton() const { return m_resetPosition; }
    TopBarResetButton *resetSizeButton() const { return m_resetSize; }
    QWidget *actionGroup() const { return m_actionGroup; }
    QWidget *resetGroup() const { return m_resetGroup; }
    // Whether the reset group (with its divider) takes room in the bar now, and whether it is meant to
    // show (it keeps its room while it fades out).
    bool showsResetGroup() const;
    bool wantsResetGroup() const { return m_wantsResetGroup; }
    // How far the reset group has come in: 0 gone, 1 fully there.
    qreal resetGroupPresence() const { return m_resetGroupPresence.value(); }
    // The face name as drawn now (cut short when the bar is short of room).
    QString displayedFaceName() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void refresh(bool animated);
    void showResetGroupPresence();
    void track();

    QString m_faceId;
    QString m_displayId;
    UserSettings &m_settings;
    ToviraBinding<std::optional<EditorTab>> m_selectedTab;
    QWidget *m_nameBlock = nullptr;
    EditorTabBar *m_tabBar = nullptr;
    QWidget *m_resetDivider = nullptr;
    QWidget *m_resetGroup = nullptr;
    TopBarResetButton *m_resetPosition = nullptr;
    TopBarResetButton *m_resetSize = nullptr;
    QWidget *m_actionGroup = nullptr;
    DesktopEditorActionButton *m_openApp = nullptr;
    DesktopEditorActionButton *m_exit = nullptr;
    bool m_wantsResetGroup = false;
    // A change came while hidden: read again when shown.
    bool m_isStale = false;
    ToviraFade m_resetGroupPresence;
    std::optional<kit::WorkItem> m_resetGroupRemoval;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};
