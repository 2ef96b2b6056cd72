#pragma once

#include "ui/tovira_fade.h"
#include "ui/tovira_plain_button_style.h"

#include <functional>

// A capsule button showing the symbol "arrow.counterclockwise" and the localized word "Reset" (also its
// accessible name), for resetting a panel. Runs `action` once per click. Its hover look cross-fades like
// the close button's.
class ToviraPanelResetButton : public ToviraPlainButtonStyle
{
    Q_OBJECT

public:
    static constexpr double hoverFadeDuration = 0.18;

    explicit ToviraPanelResetButton(std::function<void()> action, QWidget *parent = nullptr);
    ~ToviraPanelResetButton() override;

    QSize sizeHint() const override;
    qreal hoverFraction() const { return m_hover.value(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ToviraFade m_hover;
};
