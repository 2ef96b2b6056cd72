#pragma once

#include "ui/tovira_fade.h"
#include "ui/tovira_plain_button_style.h"

#include <functional>

// What the panel's close and reset buttons share: a plain button that runs `action` once per click and
// whose hover look cross-fades over 0.18 s (ease-out), turning back from wherever it is when the pointer
// leaves half-way. The fade runs also under Reduce Motion: it changes colours, not places.
class ToviraPanelButton : public ToviraPlainButtonStyle
{
    Q_OBJECT

public:
    static constexpr double hoverFadeDuration = 0.18;
    static constexpr qreal rimWidth = 0.6;

    ~ToviraPanelButton() override;

    // How far the hover look shows: 0 at rest, 1 hovered.
    qreal hoverFraction() const { return m_hover.value(); }

protected:
    ToviraPanelButton(std::function<void()> action, QWidget *parent);

    // White at `restingOpacity` at rest, at 0.92 hovered, at the current hover fraction.
    QColor glyphColor(qreal restingOpacity) const;
    // ToviraColors::whiteOverlay045 at rest, whiteOverlay068 hovered, at the current hover fraction.
    QColor fillColor() const;
    // Fills `shape` and rims it with ToviraColors::whiteOverlay060, the rim centred on the outline.
    void drawBackground(QPainter &painter, const QPainterPath &shape) const;

private:
    ToviraFade m_hover;
};
