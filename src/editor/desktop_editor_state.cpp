/*
 * Holds the values of one edit-mode session and announces their changes, keeping the complication
 * editing state in step. A getter registers its reader under a key and a setter announces that key
 * before storing, so views can read again after a change. begin() and end() open and close a
 * session through these setters and then update the complication state. A tab picked during the
 * session goes through setTabSelection(), which adjusts slot editing first and calls the installed
 * handler last.
 */
#include "editor/desktop_editor_state.h"

#include "complications/complication_editing_state.h"
#include "faces/core/clock_face.h"

namespace {

// A getter's access() and its setter's willSet() must name the same key, or readers would not hear
// of the change.
const QString isActiveKey = QStringLiteral("isActive");
const QString activeTabKey = QStringLiteral("activeTab");
const QString activeDisplayIdKey = QStringLiteral("activeDisplayId");
const QString editingFaceTokenKey = QStringLiteral("editingFaceToken");

const QString flipTypeFaceId = QStringLiteral("flip-type");

} // namespace

DesktopEditorState &DesktopEditorState::shared()
{
    static DesktopEditorState *state = new DesktopEditorState;
    return *state;
}

DesktopEditorState::DesktopEditorState(ComplicationEditingState *complicationEditing)
    : m_complicationEditing(complicationEditing ? *complicationEditing : ComplicationEditingState::shared())
{
}

DesktopEditorState::~DesktopEditorState() = default;

bool DesktopEditorState::isActive() const
{
    m_registrar.access(isActiveKey);
    return m_isActive;
}

void DesktopEditorState::setActive(bool active)
{
    if (active == m_isActive)
        return;
    // Announced before the store, so an observer that reads at once still gets the old value.
    m_registrar.willSet(isActiveKey);
    m_isActive = active;
}

std::optional<EditorTab> DesktopEditorState::activeTab() const
{
    m_registrar.access(activeTabKey);
    return m_activeTab;
}

void DesktopEditorState::setActiveTab(std::optional<EditorTab> tab)
{
    if (tab == m_activeTab)
        return;
    m_registrar.willSet(activeTabKey);
    m_activeTab = tab;
}

QString DesktopEditorState::activeDisplayId() const
{
    m_registrar.access(activeDisplayIdKey);
    return m_activeDisplayId;
}

void DesktopEditorState::setActiveDisplayId(const QString &displayId)
{
    if (displayId == m_activeDisplayId)
        return;
    m_registrar.willSet(activeDisplayIdKey);
    m_activeDisplayId = displayId;
}

quint64 DesktopEditorState::editingFaceToken() const
{
    m_registrar.access(editingFaceTokenKey);
    return m_editingFaceToken;
}

void DesktopEditorState::setEditingFaceToken(quint64 token)
{
    if (token == m_editingFaceToken)
        return;
    m_registrar.willSet(editingFaceTokenKey);
    m_editingFaceToken = token;
}

std::shared_ptr<const ClockFace> DesktopEditorState::editingFace() const
{
    m_registrar.access(editingFaceTokenKey);
    return m_editingFaceStorage;
}

void DesktopEditorState::setEditingFace(std::shared_ptr<const ClockFace> face)
{
    // Readers of the face and readers of the token share this key, so one announcement covers both
    // stores below.
    m_registrar.willSet(editingFaceTokenKey);
    m_editingFaceStorage = std::move(face);
    // Unsigned arithmetic wraps.
    ++m_editingFaceToken;
}

void DesktopEditorState::begin(std::shared_ptr<const ClockFace> face, const QString &displayId)
{
    // Taken before the move on the next line, which leaves `face` null. A null face gives an empty
    // id.
    const QString faceId = face ? face->id() : QString();
    setEditingFace(std::move(face));
    setActiveDisplayId(displayId);
    setActiveTab(EditorTab::background);
    // Last of the four, so that whoever is woken by the active flag finds face, display and tab
    // already stored.
    setActive(true);
    m_complicationEditing.isEditing().set(false);
    m_complicationEditing.faceId().set(faceId);
    m_complicationEditing.activeDisplayId().set(displayId);
}

void DesktopEditorState::end()
{
    // First, so that editingFaceId() already answers none while the rest is cleared.
    setActive(false);
    setEditingFace(nullptr);
    setActiveTab(std::nullopt);
    m_complicationEditing.isEditing().set(false);
    m_complicationEditing.selectedSlotId().set(std::nullopt);
    m_complicationEditing.hoveredSlotId().set(std::nullopt);
    m_complicationEditing.faceId().set(std::nullopt);
    m_complicationEditing.activeDisplayId().set(std::nullopt);
}

QList<EditorTab> DesktopEditorState::availableTabs() const
{
    const std::shared_ptr<const ClockFace> face = editingFace();
    if (!face)
        return {};
    // "flip-type" with slots yields background, watchColor, flapColor, complication, moveResize,
    // settings; another face without slots yields the same list less flapColor and complication.
    QList<EditorTab> tabs { EditorTab::background, EditorTab::watchColor };
    if (face->id() == flipTypeFaceId)
        tabs.append(EditorTab::flapColor);
    if (!face->complicationSlots(QSizeF(400, 400)).isEmpty())
        tabs.append(EditorTab::complication);
    tabs.append(EditorTab::moveResize);
    tabs.append(EditorTab::settings);
    return tabs;
}

void DesktopEditorState::setTabSelection(std::optional<EditorTab> tab)
{
    if (tab == EditorTab::complication) {
        m_complicationEditing.isEditing().set(true);
    } else {
        m_complicationEditing.selectedSlotId().set(std::nullopt);
        m_complicationEditing.hoveredSlotId().set(std::nullopt);
        m_complicationEditing.isEditing().set(false);
    }
    setActiveTab(tab);
    // Called after the store, so a handler that reads activeTab() gets the new tab. begin() and
    // end() store the tab directly and do not call the handler.
    if (m_onTabChange)
        m_onTabChange(tab);
}

std::optional<QString> DesktopEditorState::editingFaceId() const
{
    if (!m_isActive)
        return std::nullopt;
    const std::shared_ptr<const ClockFace> face = editingFace();
    return face ? std::optional(face->id()) : std::nullopt;
}
