#pragma once

#include "ui/scroll_elasticity.h"
#include "ui/tovira_binding.h"
#include "ui/tovira_plain_button_style.h"

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

// Small controls of the menu-bar panel that other screens share.

// A keyboard shortcut drawn as a row of small key caps joined by "+": each key name shown as it is
// (never localized) on a rounded cap, the caps and the "+" between them 2 points apart, vertically
// centred. The key text takes the secondary level of the foreground, the "+" the quaternary level. The
// foreground is the primary label colour of the widget's appearance unless one is set (a button that
// tints its label sets its tint). No keys draw nothing and take no room.
class ShortcutKeyCaps : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal spacing = 2;
    static constexpr qreal capCornerRadius = 4;

    explicit ShortcutKeyCaps(const QStringList &keys, QWidget *parent = nullptr);

    QStringList keys() const { return m_keys; }

    // The colour the caps' levels derive from; none: the primary label colour of the appearance.
    void setForeground(std::optional<QColor> color);

    // The rectangles of the caps and of the "+" separators, in the widget's coordinates (points), in
    // drawing order.
    QList<QRectF> capRects() const;
    QList<QRectF> separatorRects() const;

    // The row's size for `keys` (points), and the row drawn with its top-left corner at `topLeft`, its
    // levels derived from `foreground`, the caps' fill and rim from `primary` (the appearance's label
    // colour). For a control that draws the caps as part of itself.
    static QSizeF size(const QStringList &keys);
    static void draw(QPainter &painter, QPointF topLeft, const QStringList &keys, const QColor &foreground,
        const QColor &primary);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QRectF> rects(bool caps) const;

    QStringList m_keys;
    std::optional<QColor> m_foreground;
};

// A circular dial that sets an angle in degrees by dragging a knob around a ring. It lays itself out in
// the square of the smaller side s of its frame: centre c = (s / 2, s / 2), the knob on the track of
// radius (s - 14) / 2 at the angle, 0 degrees pointing right and angles growing clockwise (y points
// down). A press, and every move of the pointer while pressed, sets the angle to the pointer's direction
// from the centre, whole degrees in 0...360 (halves away from zero).
//
// For assistive technologies it is one adjustable element: "Gradient angle", its value the rounded angle
// and " degrees", stepping by 5 within 0...360. It writes nothing but its binding, and only on the
// pointer and on those steps. A bound value that is not finite is drawn and announced as 0.
class AngleDial : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal trackInset = 14;
    static constexpr qreal knobDiameter = 13;
    static constexpr double accessibilityStep = 5;

    explicit AngleDial(ToviraBinding<double> angle, QWidget *parent = nullptr);

    // The bound angle (degrees), as read now.
    double angle() const;

    // The geometry for a frame of `size`: the centre, the track radius and the knob's centre at
    // `degrees`, in points from the top-left corner.
    static QPointF center(QSizeF size);
    static qreal trackRadius(QSizeF size);
    static QPointF knobCenter(QSizeF size, double degrees);
    // The angle a pointer at `point` gives in a frame of `size`: whole degrees, 0...360.
    static double angleAt(QSizeF size, QPointF point);

    // What assistive technologies read and do.
    QString accessibilityValue() const;
    void accessibilityIncrement();
    void accessibilityDecrement();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void trackBinding();
    void write(double value);

    ToviraBinding<double> m_angle;
    bool m_dragging = false;
};

// The button of the panel's shortcut rows: a rounded highlight (radius 10, continuous corners) that
// answers hover and press, filled and then rimmed 0.5 points wide, without animation, and the
// pointing-hand cursor while the pointer is over the row (one push on entering, one pop on leaving, also
// when the row is hidden or destroyed while hovered). Subclasses draw their label over it.
class MenuRowButtonStyle : public ToviraPlainButtonStyle
{
    Q_OBJECT

public:
    static constexpr qreal cornerRadius = 10;
    static constexpr qreal rimWidth = 0.5;

    explicit MenuRowButtonStyle(QWidget *parent = nullptr);

    // Fill and rim for a state; pressed comes first: primary at 0.08 and 0.08; hovered, not pressed: 0.03
    // and 0.04; neither: clear.
    static std::pair<QColor, QColor> fillAndRim(bool pressed, bool hovered, const QColor &primary);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Makes the scroll area enclosing it rubber-band vertically only when its content is taller than the
// area; the horizontal axis keeps the platform's behaviour.
class ScrollBounceBehaviorModifier : public ScrollElasticityConfigurator
{
    Q_OBJECT

public:
    explicit ScrollBounceBehaviorModifier(QWidget *content);
};

// A clickable row: a symbol and a title (already translated, shown as given) at the leading edge and the
// key caps of the shortcut that does the same at the trailing edge, padded 6 points at the sides and 5 at
// top and bottom. A click anywhere in it, the empty space between title and caps included, runs `action`
// once; the caps are only a hint and bind no key.
class MenuShortcutRow : public MenuRowButtonStyle
{
    Q_OBJECT

public:
    MenuShortcutRow(const QString &label, const QString &icon, const QStringList &keys, std::function<void()> action,
        QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QString icon() const { return m_icon; }
    QStringList keys() const { return m_keys; }
    // The key caps' widget, for tests.
    ShortcutKeyCaps *keyCaps() const { return m_caps; }

private:
    QString m_label;
    QString m_icon;
    QStringList m_keys;
    ShortcutKeyCaps *m_caps = nullptr;
};
