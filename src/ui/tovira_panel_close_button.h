#pragma once

#include "ui/tovira_panel_button.h"

// A 28-point circular button showing the symbol "xmark", for closing a panel (ToviraPanelButton).
class ToviraPanelCloseButton : public ToviraPanelButton
{
    Q_OBJECT

public:
    static constexpr qreal diameter = 28;

    explicit ToviraPanelCloseButton(std::function<void()> action, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
