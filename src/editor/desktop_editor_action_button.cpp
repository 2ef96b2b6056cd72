/*
 * Draws a capsule button with an icon, a label and optional shortcut key caps, laid out by hand in
 * one row. `sizeHint()` and `paintEvent()` add up the same widths and gaps separately, so a change
 * to one needs the same change in the other. Hovering animates a value from 0 to 1, and painting
 * uses it to blend the style's two fills; a click runs the action given at construction.
 */
#include "editor/desktop_editor_action_button.h"

#include "kit/localization.h"
#include "kit/text/text_line.h"
#include "pickers/menu_row_controls.h"
#include "ui/tovira_colors.h"
#include "ui/tovira_shape.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Used for both measuring and drawing, so the room reserved for the label fits the text painted.
kit::TextLine labelLine(const QString &text, const QColor &color)
{
    return kit::TextLine(kit::AttributedString(text, { kit::Font::systemFont(11, kit::FontWeight::medium), color }));
}

// Blends alpha along with the colour: halfway between the translucent fills' alphas of 0.06 and
// 0.04 it gives 0.05.
QColor mix(const QColor &from, const QColor &to, qreal t)
{
    const auto m = [t](float a, float b) { return a + (b - a) * float(t); };
    return QColor::fromRgbF(m(from.redF(), to.redF()), m(from.greenF(), to.greenF()), m(from.blueF(), to.blueF()),
        m(from.alphaF(), to.alphaF()));
}

} // namespace

DesktopEditorActionButton::DesktopEditorActionButton(const QString &label, Icon icon, const QStringList &shortcutKeys,
    const QColor &tint, BackgroundStyle backgroundStyle, std::function<void()> action, QWidget *parent)
    : ToviraPlainButtonStyle(parent)
    , m_label(label)
    , m_icon(std::move(icon))
    , m_shortcutKeys(shortcutKeys)
    , m_tint(tint)
    , m_backgroundStyle(backgroundStyle)
    , m_hover(this, 0)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(label);
    setAccessibleDescription(shortcutHint(shortcutKeys));
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        // Calling an empty `std::function` throws, so a button without an action simply does
        // nothing.
        if (action)
            action();
    });
    connect(this, &ToviraPlainButtonStyle::hoveredChanged, this,
        [this](bool hovered) { m_hover.animateTo(hovered ? 1 : 0, hoverDuration); });
}

DesktopEditorActionButton::~DesktopEditorActionButton() = default;

QString DesktopEditorActionButton::shortcutHint(const QStringList &keys)
{
    // No keys give an empty description rather than a label with nothing after it.
    if (keys.isEmpty())
        return QString();
    return kit::tr("Keyboard shortcut: %1").arg(keys.join(QLatin1Char('+')));
}

QColor DesktopEditorActionButton::fill(BackgroundStyle style, bool hovered)
{
    switch (style) {
    case BackgroundStyle::translucent:
        // Fainter under the pointer, not stronger.
        return QColor::fromRgbF(1, 1, 1, hovered ? 0.04f : 0.06f);
    case BackgroundStyle::exitRed:
        return QColor::fromRgbF(0.82f, 0.28f, 0.26f, hovered ? 0.72f : 0.55f);
    }
    return QColor(Qt::transparent);
}

QSize DesktopEditorActionButton::sizeHint() const
{
    const kit::TextLine text = labelLine(m_label, m_tint);
    qreal width = 2 * horizontalPadding + m_icon.size.width() + itemSpacing + text.advanceWidth();
    qreal height = std::max(m_icon.size.height(), text.ascent() + text.descent());
    // The key caps bring a gap of their own; without keys neither the gap nor the caps take up
    // width.
    if (!m_shortcutKeys.isEmpty()) {
        const QSizeF caps = ShortcutKeyCaps::size(m_shortcutKeys);
        width += itemSpacing + caps.width();
        height = std::max(height, caps.height());
    }
    // Rounded up, because a size cut to whole points could clip the last fraction of the row.
    return QSize(int(std::ceil(width)), int(std::ceil(height + 2 * verticalPadding)));
}

void DesktopEditorActionButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Keeps the blended components within the 0 to 1 range that `fromRgbF()` expects.
    const qreal hover = std::clamp(m_hover.value(), 0.0, 1.0);
    painter.fillPath(ToviraShape::capsule(QRectF(rect())),
        mix(fill(m_backgroundStyle, false), fill(m_backgroundStyle, true), hover));

    const QRectF iconRect(QPointF(horizontalPadding, (height() - m_icon.size.height()) / 2), m_icon.size);
    // An icon without a draw function still takes up its size, so the label's position doesn't
    // depend on it.
    if (m_icon.draw)
        m_icon.draw(painter, iconRect, m_tint);
    const kit::TextLine text = labelLine(m_label, m_tint);
    const qreal textHeight = text.ascent() + text.descent();
    // The text is drawn from its baseline, hence the added ascent. In a 28-point button with
    // ascent 11 and descent 3 the text's top is at 7 and the baseline at 18.
    text.draw(painter, QPointF(iconRect.right() + itemSpacing, (height() - textHeight) / 2 + text.ascent()));
    if (!m_shortcutKeys.isEmpty()) {
        const QSizeF caps = ShortcutKeyCaps::size(m_shortcutKeys);
        const qreal x = iconRect.right() + itemSpacing + text.advanceWidth() + itemSpacing;
        ShortcutKeyCaps::draw(painter, QPointF(x, (height() - caps.height()) / 2), m_shortcutKeys, m_tint,
            ToviraColors::primary(ToviraColors::appearanceOf(this)));
    }
}
