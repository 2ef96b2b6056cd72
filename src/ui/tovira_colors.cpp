/*
 * Supplies colours for painting: fixed tokens are kept in function statics, while the accent and
 * the label colours are chosen for an appearance on each call. The widget overloads get that
 * appearance from appearanceOf(), which walks up the parents through the table that
 * setAppearance() fills and falls back to the shared system appearance. setAppearance() repaints
 * the subtree itself; for system changes a widget can be registered with
 * repaintOnAppearanceChange().
 */
#include "ui/tovira_colors.h"

#include "settings/color_functions.h"

#include <QEvent>
#include <QHash>
#include <QWidget>

namespace {

// The widgets with an appearance of their own, inherited by their descendants. Every paint of every widget
// asks, up through its parents: a lookup here rather than a dynamic property, whose lookup compares the
// name with every declared property of each parent's classes first.
QHash<const QWidget *, kit::Appearance::Name> &ownAppearances()
{
    static QHash<const QWidget *, kit::Appearance::Name> appearances;
    return appearances;
}

// Multiplies the alpha the colour already has instead of replacing it, so calls can be chained:
// 0.85 and then 0.5 give 0.425.
QColor withOpacity(QColor color, qreal opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

QColor white(qreal opacity)
{
    return withOpacity(Qt::white, opacity);
}

} // namespace

QColor ToviraColors::accentDark()
{
    static const QColor color = colorFromHex(QStringLiteral("#F2A64D"));
    return color;
}

QColor ToviraColors::accentLight()
{
    static const QColor color = colorFromHex(QStringLiteral("#AD611B"));
    return color;
}

QColor ToviraColors::accent(kit::Appearance::Name appearance)
{
    return appearance == kit::Appearance::Name::dark ? accentDark() : accentLight();
}

QColor ToviraColors::accent(const QWidget *widget)
{
    return accent(appearanceOf(widget));
}

QColor ToviraColors::accentFill(kit::Appearance::Name appearance)
{
    return withOpacity(accent(appearance), 0.18);
}

QColor ToviraColors::accentFill(const QWidget *widget)
{
    return accentFill(appearanceOf(widget));
}

QColor ToviraColors::shadow()
{
    static const QColor color = withOpacity(Qt::black, 0.16);
    return color;
}

// Each use defines one token with a static of its own. The digits in a name are the opacity in
// thousandths, so whiteOverlay036 is 0.036 and whiteOverlay100 is 0.1.
#define TOVIRA_WHITE_TOKEN(name, opacity)                                                                    \
    QColor ToviraColors::name()                                                                              \
    {                                                                                                        \
        static const QColor color = white(opacity);                                                          \
        return color;                                                                                        \
    }

TOVIRA_WHITE_TOKEN(whiteOverlay036, 0.036)
TOVIRA_WHITE_TOKEN(whiteOverlay045, 0.045)
TOVIRA_WHITE_TOKEN(whiteOverlay055, 0.055)
TOVIRA_WHITE_TOKEN(whiteOverlay060, 0.06)
TOVIRA_WHITE_TOKEN(whiteOverlay065, 0.065)
TOVIRA_WHITE_TOKEN(whiteOverlay068, 0.068)
TOVIRA_WHITE_TOKEN(whiteOverlay082, 0.082)
TOVIRA_WHITE_TOKEN(whiteOverlay100, 0.1)

#undef TOVIRA_WHITE_TOKEN

QColor ToviraColors::primary(kit::Appearance::Name appearance, qreal opacity)
{
    // The label colours of the light and dark appearances: black- and white-based, at 0.85 and 0.5.
    const QColor base = appearance == kit::Appearance::Name::dark ? QColor(255, 255, 255) : QColor(0, 0, 0);
    return withOpacity(withOpacity(base, 0.85), opacity);
}

QColor ToviraColors::secondary(kit::Appearance::Name appearance, qreal opacity)
{
    const QColor base = appearance == kit::Appearance::Name::dark ? QColor(255, 255, 255) : QColor(0, 0, 0);
    return withOpacity(withOpacity(base, 0.5), opacity);
}

kit::Appearance::Name ToviraColors::appearanceOf(const QWidget *widget)
{
    const auto &own = ownAppearances();
    // While no widget has an appearance of its own, the walk up the parents is skipped.
    if (!own.isEmpty()) {
        for (auto *w = widget; w != nullptr; w = w->parentWidget()) {
            const auto found = own.constFind(w);
            if (found != own.cend())
                return *found;
        }
    }
    return kit::Appearance::shared().name();
}

void ToviraColors::setAppearance(QWidget *widget, std::optional<kit::Appearance::Name> appearance)
{
    auto &own = ownAppearances();
    if (appearance) {
        // The entry must go with its widget, or a later widget at the same address would inherit
        // it. The lambda uses the pointer only as a key, and replacing an existing entry adds no
        // second connection.
        if (!own.contains(widget))
            QObject::connect(widget, &QObject::destroyed, [widget] { ownAppearances().remove(widget); });
        own.insert(widget, *appearance);
    } else {
        // Without an entry the widget takes the nearest ancestor's appearance, and the system's
        // only if there is none.
        own.remove(widget);
    }
    // Descendants resolve their colours at paint time: one repaint of the subtree shows the change.
    widget->update();
    for (auto *child : widget->findChildren<QWidget *>()) {
        child->update();
    }
}

void ToviraColors::repaintOnAppearanceChange(QWidget *widget)
{
    // With the widget as context the connection ends when it is destroyed, so the lambda does not
    // run on a dead pointer.
    QObject::connect(
        &kit::Appearance::shared(), &kit::Appearance::changed, widget, [widget] { widget->update(); });
}
