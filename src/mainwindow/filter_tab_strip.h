#pragma once

#include "mainwindow/face_filter.h"

#include <QScrollArea>

#include <functional>

class FilterTabCell;
class ScrollEdgeShadowModifier;

// The header's strip of filter tabs: one FilterTabCell per filter of FaceFilter::allFilters, in that order,
// with a vertical hairline (primary at 18 %, as high as the row) before every tab but the first, in a
// horizontal scroll area without bars whose hidden ends are marked by edge shadows (18 pt, 0.28). A vertical
// wheel over the strip scrolls it sideways. The owner sets the counts and the selection each pass; a click
// calls `onSelect` with the tab's filter. Main thread only.
class FilterTabStrip : public QScrollArea
{
    Q_OBJECT

public:
    struct Tab
    {
        FaceFilter filter;
        int count = 0;
    };

    explicit FilterTabStrip(std::function<void(const FaceFilter &)> onSelect, QWidget *parent = nullptr);

    // The tabs' counts (in the order of FaceFilter::allFilters) and the selected filter.
    void setTabs(const QList<int> &counts, const FaceFilter &selected);
    QList<FilterTabCell *> cells() const { return m_cells; }
    ScrollEdgeShadowModifier *edgeShadows() const { return m_shadows; }

    // Fits the tabs to the strip's width where they can fit (FilterTabCell::setCompaction): never a tab
    // cut mid-word at the trailing end while less padding or no symbols would show them whole.
    void fitTabs();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    std::function<void(const FaceFilter &)> m_onSelect;
    QList<FilterTabCell *> m_cells;
    ScrollEdgeShadowModifier *m_shadows = nullptr;
};
