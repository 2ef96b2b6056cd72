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
    setHovered(false);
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
