#pragma once

#include <QObject>
#include <QPainterPath>
#include <QPointer>

class QWidget;

// The keyboard focus ring of the application's own widgets. They draw no focus look of their own (Qt's
// styles draw one only for the widgets they paint), so one ring, owned here, follows the focus: shown
// around the focused widget once the focus moved by keyboard (Tab, Backtab, a shortcut), kept while the
// focus moves on in any way but the pointer, hidden when the pointer gives the focus.
//
// The ring is a widget above everything else in the focused widget's window (mouse-transparent, drawing
// only the ring), cut to the part of the focused widget its ancestors show. Its shape: the focused
// widget's `focusRingPath()` when it declares one (Q_INVOKABLE QPainterPath focusRingPath() const, in the
// widget's coordinates), else the widget's rectangle with 6-point corners; drawn 3 points wide just
// outside that shape, in the palette's highlight colour. It follows the widget as it and its ancestors
// move, resize, show and hide. Main thread only; one per application.
class ToviraFocusRing : public QObject
{
    Q_OBJECT

public:
    static constexpr qreal ringWidth = 3; // points
    static constexpr qreal defaultCornerRadius = 6; // points

    // Starts following the focus for the whole application (once; later calls do nothing).
    static void install();
    // The installed ring; null before install().
    static ToviraFocusRing *instance();

    // The widget the ring is shown around now; null while hidden.
    QWidget *ringedWidget() const;
    // The ring's own widget (for tests); null before it was first shown.
    QWidget *ringView() const;
    // The ring's shape for `widget`, in its coordinates.
    static QPainterPath shapeFor(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class View;

    ToviraFocusRing();
    void follow(QWidget *widget);
    void place();

    bool m_keyboardMode = false;
    QPointer<QWidget> m_widget;
    QPointer<View> m_view;
};
