#pragma once

#include "settings/display_target_option.h"

#include <QToolButton>
#include <QWidget>

#include <functional>

class QMenu;

// The button of the "Apply to" menu: the current title and an up-and-down chevron (11 pt, 4 pt apart, padded
// 8 pt by 4 pt) on a rounded fill (radius 4, primary at 8 %). A press pops up the picker's menu under it, as a
// menu button does, without a nested event loop: the pick arrives as the menu's action.
class ApplyTargetMenuButton : public QToolButton
{
    Q_OBJECT

public:
    explicit ApplyTargetMenuButton(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The header's apply-target row: "Apply to" (11 pt medium, secondary) and the menu of `options`, in their
// order and titled as they stand, without check marks; a pick calls `onPick` with the option. The menu's title
// is `title`. 34 pt high, padded 16 pt at either side. Built for the displays connected when the header is
// built; a change of the displays builds a new row. Main thread only.
class ApplyTargetPicker : public QWidget
{
    Q_OBJECT

public:
    static constexpr int rowHeight = 34;

    ApplyTargetPicker(const QList<DisplayTargetOption> &options, const QString &title,
        std::function<void(const DisplayTargetOption &)> onPick, QWidget *parent = nullptr);

    QList<DisplayTargetOption> options() const { return m_options; }
    QString title() const { return m_button->text(); }
    void setTitle(const QString &title);
    ApplyTargetMenuButton *menuButton() const { return m_button; }
    QMenu *menu() const { return m_menu; }

    // The title of the menu (see AppView::applyTargetMenuTitle): the option whose target equals `resolved`,
    // else "Global".
    static QString menuTitle(const QList<DisplayTargetOption> &options, const DisplayApplyTarget &resolved);

private:
    QList<DisplayTargetOption> m_options;
    ApplyTargetMenuButton *m_button = nullptr;
    QMenu *m_menu = nullptr;
};
