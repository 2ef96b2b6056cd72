/*
 * Builds the two kinds of background material and picks one by whether a render description has a
 * colour list.
 */
#include "desktop/background_material.h"

#include "settings/background_render_colors.h"

#include <utility>

BackgroundMaterial::BackgroundMaterial(Kind kind, QStringList colors, int angle)
    : m_kind(kind)
    , m_colors(std::move(colors))
    , m_angle(angle)
{
}

BackgroundMaterial BackgroundMaterial::liveGradient(const QStringList &colors, int angle)
{
    return BackgroundMaterial(Kind::liveGradient, colors, angle);
}

BackgroundMaterial BackgroundMaterial::transparent()
{
    // Fixed empty colours and angle 0 make any two transparent materials compare equal.
    return BackgroundMaterial(Kind::transparent, {}, 0);
}

BackgroundMaterial BackgroundMaterial::fromRenderColors(const BackgroundRenderColors &renderColors)
{
    // Only a missing list means transparent; a present but empty one still becomes a live
    // gradient.
    if (!renderColors.hexColors)
        return transparent();
    return liveGradient(*renderColors.hexColors, renderColors.angle);
}
