/*
 * Paints one tab, measures the width it needs and describes it to assistive tools. New values
 * arrive through setValue, which starts the selection fade and asks for a new layout or repaint;
 * hover changes start a second fade. Painting blends colours from the current value of both fades,
 * while font weights follow the selected flag directly. Measuring and painting share the same text
 * helper and spacing constants, which must stay in step or the content no longer fits its width.
 */
#include "mainwindow/filter_tab_cell.h"

#include "kit/graphics/symbols.h"
#include "kit/localization.h"
#include "kit/text/text_line.h"
#include "ui/tovira_colors.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal iconSide = 11;
// Used twice in a row: between symbol and title, and between title and count.
constexpr qreal spacing = 6;
constexpr qreal barHeight = 2;

kit::TextLine line(const QString &text, qreal size, qreal weight, const QColor &color)
{
    kit::TextAttributes attributes;
    attributes.font = kit::Font::systemFont(size, weight);
    attributes.foregroundColor = color;
    return kit::TextLine(kit::AttributedString(text, attributes));
}

// Linear blend: t = 0 gives the first value and t = 1 the second, so 0.2 to 1.0 at 0.25 gives 0.4.
qreal mix(qreal from, qreal to, qreal t)
{
    return from + (to - from) * t;
}

QColor mix(const QColor &from, const QColor &to, qreal t)
{
    return QColor::fromRgbF(float(mix(from.redF(), to.redF(), t)), float(mix(from.greenF(), to.greenF(), t)),
        float(mix(from.blueF(), to.blueF(), t)), float(mix(from.alphaF(), to.alphaF(), t)));
}

// Reads everything live from the cell and stores no copy, so it cannot fall out of step with
// setValue.
class FilterTabAccessible : public QAccessibleWidget
{
public:
    explicit FilterTabAccessible(FilterTabCell *tab)
        : QAccessibleWidget(tab, QAccessible::Button)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return tab()->label();
        case QAccessible::Description:
            return FilterTabCell::accessibilityHint();
        case QAccessible::Value:
            return tab()->accessibilityValue();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        s.selected = tab()->isSelected();
        return s;
    }

    QStringList actionNames() const override { return { pressAction() }; }
    void doAction(const QString &name) override
    {
        // Goes through click, so an assistive press takes the same route as a mouse click and ends
        // in the cell's action.
        if (name == pressAction())
            tab()->click();
    }

private:
    FilterTabCell *tab() const { return static_cast<FilterTabCell *>(widget()); }
};

QAccessibleInterface *filterTabAccessibleFactory(const QString &className, QObject *object)
{
    // The class name is what makes the cast below valid. Null tells Qt that this factory does not
    // handle the object.
    if (className == QLatin1String("FilterTabCell") && object && object->isWidgetType())
        return new FilterTabAccessible(static_cast<FilterTabCell *>(object));
    return nullptr;
}

} // namespace

