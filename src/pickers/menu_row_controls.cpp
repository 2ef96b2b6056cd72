/*
 * Implements the controls inside menu rows: key caps, an angle dial, and a highlighted row button
 * that the shortcut row fills with a title and caps. One layout function places the caps for
 * sizing, painting and the rectangle queries alike. In the dial, pointer input and accessibility
 * steps both end in write(), which stores through the binding, repaints and announces the value.
 * The dial keeps no angle of its own; it reads the binding each time and renews its observation
 * after each reported change.
 */
#include "pickers/menu_row_controls.h"

#include "pickers/menu_panel_parts.h"

#include "kit/localization.h"
#include "kit/main_queue.h"
#include "kit/observable.h"
#include "kit/text/text_line.h"
#include "ui/tovira_colors.h"
#include "ui/tovira_shape.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The hierarchical levels of a foreground: the text of a cap and the "+" between caps.
constexpr qreal secondaryLevel = 0.5;
constexpr qreal quaternaryLevel = 0.18;

constexpr qreal capHorizontalPadding = 4;
constexpr qreal capVerticalPadding = 2;
constexpr qreal capRimWidth = 0.5;

// Scales the colour's own alpha instead of replacing it, so a translucent colour stays in
// proportion: 0.8 at an opacity of 0.5 becomes 0.4.
QColor withOpacity(QColor color, qreal opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

// Measuring and drawing both build their line here, so the font and thus the width agree; layout
// passes black because colour does not affect size.
kit::TextLine capText(const QString &key, const QColor &color)
{
    return kit::TextLine(
        kit::AttributedString(key, { kit::Font::roundedSystemFont(10, kit::FontWeight::medium), color }));
}

kit::TextLine plusText(const QColor &color)
{
    return kit::TextLine(kit::AttributedString(kit::tr("+"), { kit::Font::systemFont(9, kit::FontWeight::medium), color }));
}

qreal lineHeight(const kit::TextLine &line)
{
    return line.ascent() + line.descent();
}

// One cap or one "+" of a row of key caps, at its place in the row (points, the row's top-left at 0, 0).
struct KeyCapItem
{
    QString text;
    // Decides whether the item is drawn with a fill, a rim and padding, and which of the two
    // rectangle queries returns it.
    bool isCap;
    QRectF rect;
};

// Places the items from left to right, with a "+" before each key but the first. Two caps 20 wide
// with a plus 6 wide and spacing s start at 0, 20 + s and 26 + 2s. No keys give an empty list.
QList<KeyCapItem> keyCapItems(const QStringList &keys)
{
    QList<KeyCapItem> result;
    qreal x = 0;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (i > 0) {
            const kit::TextLine plus = plusText(Qt::black);
            result.append({ kit::tr("+"), false, QRectF(x, 0, plus.advanceWidth(), lineHeight(plus)) });
            x += plus.advanceWidth() + ShortcutKeyCaps::spacing;
        }
        const kit::TextLine cap = capText(keys.at(i), Qt::black);
        const QSizeF capSize(cap.advanceWidth() + 2 * capHorizontalPadding, lineHeight(cap) + 2 * capVerticalPadding);
        result.append({ keys.at(i), true, QRectF(QPointF(x, 0), capSize) });
        // The spacing after the last cap moves only x and enters no rectangle, so it does not
        // widen the row.
        x += capSize.width() + ShortcutKeyCaps::spacing;
    }
    // A pass of its own: the tallest item must be known before the others can be centred against
    // it.
    qreal height = 0;
    for (const KeyCapItem &item : result)
        height = std::max(height, item.rect.height());
    // Vertically centred in the row.
    for (KeyCapItem &item : result)
        item.rect.moveTop((height - item.rect.height()) / 2);
    return result;
}

// Whole degrees, halves away from zero (std::round's rule).
double roundedDegrees(double degrees)
{
    return std::round(degrees);
}

// The binding may hold NaN or infinity, which would spoil the clamping of steps and the cast to
// whole degrees.
double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

