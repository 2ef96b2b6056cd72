/*
 * Turns enter, leave and hide events into one hover flag and keeps this widget's entry on the
 * cursor stack in step with it. event() feeds setHovered(), which alone changes the flag, so a
 * push is matched by one pop, made either by a later event or by the destructor.
 */
#include "ui/tovira_plain_button_style.h"

#include "kit/widgets/cursor_stack.h"

#include <QEvent>

ToviraPlainButtonStyle::ToviraPlainButtonStyle(QWidget *parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

ToviraPlainButtonStyle::~ToviraPlainButtonStyle()
{
    // Only the cursor is put back: a signal now would reach subclasses that are already destroyed.
    if (m_hovered)
        kit::CursorStack::pop(this);
}

bool ToviraPlainButtonStyle::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        setHovered(true);
        break;
    case QEvent::Leave:
    case QEvent::Hide:
        setHovered(false);
        break;
    default:
        break;
    }
    return QAbstractButton::event(event);
}

bool ToviraPlainButtonStyle::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

void ToviraPlainButtonStyle::setHovered(bool hovered)
{
    // A Hide that follows a Leave finds the flag already false and stops here, so nothing is
    // popped twice.
    if (hovered == m_hovered) {
        return;
    }
    m_hovered = hovered;
    if (hovered) {
        kit::CursorStack::push(this, Qt::PointingHandCursor);
    } else {
        kit::CursorStack::pop(this);
    }
    update();
    emit hoveredChanged(hovered);
}
