#pragma once

#include "ui/tovira_hairline.h"

// The standard horizontal separator: a hairline in the primary label colour at 0.15, resolved at paint
// time so it follows the light or dark appearance.
class ToviraDivider : public ToviraHairline
{
    Q_OBJECT

public:
    explicit ToviraDivider(QWidget *parent = nullptr);

protected:
    QColor paintColor() const override;
};