// QAccessibleWidget already offers the action interface: the dial adds its two steps to it.
class AccessibleAngleDial : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit AccessibleAngleDial(AngleDial *dial)
        : QAccessibleWidget(dial, QAccessible::Dial)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The explicit cast matters: the value interface is a second base with its own address,
        // and a plain `this` turned into void * would point at the wrong one.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // One element: whatever the dial holds is not read apart.
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return kit::tr("Gradient angle");
        case QAccessible::Value:
            return dial()->accessibilityValue();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QVariant currentValue() const override { return finiteOrZero(dial()->angle()); }
    // Assistive technologies set values in steps; the dial takes them only as one step up or down.
    void setCurrentValue(const QVariant &value) override
    {
        // Only the direction counts: asking for 90 at an angle of 30 moves up by one step, not to
        // 90. An equal value does nothing.
        const double wanted = value.toDouble();
        const double now = finiteOrZero(dial()->angle());
        if (wanted > now)
            dial()->accessibilityIncrement();
        else if (wanted < now)
            dial()->accessibilityDecrement();
    }
    // Both ends belong to the range, matching the limits of the steps and angleAt(), which can
    // round 359.6 up to 360.
    QVariant maximumValue() const override { return 360.0; }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return AngleDial::accessibilityStep; }

    QStringList actionNames() const override
    {
        // Replaces the base class's list, so these two are the only actions offered; doAction()
        // ignores other names.
        return { QAccessibleActionInterface::increaseAction(), QAccessibleActionInterface::decreaseAction() };
    }
    void doAction(const QString &name) override
    {
        if (name == QAccessibleActionInterface::increaseAction())
            dial()->accessibilityIncrement();
        else if (name == QAccessibleActionInterface::decreaseAction())
            dial()->accessibilityDecrement();
    }

private:
    // The cast holds because the factory below creates this interface only for objects it has
    // matched to the AngleDial class name.
    AngleDial *dial() const { return static_cast<AngleDial *>(widget()); }
};

// Qt tries the object's own class name and then those of its base classes, so a subclass of the
// dial can match too. Null lets Qt go on looking.
QAccessibleInterface *accessibleDialFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("AngleDial") && object != nullptr && object->isWidgetType())
        return new AccessibleAngleDial(static_cast<AngleDial *>(object));
    return nullptr;
}

} // namespace

// ---- ShortcutKeyCaps ------------------------------------------------------------------------------------------

ShortcutKeyCaps::ShortcutKeyCaps(const QStringList &keys, QWidget *parent)
    : QWidget(parent)
    , m_keys(keys)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ToviraColors::repaintOnAppearanceChange(this);
}

void ShortcutKeyCaps::setForeground(std::optional<QColor> color)
{
    // Colours only the key texts and the "+"; the caps' fill and rim keep the appearance's primary
    // colour. No value returns the texts to primary as well.
    m_foreground = color;
    update();
}

QSizeF ShortcutKeyCaps::size(const QStringList &keys)
{
    // Starts as a null rectangle, which united() ignores, so an empty list yields a size of 0 × 0.
    QRectF bounds;
    for (const KeyCapItem &item : keyCapItems(keys))
        bounds = bounds.united(item.rect);
    return bounds.size();
}

void ShortcutKeyCaps::draw(QPainter &painter, QPointF topLeft, const QStringList &keys, const QColor &foreground,
    const QColor &primary)
{
    // The painter belongs to the caller, so the antialiasing set here must not outlast the call.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const KeyCapItem &item : keyCapItems(keys)) {
        const QRectF rect = item.rect.translated(topLeft);
        if (item.isCap) {
            ToviraShape::fillAndRim(painter, ToviraShape::roundedRect(rect, capCornerRadius),
                withOpacity(primary, 0.1), withOpacity(primary, 0.18), capRimWidth);
            const kit::TextLine text = capText(item.text, withOpacity(foreground, secondaryLevel));
            // The line is placed by its baseline, hence the ascent on top of the cap's padding.
            text.draw(painter, QPointF(rect.left() + capHorizontalPadding, rect.top() + capVerticalPadding + text.ascent()));
        } else {
            const kit::TextLine text = plusText(withOpacity(foreground, quaternaryLevel));
            text.draw(painter, QPointF(rect.left(), rect.top() + text.ascent()));
        }
    }
    painter.restore();
}

QList<QRectF> ShortcutKeyCaps::rects(bool caps) const
{
    // The same vertical offset as in paintEvent(), so the rectangles match the drawing: a row 16
    // high in a widget 20 high starts at 2.
    const QPointF origin(0, (height() - size(m_keys).height()) / 2);
    QList<QRectF> result;
    for (const KeyCapItem &item : keyCapItems(m_keys))
        if (item.isCap == caps)
            result.append(item.rect.translated(origin));
    return result;
}

QList<QRectF> ShortcutKeyCaps::capRects() const
{
    return rects(true);
}

QList<QRectF> ShortcutKeyCaps::separatorRects() const
{
    return rects(false);
}

QSize ShortcutKeyCaps::sizeHint() const
{
    const QSizeF content = size(m_keys);
    return QSize(int(std::ceil(content.width())), int(std::ceil(content.height())));
}

void ShortcutKeyCaps::paintEvent(QPaintEvent *)
{
    if (m_keys.isEmpty())
        return;
    QPainter painter(this);
    const kit::Appearance::Name appearance = ToviraColors::appearanceOf(this);
    const QColor primary = ToviraColors::primary(appearance);
    draw(painter, QPointF(0, (height() - size(m_keys).height()) / 2), m_keys, m_foreground.value_or(primary), primary);
}

