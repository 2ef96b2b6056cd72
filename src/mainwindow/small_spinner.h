#pragma once

#include <QColor>
#include <QWidget>

#include <memory>

namespace kit {
class Timer;
}

// The small indeterminate progress indicator: twelve spokes round a centre, the leading one at full
// opacity and those behind it fading, turning one spoke every 1/12 s. It paints in `color` (the label's
// style of the control it sits in). It turns only while it is visible: its timer (kit::Timer on the current
// clock) runs from its show to its hide and nothing wakes the process otherwise. Main thread only.
class SmallSpinner : public QWidget
{
    Q_OBJECT

public:
    static constexpr int spokes = 12;
    static constexpr double step = 1.0 / spokes; // seconds per spoke
    static constexpr qreal side = 12; // points

    explicit SmallSpinner(QWidget *parent = nullptr);
    ~SmallSpinner() override;

    void setColor(const QColor &color);
    QColor color() const { return m_color; }
    // The leading spoke, 0…11 clockwise from the top.
    int phase() const { return m_phase; }
    // Whether its timer runs.
    bool isSpinning() const { return m_timer != nullptr; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QColor m_color = Qt::black;
    int m_phase = 0;
    std::unique_ptr<kit::Timer> m_timer;
};
