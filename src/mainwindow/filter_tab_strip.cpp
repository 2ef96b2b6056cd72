/*
 * Lays out a row of filter tabs and keeps them readable as the counts, the selection and the width
 * change. The constructor creates the cells and separators once; setTabs() later rewrites the
 * cells' values in place and ends in fitTabs(), which resizeEvent() also runs. Cells, filters and
 * counts are paired by index, so m_cells must keep the order of FaceFilter::allFilters(). Clicks
 * travel from a cell through the handler set in setTabs() to m_onSelect.
 */
#include "mainwindow/filter_tab_strip.h"

#include "mainwindow/filter_tab_cell.h"
#include "ui/scroll_edge_shadow_modifier.h"
#include "ui/tovira_colors.h"
#include "ui/tovira_hairline.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal separatorOpacity = 0.18;
constexpr qreal shadowLength = 18;
constexpr qreal shadowOpacity = 0.28;

// The tabs and their separators; repaints the separators in the appearance it is drawn in.
class TabRow : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QColor separator = ToviraColors::primary(ToviraColors::appearanceOf(this), separatorOpacity);
        for (ToviraHairline *line : findChildren<ToviraHairline *>(Qt::FindDirectChildrenOnly)) {
            // Compared first, so a paint in an unchanged appearance leaves the separators
            // untouched.
            if (line->color() != separator)
                line->setColor(separator);
        }
    }
};

} // namespace

FilterTabStrip::FilterTabStrip(std::function<void(const FaceFilter &)> onSelect, QWidget *parent)
    : QScrollArea(parent)
    , m_onSelect(std::move(onSelect))
{
    setObjectName(QStringLiteral("filterTabScroller"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    viewport()->setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumWidth(0);

    auto *row = new TabRow;
    row->setObjectName(QStringLiteral("filterTabStrip"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const QColor separator = ToviraColors::primary(ToviraColors::appearanceOf(this), separatorOpacity);
    for (const FaceFilter &filter : FaceFilter::allFilters()) {
        // Skipped for the first cell, so n cells get n - 1 separators, the number fitTabs()
        // reserves room for.
        if (!m_cells.isEmpty()) {
            auto *line = new ToviraHairline(separator, ToviraHairline::Orientation::vertical, row);
            line->setObjectName(QStringLiteral("filterTabSeparator"));
            layout->addWidget(line);
        }
        // A placeholder: count 0, not selected and no click handler until the first setTabs().
        auto *cell = new FilterTabCell(filter.symbolName(), filter.title(), 0, false, {}, row);
        layout->addWidget(cell);
        m_cells.append(cell);
    }
    layout->addStretch(1);
    setWidget(row);
    row->setAutoFillBackground(false);
    ToviraColors::repaintOnAppearanceChange(row);
    // Wheel events over the tabs reach the viewport rather than this widget, so they are caught
    // there in eventFilter().
    viewport()->installEventFilter(this);
    m_shadows = new ScrollEdgeShadowModifier(this, Qt::Horizontal, shadowLength, shadowOpacity,
        Qt::LeftEdge | Qt::RightEdge);
}

void FilterTabStrip::setTabs(const QList<int> &counts, const FaceFilter &selected)
{
    const QList<FaceFilter> &filters = FaceFilter::allFilters();
    // Bounded by both lists; a count missing from a shorter `counts` reads as 0 through value().
    for (qsizetype i = 0; i < m_cells.size() && i < filters.size(); ++i) {
        const FaceFilter filter = filters.at(i);
        // The handler captures its own copy of the filter, as it runs long after this loop, and
        // looks up m_onSelect at the click.
        m_cells.at(i)->setValue(filter.symbolName(), filter.title(), counts.value(i), filter == selected,
            [this, filter] {
                if (m_onSelect)
                    m_onSelect(filter);
            });
    }
    // Counts and the selection change the widths.
    fitTabs();
}

void FilterTabStrip::fitTabs()
{
    if (m_cells.isEmpty())
        return;
    const qreal available = viewport()->width();
    // The separators between the tabs, a point each.
    const qreal separators = qreal(m_cells.size() - 1);
    // The row's width at a given padding, with or without symbols. Each cell is rounded up by
    // itself, so the sum does not fall short of the whole points the cells take up.
    const auto total = [&](qreal padding, bool icons) {
        qreal width = separators;
        for (const FilterTabCell *cell : std::as_const(m_cells))
            width += std::ceil(cell->widthFor(padding, icons));
        return width;
    };
    qreal padding = FilterTabCell::naturalSidePadding;
    bool icons = true;
    if (total(padding, icons) > available) {
        // Shed the padding evenly first, then the symbols.
        const qreal least = FilterTabCell::leastSidePadding;
        const qreal over = total(padding, icons) - available;
        // The excess is shared by both sides of every cell: 40 pt too wide with 5 cells takes 40 /
        // (2 * 5) = 4 pt off each side, but never goes below the least padding.
        padding = std::max(least, padding - over / (2 * m_cells.size()));
        if (total(padding, icons) > available) {
            icons = false;
            // Without symbols there is more room, so the padding starts again from its natural
            // value and shrinks only by what is still over. If even the least padding is too wide,
            // the rest is left to scrolling.
            padding = FilterTabCell::naturalSidePadding;
            const qreal overWithout = total(padding, icons) - available;
            if (overWithout > 0)
                padding = std::max(least, padding - overWithout / (2 * m_cells.size()));
        }
    }
    for (FilterTabCell *cell : std::as_const(m_cells))
        cell->setCompaction(padding, icons);
}

void FilterTabStrip::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    fitTabs();
}

bool FilterTabStrip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == viewport() && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        const QPoint pixels = wheel->pixelDelta();
        const QPoint angle = wheel->angleDelta();
        // A mouse wheel turns only vertically: over the strip it moves the tabs sideways.
        if (angle.x() == 0 && angle.y() != 0) {
            // A pixel delta is used as it is; otherwise a 120-unit notch moves three single steps:
            // with a single step of 20, 120 * 20 * 3 / 120 = 60. Multiplying before dividing keeps
            // small angles: 15 gives 7, not 0. A positive step lowers the value, towards the first
            // tab.
            const int step = !pixels.isNull() ? pixels.y() : angle.y() * horizontalScrollBar()->singleStep() * 3 / 120;
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() - step);
            // Consumed, so the scroll area does not handle the same turn a second time.
            return true;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}