// ---- AngleDial ------------------------------------------------------------------------------------------------

AngleDial::AngleDial(ToviraBinding<double> angle, QWidget *parent)
    : QWidget(parent)
    , m_angle(std::move(angle))
{
    // The static's initializer runs once, with the first dial. It comes before
    // setAccessibleName(), whose event may already make Qt look for the dial's interface.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleDialFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(kit::tr("Gradient angle"));
    ToviraColors::repaintOnAppearanceChange(this);
    trackBinding();
}

double AngleDial::angle() const
{
    // Reads 0 without a getter. The bound value is returned as it is, neither rounded nor limited,
    // so callers guard against non-finite values themselves.
    return m_angle.get ? m_angle.get() : 0.0;
}

QPointF AngleDial::center(QSizeF size)
{
    // The dial fills the square at the frame's top left and is not centred in a longer frame: 80 ×
    // 56 gives (28, 28).
    const qreal side = std::min(size.width(), size.height());
    return QPointF(side / 2, side / 2);
}

qreal AngleDial::trackRadius(QSizeF size)
{
    // The inset comes off the diameter, so the knob's path moves inwards by half of it.
    return (std::min(size.width(), size.height()) - trackInset) / 2;
}

QPointF AngleDial::knobCenter(QSizeF size, double degrees)
{
    // 0 points right and angles grow clockwise, because y grows downwards: 90 puts the knob
    // straight below the centre.
    const double theta = finiteOrZero(degrees) * std::numbers::pi / 180.0;
    const QPointF c = center(size);
    const qreal r = trackRadius(size);
    return QPointF(c.x() + r * std::cos(theta), c.y() + r * std::sin(theta));
}

// The inverse of knobCenter(), up to rounding; the distance from the centre does not matter. A
// point straight above gives -90 from atan2, which becomes 270. The centre itself gives 0, and
// 359.6 rounds to 360, so both ends can occur.
double AngleDial::angleAt(QSizeF size, QPointF point)
{
    const QPointF c = center(size);
    double degrees = std::atan2(point.y() - c.y(), point.x() - c.x()) * 180.0 / std::numbers::pi;
    if (degrees < 0)
        degrees += 360.0;
    return roundedDegrees(degrees);
}

QString AngleDial::accessibilityValue() const
{
    // Made finite before the cast, which is undefined for NaN and infinity.
    const auto degrees = static_cast<long long>(roundedDegrees(finiteOrZero(angle())));
    return kit::tr("%1 degrees").arg(QLocale().toString(degrees));
}

void AngleDial::accessibilityIncrement()
{
    // Stops at 360 instead of wrapping round to 0; a bound value already above 360 is brought down
    // to it.
    write(std::min(finiteOrZero(angle()) + accessibilityStep, 360.0));
}

void AngleDial::accessibilityDecrement()
{
    // Stops at 0 instead of wrapping round to 360.
    write(std::max(finiteOrZero(angle()) - accessibilityStep, 0.0));
}

void AngleDial::write(double value)
{
    if (m_angle.set)
        m_angle.set(value);
    // The repaint reads the angle back through the binding, so it must come after the setter has
    // run.
    update();
    QAccessibleValueChangeEvent event(this, value);
    QAccessible::updateAccessibility(&event);
}

void AngleDial::trackBinding()
{
    // The bound value may change elsewhere (another control of the same gradient): redraw when it does.
    QPointer<AngleDial> self(this);
    // The first function reads the angle so that the tracking learns what to watch. The second
    // must set up tracking again, or later changes would go unnoticed. Its work is queued on the
    // main queue, and the QPointer is tested only when that block runs, as the dial may have been
    // deleted while it waited.
    kit::withObservationTracking([this] { return angle(); },
        [self] {
            kit::MainQueue::async([self] {
                if (self) {
                    self->update();
                    self->trackBinding();
                }
            });
        });
}

QSize AngleDial::sizeHint() const
{
    return QSize(56, 56);
}

void AngleDial::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF frame = size();
    const qreal side = std::min(frame.width(), frame.height());
    const QRectF square(0, 0, side, side);
    const QColor primary = ToviraColors::primary(ToviraColors::appearanceOf(this));
    const auto stroke = [&painter](const QColor &color, qreal width) {
        QPen pen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
    };
    // The ring: its stroke is centred on the frame's circle, as the shape's stroke is.
    QColor ring = primary;
    ring.setAlphaF(float(primary.alphaF() * 0.12));
    stroke(ring, 8);
    painter.drawEllipse(square);
    QColor inner = primary;
    inner.setAlphaF(float(primary.alphaF() * 0.18));
    stroke(inner, 1);
    // The 8 pt ring reaches 4 pt inside the square, so this thin circle, inset by 4, runs along
    // the ring's inner edge.
    painter.drawEllipse(square.adjusted(4, 4, -4, -4));

    const QPointF c = center(frame);
    const QPointF knob = knobCenter(frame, angle());
    stroke(QColor::fromRgbF(1, 1, 1, 0.75f), 2);
    painter.drawLine(c, knob);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // Drawn last, so the knob covers the end of the line from the centre.
    painter.drawEllipse(knob, knobDiameter / 2, knobDiameter / 2);
}

