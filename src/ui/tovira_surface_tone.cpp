/*
 * Maps a tone's kind to its two wash colours and its rim. Only the accent kind derives colours
 * from the stored m_color, by scaling its alpha; the rest come from ToviraColors, and only the
 * emphasized rim depends on the appearance.
 */
#include "ui/tovira_surface_tone.h"

#include "ui/tovira_colors.h"

namespace {

QColor withOpacity(QColor color, qreal opacity)
{
    // Multiplies the alpha rather than replacing it: a colour already at 0.5 taken at 0.1 ends at
    // 0.05.
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

} // namespace

QColor ToviraSurfaceTone::gradientStart() const
{
    switch (m_kind) {
    case Kind::accent:
        return withOpacity(m_color, 0.1);
    case Kind::subtle:
        return ToviraColors::whiteOverlay036();
    case Kind::standard:
        return ToviraColors::whiteOverlay065();
    case Kind::emphasized:
        return ToviraColors::whiteOverlay082();
    }
    // Reached only by a value outside the enum; the result is an invalid colour.
    return {};
}

QColor ToviraSurfaceTone::gradientEnd() const
{
    switch (m_kind) {
    case Kind::accent:
        return ToviraColors::whiteOverlay065();
    case Kind::standard:
        return ToviraColors::whiteOverlay036();
    case Kind::subtle:
        return ToviraColors::whiteOverlay036();
    case Kind::emphasized:
        return ToviraColors::whiteOverlay055();
    }
    return {};
}

QColor ToviraSurfaceTone::rim(kit::Appearance::Name appearance) const
{
    switch (m_kind) {
    case Kind::accent:
        return withOpacity(m_color, 0.2);
    case Kind::subtle:
        return ToviraColors::whiteOverlay060();
    case Kind::standard:
        return ToviraColors::whiteOverlay100();
    case Kind::emphasized:
        return ToviraColors::accentFill(appearance);
    }
    return {};
}
