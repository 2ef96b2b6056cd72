#pragma once

#include <QScrollerProperties>
#include <QWidget>

class QAbstractScrollArea;

// Sets how the scroll area enclosing it rubber-bands vertically: a zero-size widget that, each time it is
// shown in a window (also after a move to another parent), finds the nearest QAbstractScrollArea among its
// ancestors and sets the vertical overshoot policy of that area's kinetic scroller (QScroller on its
// viewport). The horizontal policy is not touched; without an enclosing scroll area nothing happens, and
// hiding or removing the widget changes nothing back. Wheel scrolling never rubber-bands on this platform:
// only kinetic drags do. Takes no input and draws nothing.
class ScrollElasticityConfigurator : public QWidget
{
    Q_OBJECT

public:
    ScrollElasticityConfigurator(QScrollerProperties::OvershootPolicy vertical, QWidget *parent);

    // The scroll area whose viewport holds `widget`; none when there is none.
    static QAbstractScrollArea *enclosingScrollArea(const QWidget *widget);

protected:
    bool event(QEvent *event) override;

private:
    void configure();

    QScrollerProperties::OvershootPolicy m_vertical;
};

// The enclosing scroll view bounces vertically even when its content fits: kinetic drags (touch) scroll
// it, and overshoot either end.
class AlwaysBounceModifier : public ScrollElasticityConfigurator
{
    Q_OBJECT

public:
    explicit AlwaysBounceModifier(QWidget *content);
};

// The enclosing scroll view stops dead at its ends instead of rubber-banding vertically.
class ScrollElasticityDisabledModifier : public ScrollElasticityConfigurator
{
    Q_OBJECT

public:
    explicit ScrollElasticityDisabledModifier(QWidget *content);
};
