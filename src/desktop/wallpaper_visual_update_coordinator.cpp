/*
 * Turns stored and fresh per-display values into sets of displays that need work. Nothing is kept
 * between calls: the caller holds the old snapshots and tokens and passes them in as the previous
 * state next time.
 */
#include "desktop/wallpaper_visual_update_coordinator.h"

#include "settings/color_functions.h"

#include <algorithm>
#include <cmath>

WallpaperVisualUpdateCoordinator::VisualChanges WallpaperVisualUpdateCoordinator::classifyChanges(
    const QSet<QString> &displayIds, const Snapshots &previous, const Snapshots &current, double tolerance)
{
    VisualChanges changes;
    for (const QString &displayId : displayIds) {
        const auto before = previous.find(displayId);
        const auto after = current.find(displayId);
        // A display missing from either table has nothing to be compared with, so a newly added or
        // removed one lands in no set.
        if (before == previous.end() || after == current.end())
            continue;
        const VisualSnapshot &p = before->second;
        const VisualSnapshot &c = after->second;
        const bool scaleChanged = std::abs(p.scale - c.scale) > tolerance;
        const bool moved
            = std::max(std::abs(p.offset.x() - c.offset.x()), std::abs(p.offset.y() - c.offset.y()))
            > tolerance;
        const bool secondsToggled = p.showsSeconds != c.showsSeconds;
        const bool restyled = p.flapAppearanceToken != c.flapAppearanceToken;
        if (moved)
            changes.offsetChanged.insert(displayId);
        // A scale change takes precedence over the in-place passes. With tolerance 0.01, going
        // from scale 1.0 to 1.2 while the seconds and flap colours change gives layoutChanged
        // alone; the same change at equal scale gives appearanceChanged, secondsChanged and
        // layoutChanged.
        if (restyled && !scaleChanged)
            changes.appearanceChanged.insert(displayId);
        if (secondsToggled && !scaleChanged)
            changes.secondsChanged.insert(displayId);
        if (scaleChanged || secondsToggled)
            changes.layoutChanged.insert(displayId);
    }
    return changes;
}

WallpaperVisualUpdateCoordinator::BackgroundPlan WallpaperVisualUpdateCoordinator::makeBackgroundPlan(
    const QList<QString> &displayIds, const std::map<QString, QString> &previousForegroundTokens,
    const DisplayText &backgroundCacheKey, const DisplayText &foregroundToken)
{
    BackgroundPlan plan;
    for (const QString &displayId : displayIds) {
        QString key = backgroundCacheKey(displayId);
        QString token = foregroundToken(displayId);
        const auto previous = previousForegroundTokens.find(displayId);
        if (previous == previousForegroundTokens.end() || previous->second != token)
            plan.displaysWithChangedForeground.insert(displayId);
        plan.backgroundCacheKeyByDisplayId[displayId] = std::move(key);
        plan.foregroundTokenByDisplayId[displayId] = std::move(token);
    }
    return plan;
}

QString WallpaperVisualUpdateCoordinator::colorToken(const QColor &color)
{
    // The suffix is added after upper-casing the hex part, and opacity goes in as 0 to 255: a
    // half-transparent white with alpha 128 gives "#FFFFFF-A128".
    const double alpha = std::clamp(double(color.alphaF()), 0.0, 1.0);
    return hexString(color).toUpper() + QStringLiteral("-A") + QString::number(std::lround(alpha * 255.0));
}
