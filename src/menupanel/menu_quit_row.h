#pragma once

#include "ui/tovira_plain_button_style.h"

#include <QPainterPath>

#include <functional>

class QAction;
class ShortcutKeyCaps;

// The panel's last row: the power symbol, "Quit Tovira" and the caps "Ctrl" "Q" across the full width
// (margins 14 points at the sides, 6 at the top, 10 at the bottom). A click anywhere on it, or Ctrl+Q while
// its window is the active one, calls `onQuit` once. While hovered it shows a faint highlight whose two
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
    QAction *quitAction() const { return m_quit; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void()> m_onQuit;
    QAction *m_quit = nullptr;
    ShortcutKeyCaps *m_caps = nullptr;
};
