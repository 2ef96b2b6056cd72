#pragma once

#include "ui/tovira_plain_button_style.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class SidebarIconTile;
class ToviraFade;

// The trailing button of a sidebar action row: the owner's `label` widget at its own size, outlined (a
// rounded rectangle of radius 6 stroked 1 pt in the primary colour at 14 %) while the pointer is over it,
// the outline easing out over 0.15 s. A disabled button ignores clicks and hands its state to the label
// (Qt's enabled state reaches the children). Tab gives it the keyboard focus; Space clicks it.
class SidebarActionButton : public ToviraPlainButtonStyle
{
    Q_OBJECT

public:
    static constexpr double outlineAnimation = 0.15;

    SidebarActionButton(QWidget *label, QWidget *parent = nullptr);
    ~SidebarActionButton() override;

    QWidget *label() const { return m_label; }
    // The outline's opacity factor now, 0…1.
    qreal outlineProgress() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_label;
    QWidget *m_outline;
    std::unique_ptr<ToviraFade> m_outlineFade;
};

// A one-line row of the settings sidebar for an action that needs no body ("Check for Updates", "Reset
// Position", …): the icon tile, the title (13 pt semibold, up to two lines) and, after at least 12 pt, the
// trailing button showing `label`, which runs `action` when clicked. Only the button takes clicks; the
// row has no hover look of its own. Padded `horizontalPadding` at the sides and 10 pt above and below.
// Never touches settings: every effect is the owner's `action`. Main thread only.
class SidebarActionSection : public QWidget
{
    Q_OBJECT

public:
    SidebarActionSection(const QString &icon, const QString &title, const QColor &iconColor, qreal horizontalPadding,
        bool isDisabled, std::function<void()> action, QWidget *label, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    bool isDisabled() const { return m_isDisabled; }
    // Disables or enables the trailing button only (QWidget::setDisabled would take the whole row).
    void setActionDisabled(bool disabled);

    SidebarIconTile *iconTile() const { return m_tile; }
    QWidget *titleView() const { return m_titleView; }
    SidebarActionButton *button() const { return m_button; }

private:
    QString m_title;
    bool m_isDisabled;
    SidebarIconTile *m_tile = nullptr;
    QWidget *m_titleView = nullptr;
    SidebarActionButton *m_button = nullptr;
};
