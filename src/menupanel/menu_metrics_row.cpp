/*
 * Lays out three symbol-and-value cells with separators and keeps their texts in step with a
 * metrics provider. The constructor fills the cells from the provider's current readings, then
 * subscribes to the three values; each callback formats the value it is given with the provider's
 * static functions. The accessors read back what the labels show rather than asking the provider.
 */
#include "menupanel/menu_metrics_row.h"

#include "kit/localization.h"
#include "pickers/menu_panel_parts.h"
#include "providers/process_metrics_provider.h"

#include <QHBoxLayout>

namespace {

kit::Font valueFont()
{
    return kit::Font::monospacedSystemFont(10, kit::FontWeight::medium);
}

// Returned without a parent; adding it to the row's layout gives it one, and with it an owner.
MenuText *separator()
{
    return new MenuText(kit::tr("·"), kit::Font::monospacedSystemFont(10), MenuForeground::secondary);
}

} // namespace

MenuMetricsRow::MenuMetricsRow(const ProcessMetricsProvider &metrics, QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    m_cpu = new MenuText(metrics.cpuText(), valueFont(), MenuForeground::secondary);
    m_memory = new MenuText(metrics.memoryText(), valueFont(), MenuForeground::secondary);
    m_energy = new MenuText(metrics.energyLabel(), valueFont(), MenuForeground::secondary);
    // Replaces the secondary colour given at construction, so the energy colour is right before
    // the first publication.
    m_energy->setColor(metrics.energyColor());

    // The order of the addCell() calls is also the order of cells(), so moving a cell here changes
    // what callers find at each index.
    layout->addWidget(addCell(QStringLiteral("cpu"), m_cpu, kit::tr("CPU usage of Tovira")), 0, Qt::AlignVCenter);
    layout->addWidget(separator(), 0, Qt::AlignVCenter);
    layout->addWidget(
        addCell(QStringLiteral("memorychip"), m_memory, kit::tr("Memory used by Tovira")), 0, Qt::AlignVCenter);
    layout->addWidget(separator(), 0, Qt::AlignVCenter);
    layout->addWidget(addCell(QStringLiteral("bolt.fill"), m_energy,
                          kit::tr("Energy impact based on CPU wakes per second")),
        0, Qt::AlignVCenter);
    layout->addStretch(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // A publication hands over the new value before the provider stores it: the texts are made from it.
    m_subscriptions.push_back(metrics.cpuPercent().subscribe(
        [this](double value) { m_cpu->setText(ProcessMetricsProvider::cpuText(value)); }));
    m_subscriptions.push_back(metrics.memoryMB().subscribe(
        [this](double value) { m_memory->setText(ProcessMetricsProvider::memoryText(value)); }));
    // Text and colour are derived from the same published value, so the label and its colour
    // change together.
    m_subscriptions.push_back(metrics.energyScore().subscribe([this](double value) {
        m_energy->setText(ProcessMetricsProvider::energyLabel(value));
        m_energy->setColor(ProcessMetricsProvider::energyColor(value));
    }));
}

// Wraps the symbol and `value` in one child widget, so that the tooltip covers both. `value`
// arrives without a parent and becomes the cell's child when it is added to the layout below.
QWidget *MenuMetricsRow::addCell(const QString &symbol, MenuText *value, const QString &toolTip)
{
    auto *cell = new QWidget(this);
    cell->setAttribute(Qt::WA_TranslucentBackground);
    cell->setToolTip(toolTip);
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(new MenuSymbol(symbol, 10, kit::FontWeight::medium, MenuForeground::secondary), 0, Qt::AlignVCenter);
    layout->addWidget(value, 0, Qt::AlignVCenter);
    m_cells.append(cell);
    return cell;
}

QString MenuMetricsRow::cpuText() const
{
    return m_cpu->text();
}

QString MenuMetricsRow::memoryText() const
{
    return m_memory->text();
}

QString MenuMetricsRow::energyText() const
{
    return m_energy->text();
}

QColor MenuMetricsRow::energyColor() const
{
    return m_energy->color();
}
