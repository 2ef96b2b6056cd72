#pragma once

#include "ui/tovira_fade.h"
#include "ui/tovira_plain_button_style.h"

#include <functional>

// A 28-point circular button showing the symbol "xmark", for closing a panel. Runs `action` once per click.
// Hovering brightens the glyph and the fill with a 0.18 s ease-out cross-fade that turns back from wherever
// it is; it runs also under Reduce Motion, being a change of colour, not of place.
class ToviraPanelCloseButton : public ToviraPlainButtonStyle
{
    Q_OBJECT

public:
    static constexpr qreal diameter = 28;
    static constexpr double hoverFadeDuration = 0.18;

    explicit ToviraPanelCloseButton(std::function<void()> action, QWidget *parent = nullptr);
    ~ToviraPanelCloseButton() override;

    QSize sizeHint() const override;
    // How far the hover look is shown: 0 at rest, 1 hovered.
    qreal hoverFraction() const { return m_hover.value(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ToviraFade m_hover;
};
