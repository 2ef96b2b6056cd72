#pragma once

#include "kit/views/appearance.h"

#include <QColor>

// The four looks of a panel's card: a two-stop wash from the top-leading to the bottom-trailing corner and
// a rim colour. A value.
class ToviraSurfaceTone
{
public:
    enum class Kind {
        accent, // washed with a given colour, rimmed in it
        subtle, // a flat faint white wash, a faint rim
        standard, // a white wash fading towards the bottom-trailing corner, a brighter rim
        emphasized, // a brighter white wash, rimmed in the accent colour
    };

    static ToviraSurfaceTone accent(const QColor &color) { return ToviraSurfaceTone(Kind::accent, color); }
    static ToviraSurfaceTone subtle() { return ToviraSurfaceTone(Kind::subtle); }
    static ToviraSurfaceTone standard() { return ToviraSurfaceTone(Kind::standard); }
    static ToviraSurfaceTone emphasized() { return ToviraSurfaceTone(Kind::emphasized); }

    Kind kind() const { return m_kind; }
    // The accent tone's colour; invalid for the others.
    QColor color() const { return m_color; }

    // The wash at the top-leading and at the bottom-trailing corner, and the rim, in `appearance` (the
    // emphasized rim is the accent of the appearance).
    QColor gradientStart() const;
    QColor gradientEnd() const;
    QColor rim(kit::Appearance::Name appearance) const;

    bool operator==(const ToviraSurfaceTone &other) const = default;

private:
    explicit ToviraSurfaceTone(Kind kind, const QColor &color = {})
        : m_kind(kind)
        , m_color(color)
    {
    }

    Kind m_kind;
    QColor m_color;
};
