#pragma once

#include <QColor>
#include <QWidget>

// A busy background for materials: diagonal stripes of two colours, 12 points wide. Counts its paints.
class StripedTestWidget : public QWidget
{
public:
    explicit StripedTestWidget(QWidget *parent = nullptr);

    void setColors(const QColor &first, const QColor &second);
    int paintCount() const { return m_paintCount; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_first { 214, 64, 52 };
    QColor m_second { 40, 110, 200 };
    int m_paintCount = 0;
};
