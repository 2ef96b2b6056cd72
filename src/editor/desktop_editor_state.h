#pragma once

#include "editor/editor_tab.h"
#include "kit/observation_registrar.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class ClockFace;
class ComplicationEditingState;

// The one observable record of the on-desktop edit mode: whether a session runs, on which display, for
// which face and on which tab. The editing session writes it; the editor's panels and the desktop windows
// read it. Every getter below registers with observation tracking; a setter given the stored value
// notifies nobody (except editingFace, which notifies on every assignment).
//
// Every tab change the user makes goes through setTabSelection(), so that the complication editing state
// and the session's tab handling follow alike. Main thread only; an identity.
class DesktopEditorState
{
public:
    using TabChangeHandler = std::function<void(std::optional<EditorTab> tab)>;

    // The process-wide instance, created on first use; lives for the process.
    static DesktopEditorState &shared();

    // `complicationEditing` must outlive the state; null: ComplicationEditingState::shared().
    explicit DesktopEditorState(ComplicationEditingState *complicationEditing = nullptr);
    ~DesktopEditorState();
    DesktopEditorState(const DesktopEditorState &) = delete;
    DesktopEditorState &operator=(const DesktopEditorState &) = delete;

    bool isActive() const;
    void setActive(bool active);
    // `background` at creation.
    std::optional<EditorTab> activeTab() const;
    void setActiveTab(std::optional<EditorTab> tab);
    // "main" at creation.
    QString activeDisplayId() const;
    void setActiveDisplayId(const QString &displayId);
    // Grows (wrapping) on every assignment of the edited face; stands in for the face in observation.
    quint64 editingFaceToken() const;
    void setEditingFaceToken(quint64 token);

    // The edited face; none outside a session. Reading registers the token; assigning stores the face and
    // then moves the token on, in one notified change.
    std::shared_ptr<const ClockFace> editingFace() const;
    // The id of the face being edited while the editor is active.
    std::optional<QString> editingFaceId() const;
    void setEditingFace(std::shared_ptr<const ClockFace> face);

    // Installed by the editing session; called by setTabSelection(). Not observed.
    const TabChangeHandler &onTabChange() const { return m_onTabChange; }
    void setOnTabChange(TabChangeHandler handler) { m_onTabChange = std::move(handler); }

    // Opens a session on the state side: the face, the display, the `background` tab, active; the
    // complication editing state learns the face and display, not editing.
    void begin(std::shared_ptr<const ClockFace> face, const QString &displayId);
    // Closes it: inactive, no face, no tab; the complication editing state forgets face, display and slots.
    void end();

    // The tabs the edited face offers: background, watch colour, flap colour for "flip-type",
    // complications when the face has slots (asked on a 400 × 400 canvas), move and resize, settings.
    // Empty without a face.
    QList<EditorTab> availableTabs() const;

    // The tab-selection binding: reading gives activeTab(); writing clears the slot selection unless the
    // tab is `complication` (which turns complication editing on), stores the tab and calls
    // onTabChange() with it, also when it did not change.
    std::optional<EditorTab> tabSelection() const { return activeTab(); }
    void setTabSelection(std::optional<EditorTab> tab);

private:
    ComplicationEditingState &m_complicationEditing;
    kit::ObservationRegistrar m_registrar;
    bool m_isActive = false;
    std::optional<EditorTab> m_activeTab = EditorTab::background;
    QString m_activeDisplayId = QStringLiteral("main");
    quint64 m_editingFaceToken = 0;
    std::shared_ptr<const ClockFace> m_editingFaceStorage;
    TabChangeHandler m_onTabChange;
};
