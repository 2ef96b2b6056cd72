/*
 * Hands the base an invalid colour and overrides paintColor() to work out the current one at each
 * call.
 */
#include "ui/tovira_divider.h"

#include "ui/tovira_colors.h"

ToviraDivider::ToviraDivider(QWidget *parent)
    : ToviraHairline(QColor(), Orientation::horizontal, parent)
{
    ToviraColors::repaintOnAppearanceChange(this);
}

QColor ToviraDivider::paintColor() const
{
    return ToviraColors::primary(ToviraColors::appearanceOf(this), 0.15);
}
