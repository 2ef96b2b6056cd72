#pragma once

#include "kit/subscription.h"

#include <QWidget>

#include <vector>

class MenuText;
class ProcessMetricsProvider;

// The line of what the application costs: CPU, memory and energy cells, each a symbol and its value
// (10 points, medium; the values monospaced), with "·" between them, 4 points apart at the leading edge.
// The values come unchanged from the provider and follow each value it publishes; CPU and memory are in
// the secondary level, energy in its class's colour. Each cell explains itself in a tooltip. The provider
// must outlive the row.
class MenuMetricsRow : public QWidget
{
    Q_OBJECT

public:
    explicit MenuMetricsRow(const ProcessMetricsProvider &metrics, QWidget *parent = nullptr);

    // The three cells in order (CPU, memory, energy): the widget holding each cell's symbol and value,
    // which carries its tooltip.
    QList<QWidget *> cells() const { return m_cells; }
    QString cpuText() const;
    QString memoryText() const;
    QString energyText() const;
    QColor energyColor() const;

private:
    QWidget *addCell(const QString &symbol, MenuText *value, const QString &toolTip);

    QList<QWidget *> m_cells;
    MenuText *m_cpu = nullptr;
    MenuText *m_memory = nullptr;
    MenuText *m_energy = nullptr;
    std::vector<kit::Subscription> m_subscriptions;
};
