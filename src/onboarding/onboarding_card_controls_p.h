#pragma once

#include "ui/tovira_plain_button_style.h"

#include <QImage>
#include <QMarginsF>
#include <QString>

class OnboardingHoverEffectModifier;

// The tutorial card's buttons: the skip chip, Back, the primary capsule (Continue, "Start Using Tovira")
// and the page dots. Sizes in points; main thread only.
namespace onboarding_card {

// A capsule with a label of a text and optional symbols, drawn through its hover effect. The widget
// reaches past the capsule by outerMargins() (room for the hover growth, the glow and the shadow) and
// lies over its neighbours there; only the capsule takes clicks. While not interactive the button is
// disabled, its hover effect off and its look dimmed.
class CapsuleButton : public ToviraPlainButtonStyle
{
public:
    enum class Kind {
        chip, // the skip chip: chip font, white at 0.78, dark fill
        secondary, // Back: button font, white at 0.78, light fill
        primary, // Continue and Start: button font, white, the primary gradient and a shadow
    };

    struct Label
    {
        QString text;
        QString leadingSymbol; // in the label's font size
        QString trailingSymbol; // 11 points semibold, 4 points after the text
    };

    // `shadowRadius` is the primary capsule's (ignored for the others).
    CapsuleButton(Kind kind, const Label &label, qreal hoverScale, qreal shadowRadius, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    QString text() const { return m_label.text; }
    bool isInteractive() const { return m_interactive; }
    void setInteractive(bool interactive);
    OnboardingHoverEffectModifier *hoverEffect() const { return m_hover; }

    QSizeF capsuleSize() const;
    QMarginsF outerMargins() const;
    // Moves and sizes the widget so that its capsule's top-left corner is at `topLeft` (parent's coordinates).
    void placeCapsule(QPointF topLeft);
    // The capsule in the parent's coordinates.
    QRectF capsuleGeometry() const;

    QSize sizeHint() const override;

protected:
    bool hitButton(const QPoint &pos) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF capsuleRect() const;
    QColor labelColor() const;

    Kind m_kind;
    Label m_label;
    qreal m_shadowRadius;
    bool m_interactive = true;
    OnboardingHoverEffectModifier *m_hover;
};

// One page dot: a circle of 8 points, in the accent colour for the current page, white at 0.55 otherwise.
class PageDot : public ToviraPlainButtonStyle
{
public:
    static constexpr int side = 8;

    PageDot(int position, bool isCurrent, QWidget *parent = nullptr);

    int position() const { return m_position; }
    bool isCurrent() const { return m_isCurrent; }
    QSize sizeHint() const override { return { side, side }; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_position;
    bool m_isCurrent;
};

// The bundled "AppIconSmall" image drawn at `side` points, clipped to a continuous rounded rectangle of
// `radius`; with `framed`, the rectangle is stroked in white at 0.12 (width 1) and casts a shadow (black
// at 0.3, radius 8, 2 points down), which the widget makes room for around the image.
class AppIconView : public QWidget
{
public:
    AppIconView(qreal side, qreal radius, bool framed, QWidget *parent = nullptr);

    // The image's square in the widget.
    QRectF imageRect() const;
    QMarginsF outerMargins() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_side;
    qreal m_radius;
    bool m_framed;
    // The image rendered at the pixels per point it was last painted at: a repaint reads no file.
    QImage m_image;
};

} // namespace onboarding_card
