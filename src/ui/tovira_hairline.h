#pragma once

#include <QColor>
#include <QWidget>

// A separator exactly one device pixel thick: 1 / max(devicePixelRatio, 1) points, re-read when the
// widget moves to a screen of another scale. Horizontal lines take the width offered, vertical ones the
// height.
class ToviraHairline : public QWidget
{
    Q_OBJECT

public:
    enum class Orientation {
        horizontal,
        vertical,
    };

    ToviraHairline(const QColor &color, Orientation orientation, QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    Orientation orientation() const { return m_orientation; }

    // The line's thickness in points at a display scale.
    static qreal thickness(qreal displayScale);

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // The colour to paint with; the divider resolves its own at paint time.
    virtual QColor paintColor() const { return m_color; }

private:
    QColor m_color;
    Orientation m_orientation;
};
