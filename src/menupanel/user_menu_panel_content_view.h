#pragma once

#include <QWidget>

class QScrollArea;

// The panel's content: the overview, the quick settings, the footer (inset 14 points at the sides and 6 at
// top and bottom) and the quit row, stacked at the leading edge with no spacing and a ToviraDivider between
// each, in a vertical scroll view without scroll indicators that rubber-bands only when the content is
// taller than the view. Takes ownership of the four parts.
class UserMenuPanelContentView : public QWidget
{
    Q_OBJECT

public:
    UserMenuPanelContentView(QWidget *overview, QWidget *quickSettings, QWidget *footer, QWidget *quitAction,
        QWidget *parent = nullptr);

    // The height the stacked parts want at `width` (points), without scrolling.
    int idealHeight(int width) const;
    QScrollArea *scrollArea() const { return m_scroll; }
    QWidget *column() const { return m_column; }

    QSize sizeHint() const override;

private:
    QScrollArea *m_scroll = nullptr;
    QWidget *m_column = nullptr;
};
