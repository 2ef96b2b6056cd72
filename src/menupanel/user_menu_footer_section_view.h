#pragma once

#include <QWidget>

class MenuMetricsRow;
class ProcessMetricsProvider;

// The panel's footer section: the line of the application's own CPU, memory and energy, from the panel's
// provider (which must outlive it). Where it sits and its margins are the panel's.
class UserMenuFooterSectionView : public QWidget
{
    Q_OBJECT

public:
    explicit UserMenuFooterSectionView(const ProcessMetricsProvider &metrics, QWidget *parent = nullptr);

    MenuMetricsRow *metricsRow() const { return m_row; }

private:
    MenuMetricsRow *m_row = nullptr;
};
