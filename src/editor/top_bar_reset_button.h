#pragma once

#include "ui/tovira_fade.h"
#include "ui/tovira_plain_button_style.h"

#include <functional>

// A reset button of the editor's top bar: a symbol (12 points, medium) and a label (11 points, medium,
// never cut short), white at 0.65, brighter (0.85) under the pointer, padded 10 × 6 points on a capsule
// that is also the click and hover area, white at 0.06 and fainter (0.04) under the pointer. Hover eases
// out over 0.15 s. A click calls `action`; the label is the accessible name. Main thread only.
class TopBarResetButton : public ToviraPlainButtonStyle
{
    Q_OBJECT

public:
    static constexpr qreal iconPointSize = 12;
    static constexpr qreal horizontalPadding = 10;
    static constexpr qreal verticalPadding = 6;
    static constexpr qreal itemSpacing = 5;
    static constexpr double hoverDuration = 0.15;

    TopBarResetButton(const QString &label, const QString &icon, std::function<void()> action,
        QWidget *parent = nullptr);
    ~TopBarResetButton() override;

    QString label() const { return m_label; }
    QString icon() const { return m_icon; }
    // Icon and text colour, and the capsule's fill, at rest or under the pointer.
    static QColor glyphColor(bool hovered);
    static QColor fill(bool hovered);

    // How the button is drawn while its group comes or goes: at `opacity`, scaled by `scale` about
    // `origin` (the button's coordinates, points). Fully there: 1, 1.
    void setTransition(qreal opacity, qreal scale, QPointF origin);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    QString m_icon;
    ToviraFade m_hover;
    qreal m_transitionOpacity = 1;
    qreal m_transitionScale = 1;
    QPointF m_transitionOrigin;
};
