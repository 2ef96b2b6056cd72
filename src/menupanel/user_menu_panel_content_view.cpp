/*
 * Builds the panel's one scrolling column and measures it. The constructor stacks the four parts
 * in a column widget and puts that in a scroll area filling this view; idealHeight() then asks the
 * column's layout, not the scroll area, how tall the parts want to be, so the owner can size the
 * panel before any scrolling is needed.
 */
#include "menupanel/user_menu_panel_content_view.h"

#include "pickers/menu_row_controls.h"
#include "ui/tovira_divider.h"

#include <QScrollArea>
#include <QVBoxLayout>

UserMenuPanelContentView::UserMenuPanelContentView(
    QWidget *overview, QWidget *quickSettings, QWidget *footer, QWidget *quitAction, QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_column = new QWidget;
    m_column->setAttribute(Qt::WA_TranslucentBackground);
    auto *stack = new QVBoxLayout(m_column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(overview);
    stack->addWidget(new ToviraDivider);
    stack->addWidget(quickSettings);
    stack->addWidget(new ToviraDivider);
    auto *footerFrame = new QWidget;
    footerFrame->setAttribute(Qt::WA_TranslucentBackground);
    auto *footerLayout = new QVBoxLayout(footerFrame);
    footerLayout->setContentsMargins(14, 6, 14, 6);
    footerLayout->addWidget(footer);
    stack->addWidget(footerFrame);
    stack->addWidget(new ToviraDivider);
    stack->addWidget(quitAction);
    new ScrollBounceBehaviorModifier(m_column);

    m_scroll = new QScrollArea;
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(true);
    m_scroll->viewport()->setAutoFillBackground(false);
    // setWidget() turns the column's autoFillBackground on, so the call that turns it off has to
    // come after it.
    m_scroll->setWidget(m_column);
    // The scroll area fills its widget with the window colour; the panel's chrome is to show through.
    m_column->setAutoFillBackground(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
}

int UserMenuPanelContentView::idealHeight(int width) const
{
    QLayout *stack = m_column->layout();
    // A part that wraps gets taller as it gets narrower, so the width counts only when some part
    // reports height-for-width; otherwise the plain size hint gives the height.
    if (stack->hasHeightForWidth())
        return stack->totalHeightForWidth(width);
    return stack->totalSizeHint().height();
}

QSize UserMenuPanelContentView::sizeHint() const
{
    return QSize(360, idealHeight(360));
}
