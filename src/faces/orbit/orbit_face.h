#pragma once

#include "faces/core/clock_face.h"
#include "settings/background_preset.h"
#include "settings/theme_palette.h"

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QTimeZone>

#include <memory>
#include <optional>

class OrbitRingLayer;
class OrbitState;

// The face "circle-progress": three concentric arcs that fill clockwise from 12 o'clock as the seconds
// (outermost), minutes and hours (innermost, on a 12-hour dial) pass, each over a faint full-circle
// track, with the hour over the minute in the middle (OrbitTextOverlay).
//
// makeView builds a container view whose layer holds, bottom to top, "orbit-track-second",
// "orbit-track-minute", "orbit-track-hour", "orbit-ring-second", "orbit-ring-minute" and
// "orbit-ring-hour" (OrbitRingLayer, y-up layer space), with the overlay as the top subview. update()
// publishes the date to the overlay and sets the arcs' strokeEnd in whole steps: with an ease-out of
// 0.8 s while the seconds setting is unchanged since the last update and Reduce Motion is off, else at
// once. An arc that passes 12 o'clock (from above 0.8 to below 0.2) runs on to full and falls back from
// empty instead (the group "wrap"; the seconds arc only when it was shown at the last update too, so that
// seconds turned on show at once). With seconds hidden the seconds circles are hidden and left alone, so
// a tick within the minute touches no layer. Colours are set only when the foreground colour or the
// transparency changes, shadows only then or when the transparency does. The display is taken from the
// render context by the first makeView or makeLayer and kept. Main thread only.
class OrbitFace final : public ClockFace
{
public:
    static constexpr double stepDuration = 0.8;
    static constexpr double wrapHalfDuration = 0.3;

    // Sizes on a canvas, in points (y-up layer space and y-down canvases share them).
    struct Geometry
    {
        QPointF center; // (w / 2, h / 2)
        qreal radius = 0; // 0.3 × the smaller side: the seconds circle
        qreal lineWidth = 0; // 0.08 × radius, for all six circles
        qreal minuteRadius = 0; // radius − 2.5 lineWidth
        qreal hourRadius = 0; // radius − 5 lineWidth
        qreal outerEdge = 0; // radius + lineWidth / 2
        qreal fontSize = 0; // 0.25 × radius
    };
    static Geometry geometry(QSizeF size);

    // The arcs' fractions of a turn at a time of day: whole seconds, whole minutes, whole hours of 12.
    struct Fractions
    {
        qreal second = 0;
        qreal minute = 0;
        qreal hour = 0;
    };
    static Fractions fractions(const QTime &time);
    // Whether an arc last at `last` runs round through 12 o'clock to `next`.
    static bool wraps(qreal last, qreal next);

    // The circles' alphas: tracks 0.05; the seconds arc 0.4 over the wallpaper, else 0.25; the minute
    // arc 0.7 over the wallpaper, else 0.5; the hour arc 1.
    struct RingAlphas
    {
        qreal track = 0.05;
        qreal second = 0.25;
        qreal minute = 0.5;
        qreal hour = 1;
    };
    static RingAlphas ringAlphas(bool transparent);
    // The colours of the circles for a palette: the base (textBase over the wallpaper, else textPrimary)
    // at each circle's alpha.
    struct RingColors
    {
        QColor base; // alpha 1
        QColor track;
        QColor second;
        QColor minute;
        QColor hour;
    };
    static RingColors ringColors(const ThemePalette &palette);

    static QString faceId();

    OrbitFace();
    ~OrbitFace() override;

    QString id() const override;
    QString name() const override;
    FaceCategory category() const override;
    QString tagline() const override;
    BackgroundPreset preferredPreviewBackground() const { return BackgroundPreset::midnight; }
    QStringList galleryBadges() const;

    std::shared_ptr<kit::Layer> makeLayer(QSizeF size) override;
    std::unique_ptr<kit::View> makeView(QSizeF size) override;
    void update(const QDateTime &date) override;
    QImage snapshotImage(qreal width, qreal height, qreal scale) override;
    // The square around the outer edge of the seconds circle, in fractions of the canvas.
    std::optional<QRectF> contentBounds(QSizeF size) const override;

    const std::shared_ptr<OrbitState> &state() const { return m_state; }
    std::optional<QString> displayId() const { return m_displayId; }
    // The circles of the last makeView; none before.
    const std::shared_ptr<OrbitRingLayer> &hourRing() const { return m_hourRing; }
    const std::shared_ptr<OrbitRingLayer> &minuteRing() const { return m_minuteRing; }
    const std::shared_ptr<OrbitRingLayer> &secondRing() const { return m_secondRing; }
    const std::shared_ptr<OrbitRingLayer> &secondTrackRing() const { return m_secondTrackRing; }
    const std::shared_ptr<OrbitRingLayer> &minuteTrackRing() const { return m_minuteTrackRing; }
    const std::shared_ptr<OrbitRingLayer> &hourTrackRing() const { return m_hourTrackRing; }
    std::optional<bool> lastShowsSeconds() const { return m_lastShowsSeconds; }
    // The fractions last given to the arcs; −1 before the first update.
    Fractions lastStrokes() const { return { m_lastSecondStroke, m_lastMinuteStroke, m_lastHourStroke }; }

private:
    bool refreshColors();
    void applyShadows(const ThemePalette &palette, bool transparent);
    static void animateRingWrap(OrbitRingLayer &ring, qreal from, qreal to);

    QString m_tagline;
    QStringList m_badges;
    std::shared_ptr<OrbitState> m_state;
    std::shared_ptr<OrbitRingLayer> m_hourRing;
    std::shared_ptr<OrbitRingLayer> m_minuteRing;
    std::shared_ptr<OrbitRingLayer> m_secondRing;
    std::shared_ptr<OrbitRingLayer> m_secondTrackRing;
    std::shared_ptr<OrbitRingLayer> m_minuteTrackRing;
    std::shared_ptr<OrbitRingLayer> m_hourTrackRing;
    // Stands for the user's calendar, taken when the face is made: hour, minute and second are read in it.
    QTimeZone m_timeZone;
    std::optional<QString> m_displayId;
    std::optional<bool> m_lastShowsSeconds;
    std::optional<QString> m_lastForegroundHex;
    std::optional<bool> m_lastTransparent;
    qreal m_lastSecondStroke = -1;
    qreal m_lastMinuteStroke = -1;
    qreal m_lastHourStroke = -1;
};
