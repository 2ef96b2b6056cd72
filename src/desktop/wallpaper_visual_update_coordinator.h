#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QSet>
#include <QString>

#include <functional>
#include <map>
#include <optional>

// Pure decisions on how the face of a display must be re-laid out when its placement or look changed.
class WallpaperVisualUpdateCoordinator
{
public:
    WallpaperVisualUpdateCoordinator() = delete;

    // What the face of one display looks like as far as placement and layout go. Equal when all four
    // fields are equal (doubles compared exactly).
    struct VisualSnapshot
    {
        double scale = 1.0;
        QPointF offset; // fractions of the canvas, y down
        bool showsSeconds = false;
        std::optional<QString> flapAppearanceToken; // the flap colours of the split-flap face only

        bool operator==(const VisualSnapshot &) const = default;
    };
    using Snapshots = std::map<QString, VisualSnapshot>;

    // Displays sorted by the pass their change needs.
    struct VisualChanges
    {
        QSet<QString> offsetChanged; // moved: new frame only
        QSet<QString> appearanceChanged; // restyled, same scale: redraw in place
        QSet<QString> secondsChanged; // seconds toggled, same scale: a fresh face at once
        QSet<QString> layoutChanged; // scale changed or seconds toggled

        bool operator==(const VisualChanges &) const = default;
    };

    // Compares the snapshots of the listed displays present in both tables; a scale or offset counts as
    // changed when it moved by more than `tolerance`.
    static VisualChanges classifyChanges(const QSet<QString> &displayIds, const Snapshots &previous,
        const Snapshots &current, double tolerance);

    // The new background keys and foreground tokens of some displays, and which tokens moved.
    struct BackgroundPlan
    {
        // Planned displays whose token is new or differs from the previous one.
        QSet<QString> displaysWithChangedForeground;
        std::map<QString, QString> backgroundCacheKeyByDisplayId;
        std::map<QString, QString> foregroundTokenByDisplayId;
    };
    using DisplayText = std::function<QString(const QString &displayId)>;

    // Asks the key, then the token, of each display in list order; reads nothing else.
    static BackgroundPlan makeBackgroundPlan(const QList<QString> &displayIds,
        const std::map<QString, QString> &previousForegroundTokens, const DisplayText &backgroundCacheKey,
        const DisplayText &foregroundToken);

    // A colour as a token that tells opacities apart: "#RRGGBB-A" and alpha × 255 rounded half away from
    // zero, as hexString rounds its components ("#FFFFFF-A255"; opacity 0.95 gives "-A242").
    static QString colorToken(const QColor &color);
};