// The selection fade starts at its end value, so a tab created as selected shows the accent look
// at once instead of easing in.
FilterTabCell::FilterTabCell(
    const QString &icon, const QString &label, int count, bool isSelected, std::function<void()> action, QWidget *parent)
    : ToviraPlainButtonStyle(parent)
    , m_hover(this, 0.0)
    , m_selected(this, isSelected ? 1.0 : 0.0)
{
    // A static initialiser runs once per process, so the factory is installed a single time
    // however many tabs are made.
    static const bool installed = [] {
        QAccessible::installFactory(filterTabAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("filterTab"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // The action is looked up at the click, so one connection serves every action that setValue
    // puts in later.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_action)
            m_action();
    });
    connect(this, &ToviraPlainButtonStyle::hoveredChanged, this,
        [this](bool hovered) { m_hover.animateTo(hovered ? 1.0 : 0.0, animation); });
    ToviraColors::repaintOnAppearanceChange(this);
    setValue(icon, label, count, isSelected, std::move(action));
}

void FilterTabCell::setValue(
    const QString &icon, const QString &label, int count, bool isSelected, std::function<void()> action)
{
    m_action = std::move(action);
    // Must be worked out before the members are overwritten below, or no difference would ever be
    // found.
    const bool resized = icon != m_icon || label != m_label || count != m_count;
    m_icon = icon;
    m_label = label;
    m_count = count;
    if (isSelected != m_isSelected) {
        m_isSelected = isSelected;
        m_selected.animateTo(isSelected ? 1.0 : 0.0, animation);
        // Selected text is semibold: a little wider.
        updateGeometry();
    }
    setAccessibleName(m_label);
    setAccessibleDescription(accessibilityHint());
    if (resized)
        updateGeometry();
    update();
}

QString FilterTabCell::countText() const
{
    return kit::tr("%1").arg(m_count);
}

QString FilterTabCell::accessibilityValue() const
{
    return m_isSelected ? kit::tr("Selected") : kit::tr("Not selected");
}

QString FilterTabCell::accessibilityHint()
{
    return kit::tr("Filters clock faces by category");
}

void FilterTabCell::setCompaction(qreal sidePadding, bool showsIcon)
{
    // Clamped before the comparison, so a request of 12 on a tab already at 8 changes nothing and
    // causes no new layout.
    sidePadding = std::clamp(sidePadding, leastSidePadding, naturalSidePadding);
    if (sidePadding == m_sidePadding && showsIcon == m_showsIcon)
        return;
    m_sidePadding = sidePadding;
    m_showsIcon = showsIcon;
    updateGeometry();
    update();
}

qreal FilterTabCell::widthFor(qreal sidePadding, bool showsIcon) const
{
    // The selected (semibold) widths, so that selecting a tab never truncates it.
    const kit::TextLine label = line(m_label, 12, kit::FontWeight::semibold, Qt::black);
    const kit::TextLine count = line(countText(), 10, kit::FontWeight::medium, Qt::black);
    // With the symbol and 8 pt padding the fixed part is 8 + 17 + 6 + 8 = 39 pt; without it and at
    // 2 pt padding it is 2 + 6 + 2 = 10 pt. The text widths come on top.
    return sidePadding + (showsIcon ? iconSide + spacing : 0) + label.advanceWidth() + spacing + count.advanceWidth()
        + sidePadding;
}

QSize FilterTabCell::sizeHint() const
{
    // Rounded up, since a fraction lost here would leave the text too little room. The height is
    // only a hint, as the vertical policy is expanding.
    return QSize(int(std::ceil(widthFor(m_sidePadding, m_showsIcon))), 30);
}

QSize FilterTabCell::minimumSizeHint() const
{
    // The same as the size hint, so a layout has no smaller size to squeeze the tab to; narrowing
    // goes through setCompaction.
    return sizeHint();
}

void FilterTabCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const kit::Appearance::Name appearance = ToviraColors::appearanceOf(this);
    const qreal selected = m_selected.value();
    // The hover fill gives way as the selection fades in: fully hovered and a quarter selected
    // gives 0.75, and so a fill factor of 0.03.
    const qreal hover = m_hover.value() * (1 - selected);
    const QColor accent = ToviraColors::accent(appearance);
    const QColor primary = ToviraColors::primary(appearance);

    if (hover > 0)
        painter.fillRect(rect(), ToviraColors::primary(appearance, 0.04 * hover));

    const QColor foreground = mix(primary, accent, selected);
    // Weight cannot be blended like the colour, so it switches at once with the flag while the
    // colour eases.
    const qreal weight = m_isSelected ? kit::FontWeight::semibold : kit::FontWeight::regular;
    const kit::TextLine label = line(m_label, 12, weight, foreground);
    QColor countColor = mix(ToviraColors::primary(appearance, 0.5), QColor::fromRgbF(float(accent.redF()),
        float(accent.greenF()), float(accent.blueF()), 0.6f), selected);
    const kit::TextLine count = line(countText(), 10, kit::FontWeight::medium, countColor);

    const qreal iconWidth = m_showsIcon ? iconSide + spacing : 0;
    const qreal contentWidth = iconWidth + label.advanceWidth() + spacing + count.advanceWidth();
    // Centres the content: 80 pt in a 100 pt tab starts at 10. In a tab narrower than its content
    // x turns negative and both ends are cut equally.
    qreal x = (width() - contentWidth) / 2;
    const qreal middle = height() / 2.0;
    if (m_showsIcon) {
        kit::SymbolConfiguration configuration;
        configuration.pointSize = iconSide;
        configuration.weight = m_isSelected ? kit::FontWeight::semibold : kit::FontWeight::medium;
        configuration.color = foreground;
        kit::Symbols::draw(painter, m_icon, QRectF(x, middle - iconSide / 2, iconSide, iconSide), configuration);
    }
    x += iconWidth;
    // The y value is the baseline. With an ascent of 12 and a descent of 4 it lies 4 below the
    // middle, so the text reaches 8 above and 8 below it.
    label.draw(painter, QPointF(x, middle + (label.ascent() - label.descent()) / 2));
    x += label.advanceWidth() + spacing;
    count.draw(painter, QPointF(x, middle + (count.ascent() - count.descent()) / 2));

    if (selected > 0) {
        QColor bar = accent;
        // The bar's opacity follows the fade, so it also eases out after the tab is deselected.
        bar.setAlphaF(float(selected));
        painter.fillRect(QRectF(0, height() - barHeight, width(), barHeight), bar);
    }
}
