#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class HeaderActionStrip;
class QHBoxLayout;
class QScrollArea;

// The header's title row: the application's identity (its icon at 28 × 28 pt, "Tovira" in 16 pt semibold and
// the version in 12 pt monospaced, nothing in its place when empty) on the leading side and the action strip on
// the trailing side, 12 pt apart, padded 16 pt at either side and 8 pt above and below, at least 44 pt high.
// The strip sits in the row as it is (full tier) or in a horizontal scroll area without bars at most 560 pt
// wide (compact tier). Every width the row is given is reported, in points, to `onWidth`. Main thread only.
class HeaderTitleRow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int minimumRowHeight = 44;
    static constexpr int compactMaximumWidth = 560;

    HeaderTitleRow(const QString &version, std::function<void(qreal width)> onWidth, QWidget *parent = nullptr);

    QString version() const { return m_version; }
    // Places `strip` (the row takes it over; the previous one is deleted) in the tier's container.
    void setStrip(HeaderActionStrip *strip, bool compact);
    HeaderActionStrip *strip() const { return m_strip; }
    bool isCompact() const { return m_compactScroller != nullptr; }
    // The compact tier's scroll area; null in the full tier.
    QScrollArea *compactScroller() const { return m_compactScroller; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_version;
    std::function<void(qreal)> m_onWidth;
    QHBoxLayout *m_layout = nullptr;
    HeaderActionStrip *m_strip = nullptr;
    QScrollArea *m_compactScroller = nullptr;
};
