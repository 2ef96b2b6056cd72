#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

// Counts the paint events of the widgets it is installed on (all of `widget`'s own, when given one).
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget = nullptr)
    {
        if (widget)
            widget->installEventFilter(this);
    }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
