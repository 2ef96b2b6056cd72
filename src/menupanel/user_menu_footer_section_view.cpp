/*
 * Wraps a single metrics row in a transparent widget with no margins of its own, taking the
 * panel's width and keeping the row's natural height.
 */
#include "menupanel/user_menu_footer_section_view.h"

#include "menupanel/menu_metrics_row.h"

#include <QVBoxLayout>

UserMenuFooterSectionView::UserMenuFooterSectionView(const ProcessMetricsProvider &metrics, QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_row = new MenuMetricsRow(metrics, this);
    layout->addWidget(m_row);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}
