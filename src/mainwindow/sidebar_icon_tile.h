#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// The square that leads every row of the settings sidebar: the symbol `icon` (10 pt, semibold, white)
// centred on a 22 × 22 pt rounded tile (radius 5, continuous corners) filled with `color`.
class SidebarIconTile : public QWidget
{
    Q_OBJECT

public:
    static constexpr int side = 22;

    SidebarIconTile(const QString &icon, const QColor &color, QWidget *parent = nullptr);

    QString icon() const { return m_icon; }
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    QColor m_color;
};
