#pragma once

#include "kit/views/appearance.h"

#include <QColor>

#include <optional>

class QWidget;

// The design system's colour tokens. Each token is made once, on first use, and never changes; only the
// accent's resolved value depends on the appearance it is drawn in, so it is resolved at paint time and a
// widget follows an appearance change without being rebuilt.
class ToviraColors
{
public:
    ToviraColors() = delete;

    static QColor accentDark(); // "#F2A64D"
    static QColor accentLight(); // "#AD611B"

    // The accent in `appearance`: accentDark in the dark appearance, accentLight otherwise.
    static QColor accent(kit::Appearance::Name appearance);
    // The accent in the appearance `widget` draws in (appearanceOf).
    static QColor accent(const QWidget *widget);
    // The accent at opacity 0.18.
    static QColor accentFill(kit::Appearance::Name appearance);
    static QColor accentFill(const QWidget *widget);

    static QColor shadow(); // black at 0.16
    static QColor whiteOverlay036();
    static QColor whiteOverlay045();
    static QColor whiteOverlay055();
    static QColor whiteOverlay060();
    static QColor whiteOverlay065();
    static QColor whiteOverlay068();
    static QColor whiteOverlay082();
    static QColor whiteOverlay100();

    // The primary and secondary label colours of an appearance (black- or white-based), multiplied by
    // `opacity`.
    static QColor primary(kit::Appearance::Name appearance, qreal opacity = 1.0);
    static QColor secondary(kit::Appearance::Name appearance, qreal opacity = 1.0);

    // The appearance a widget draws in: the nearest own appearance set on it or an ancestor
    // (setAppearance), else the system's (kit::Appearance::shared()).
    static kit::Appearance::Name appearanceOf(const QWidget *widget);
    // Gives `widget` and its descendants an appearance of their own; none follows the system again.
    static void setAppearance(QWidget *widget, std::optional<kit::Appearance::Name> appearance);
    // Repaints `widget` whenever the system appearance changes (for widgets that draw with these tokens).
    static void repaintOnAppearanceChange(QWidget *widget);
};
