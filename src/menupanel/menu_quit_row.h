#pragma once

#include "ui/tovira_plain_button_style.h"

#include <QPainterPath>
#include <QPointer>

#include <functional>

class ShortcutKeyCaps;

// The panel's last row: the power symbol, "Quit Tovira" and the caps "Ctrl" "Q" across the full width
// (margins 14 points at the sides, 6 at the top, 10 at the bottom). A click anywhere on it, or Ctrl+Q while
// its window is the active one, calls `onQuit` once. The row claims Ctrl+Q in its window before any shortcut
// sees it, so the application's own Ctrl+Q command, active in every window, neither fires as well nor makes
// the key ambiguous there; a held key quits once. While hovered it shows a faint highlight whose two
// bottom corners are rounded like the panel's (radius 14); the pointing-hand cursor shows over it.
class MenuQuitRow : public ToviraPlainButtonStyle
{
    Q_OBJECT

public:
    static constexpr qreal panelCornerRadius = 14;

    explicit MenuQuitRow(std::function<void()> onQuit, QWidget *parent = nullptr);

    // The shape of the hover highlight in the row's coordinates.
    QPainterPath highlightShape() const;
    ShortcutKeyCaps *keyCaps() const { return m_caps; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Handles Ctrl+Q arriving at the row or its window; true when it was the key.
    bool handleQuitKey(QEvent *event);
    void quit();

    std::function<void()> m_onQuit;
    ShortcutKeyCaps *m_caps = nullptr;
    QPointer<QWidget> m_window;
};
