/*
 * Draws a ring around the widget that holds keyboard focus. An event filter on the application
 * watches focus changes and passes the widget, or null, to follow(), which stores it and calls
 * place(). place() puts one shared overlay into the widget's window, clipped to what the ancestors
 * show, and hands it the outline from shapeFor(). Moves, resizes, shows, hides and reparenting of
 * the widget or an ancestor lead to place() again. install() has an effect only once the
 * application object exists.
 */
#include "ui/tovira_focus_ring.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QPainterPathStroker>
#include <QWidget>

#include <algorithm>
#include <cmath>

// Draws the ring, nothing else; takes no clicks and no focus.
class ToviraFocusRing::View : public QWidget
{
public:
    explicit View(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("focusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

    // `shape` in this view's coordinates.
    void setRing(const QPainterPath &shape, const QColor &color)
    {
        QPainterPathStroker stroker;
        // The stroke is centred on the outline, so twice the width leaves ringWidth outside once
        // the shape is cut away.
        stroker.setWidth(2 * ringWidth);
        stroker.setJoinStyle(Qt::RoundJoin);
        // Just outside the shape: the control's own drawing stays whole.
        QPainterPath ring = stroker.createStroke(shape).subtracted(shape);
        if (ring == m_ring && color == m_color)
            return;
        m_ring = ring;
        m_color = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(m_ring, m_color);
    }

private:
    QPainterPath m_ring;
    QColor m_color;
};

namespace {

ToviraFocusRing *g_instance = nullptr;

// The intersection of the ancestors' rectangles (from the parent up to `host`), in `host` coordinates:
// what of the widget's surroundings they show.
QRect visibleArea(const QWidget *widget, const QWidget *host)
{
    QRect area = host->rect();
    for (const QWidget *ancestor = widget->parentWidget(); ancestor && ancestor != host;
         ancestor = ancestor->parentWidget())
        area &= QRect(ancestor->mapTo(host, QPoint()), ancestor->size());
    return area;
}

} // namespace

ToviraFocusRing::ToviraFocusRing()
    : QObject(QCoreApplication::instance())
{
}

void ToviraFocusRing::install()
{
    if (g_instance || !QCoreApplication::instance())
        return;
    g_instance = new ToviraFocusRing;
    QCoreApplication::instance()->installEventFilter(g_instance);
    // Clearing the pointer lets install() work again for a later application object.
    QObject::connect(g_instance, &QObject::destroyed, [] { g_instance = nullptr; });
}

ToviraFocusRing *ToviraFocusRing::instance()
{
    return g_instance;
}

QWidget *ToviraFocusRing::ringedWidget() const
{
    return m_view && m_view->isVisible() ? m_widget.data() : nullptr;
}

QWidget *ToviraFocusRing::ringView() const
{
    return m_view;
}

QPainterPath ToviraFocusRing::shapeFor(const QWidget *widget)
{
    QPainterPath shape;
    if (!widget)
        return shape;
    // A control can shape its own ring with an invokable focusRingPath() that returns a
    // QPainterPath in its own coordinates. The lookup comes first because invokeMethod() warns
    // about a method that does not exist.
    if (widget->metaObject()->indexOfMethod("focusRingPath()") >= 0
        && QMetaObject::invokeMethod(const_cast<QWidget *>(widget), "focusRingPath", Qt::DirectConnection,
            Q_RETURN_ARG(QPainterPath, shape)))
        return shape;
    const QRectF rect(widget->rect());
    // Half the height caps the radius, so a low control gets round ends.
    const qreal radius = std::min(defaultCornerRadius, rect.height() / 2);
    shape.addRoundedRect(rect, radius, radius);
    return shape;
}

bool ToviraFocusRing::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn: {
        // Focus events also reach window objects that are not widgets.
        if (!watched->isWidgetType())
            break;
        auto *widget = static_cast<QWidget *>(watched);
        switch (static_cast<QFocusEvent *>(event)->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
            m_keyboardMode = true;
            break;
        case Qt::MouseFocusReason:
            m_keyboardMode = false;
            break;
        // Other reasons, such as focus set by code or a window becoming active, keep the mode the
        // last key or click chose.
        default:
            break;
        }
        follow(m_keyboardMode && widget == QApplication::focusWidget() ? widget : nullptr);
        break;
    }
    case QEvent::FocusOut:
        if (watched == m_widget)
            follow(nullptr);
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
        // A change to an ancestor can move or clip the ring without an event on the widget itself.
        if (m_widget && watched != m_view && watched->isWidgetType()
            && (watched == m_widget || static_cast<QWidget *>(watched)->isAncestorOf(m_widget)))
            place();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void ToviraFocusRing::follow(QWidget *widget)
{
    m_widget = widget;
    place();
}

void ToviraFocusRing::place()
{
    QWidget *widget = m_widget;
    // m_widget is kept while it is hidden, so its next Show event brings the ring back.
    if (!widget || !widget->isVisible()) {
        if (m_view)
            m_view->hide();
        return;
    }
    QWidget *host = widget->window();
    if (!m_view) {
        m_view = new View(host);
    } else if (m_view->parentWidget() != host) {
        // Reparenting hides a widget; the show() at the end brings the view back.
        m_view->setParent(host);
    }
    const QPoint origin = widget->mapTo(host, QPoint());
    const QPainterPath shape = shapeFor(widget);
    const int grow = int(std::ceil(ringWidth)) + 1;
    const QRect ring = shape.boundingRect().toAlignedRect().translated(origin).adjusted(-grow, -grow, grow, grow);
    const QRect shown = ring & visibleArea(widget, host);
    if (shown.isEmpty()) {
        m_view->hide();
        return;
    }
    m_view->setGeometry(shown);
    QColor color = widget->palette().color(QPalette::Active, QPalette::Highlight);
    color.setAlphaF(0.75f);
    // Shifts the shape from widget to view coordinates: a widget at (50, 40) and a view at (46,
    // 36) give a shift of (4, 4), and a view cut off at y = 40 gives (4, 0).
    m_view->setRing(shape.translated(origin - shown.topLeft()), color);
    m_view->raise();
    m_view->show();
}
