#pragma once

#include "ui/tovira_panel_button.h"

// A capsule button showing the symbol "arrow.counterclockwise" and the localized word "Reset" (also its
// accessible name), for resetting a panel (ToviraPanelButton).
class ToviraPanelResetButton : public ToviraPanelButton
{
    Q_OBJECT

public:
    explicit ToviraPanelResetButton(std::function<void()> action, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