void AngleDial::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Only the dial's circle takes the pointer.
    const QSizeF frame = size();
    const QPointF offset = event->position() - center(frame);
    const qreal radius = std::min(frame.width(), frame.height()) / 2;
    // Compares squared lengths, which saves a square root. In a 56 × 56 dial the corner (0, 0)
    // gives 28² + 28² = 1568 against 784, so it is ignored and Qt offers the press to the parent.
    if (offset.x() * offset.x() + offset.y() * offset.y() > radius * radius) {
        event->ignore();
        return;
    }
    m_dragging = true;
    // A press alone already sets the angle, so a click without a drag works.
    write(angleAt(frame, event->position()));
    event->accept();
}

void AngleDial::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // No circle test here: Qt keeps sending moves to the widget that took the press, so a drag
    // goes on outside the circle, where only the direction from the centre counts.
    write(angleAt(size(), event->position()));
    event->accept();
}

void AngleDial::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // The last press or move has already stored the angle, so nothing is written here.
    m_dragging = false;
    event->accept();
}

// ---- MenuRowButtonStyle ---------------------------------------------------------------------------------------

MenuRowButtonStyle::MenuRowButtonStyle(QWidget *parent)
    : ToviraPlainButtonStyle(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    ToviraColors::repaintOnAppearanceChange(this);
    // The highlight follows the pressed state as well as the hover.
    connect(this, &QAbstractButton::pressed, this, qOverload<>(&QWidget::update));
    connect(this, &QAbstractButton::released, this, qOverload<>(&QWidget::update));
}

std::pair<QColor, QColor> MenuRowButtonStyle::fillAndRim(bool pressed, bool hovered, const QColor &primary)
{
    // Tested before the hover, since a pressed button is usually hovered too and must show the
    // stronger highlight.
    if (pressed)
        return { withOpacity(primary, 0.08), withOpacity(primary, 0.08) };
    if (hovered)
        return { withOpacity(primary, 0.03), withOpacity(primary, 0.04) };
    return { Qt::transparent, Qt::transparent };
}

void MenuRowButtonStyle::paintEvent(QPaintEvent *)
{
    const auto [fill, rim] = fillAndRim(isDown(), isHovered(), ToviraColors::primary(ToviraColors::appearanceOf(this)));
    // Fully transparent at rest, so there is nothing to draw. The button paints only its
    // highlight; a row's contents are child widgets.
    if (fill.alpha() == 0 && rim.alpha() == 0)
        return;
    QPainter painter(this);
    ToviraShape::fillAndRim(painter, ToviraShape::roundedRect(QRectF(rect()), cornerRadius), fill, rim, rimWidth);
}

// ---- ScrollBounceBehaviorModifier -----------------------------------------------------------------------------

ScrollBounceBehaviorModifier::ScrollBounceBehaviorModifier(QWidget *content)
    : ScrollElasticityConfigurator(QScrollerProperties::OvershootWhenScrollable, content)
{
}

// ---- MenuShortcutRow ------------------------------------------------------------------------------------------

MenuShortcutRow::MenuShortcutRow(const QString &label, const QString &icon, const QStringList &keys,
    std::function<void()> action, QWidget *parent)
    : MenuRowButtonStyle(parent)
    , m_label(label)
    , m_icon(icon)
    , m_keys(keys)
{
    // The visible title is a child widget and the button's own text stays empty, so assistive
    // technologies need the name set here.
    setAccessibleName(label);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 5, 6, 5);
    layout->setSpacing(8);
    // The title's label: the symbol, then the text.
    auto *title = new QHBoxLayout;
    title->setSpacing(6);
    // The symbol and the text let mouse events through by themselves, so clicks on them reach the
    // row.
    title->addWidget(new MenuSymbol(icon, 12, kit::FontWeight::medium, MenuForeground::primary), 0, Qt::AlignVCenter);
    title->addWidget(new MenuText(label, kit::Font::systemFont(12, kit::FontWeight::medium), MenuForeground::primary),
        0, Qt::AlignVCenter);
    layout->addLayout(title);
    // Takes up the spare width, which keeps the caps at the trailing edge.
    layout->addStretch(1);
    m_caps = new ShortcutKeyCaps(keys);
    // The caps are part of the row's label: clicks on them are the row's.
    m_caps->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_caps, 0, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The connection owns the moved action, which therefore lives as long as the row stays
    // connected; an empty one makes a click do nothing.
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
}
