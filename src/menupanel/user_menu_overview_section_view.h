#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class MenuShortcutRow;
class MenuText;
class QAbstractButton;
class QBoxLayout;

// The panel's top section. The header (the application's icon, "Tovira", the version, "Open App" and its
// caps) opens the main window on a click anywhere on it; below it the face row names the face on the
// panel's display (and the display, when there is one) and starts editing it on the desktop; then
// "Previous Face", "Next Face" and "Find…" rows. Key caps are hints only: the section binds no key.
//
// While the desktop editor is open (DesktopEditorStateSource::isActive(), followed as it changes) the
// face row is dimmed to 0.4, shows no highlight and ignores clicks, and the previous and next rows are
// gone; the header still works. Values come from the panel through the setters and are shown verbatim;
// actions leave through the callbacks, on the main thread.
class UserMenuOverviewSectionView : public QWidget
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void()> onOpenStudio;
        std::function<void()> onEditFace;
        std::function<void()> onPreviousFace;
        std::function<void()> onNextFace;
        std::function<void()> onFindFace;
    };

    static constexpr qreal panelCornerRadius = 14;
    static constexpr qreal editModeOpacity = 0.4;

    explicit UserMenuOverviewSectionView(Actions actions, QWidget *parent = nullptr);
    ~UserMenuOverviewSectionView() override;

    // The application's version; none: the product name stands alone.
    void setAppVersion(const std::optional<QString> &version);
    // The name of the panel's display; none: the face row shows no display line.
    void setDisplayName(const std::optional<QString> &name);
    void setCurrentFaceName(const QString &name);

    // The parts, for the panel and for tests.
    QWidget *header() const;
    QAbstractButton *faceRow() const;
    MenuText *versionText() const { return m_version; }
    MenuText *displayNameText() const { return m_displayName; }
    MenuText *faceNameText() const { return m_faceName; }
    // The shortcut rows present now, top to bottom.
    QList<MenuShortcutRow *> shortcutRows() const;
    bool isHeaderHovered() const;
    bool isFaceHovered() const;
    // Whether the face row shows its highlight now (hovered and not editing).
    bool isFaceHighlighted() const;
    // The face row's opacity now: 1, or 0.4 while the desktop editor is open.
    qreal faceRowOpacity() const;

private:
    class Header;
    class FaceRow;

    bool isEditing() const;
    void followEditMode();
    void applyEditMode();

    Actions m_actions;
    Header *m_header = nullptr;
    FaceRow *m_faceRow = nullptr;
    MenuText *m_version = nullptr;
    MenuText *m_faceName = nullptr;
    MenuText *m_displayName = nullptr;
    MenuShortcutRow *m_previous = nullptr;
    MenuShortcutRow *m_next = nullptr;
    MenuShortcutRow *m_find = nullptr;
    std::shared_ptr<UserMenuOverviewSectionView *> m_self;
};
