/*
 * Draws an analog clock as three stroked hands and a centre dot, and turns the hands by replacing
 * their paths rather than by rotating layers. makeLayer builds the tree, fixes the centre and hand
 * lengths for that size and places the hands at once. Each later update then goes through colours,
 * shadows and the seconds setting before it moves the hands. The remembered colour, transparency
 * and seconds setting let an update skip restyling that would change nothing. A new size needs a
 * new makeLayer, since update reuses the stored geometry.
 */
#include "faces/pura/pura_face.h"

#include "faces/core/analog_dial.h"
#include "faces/core/clock_face_style.h"
#include "kit/clock.h"
#include "kit/graphics/animation.h"
#include "kit/graphics/shape_layer.h"
#include "kit/localization.h"
#include "settings/color_functions.h"
#include "settings/user_settings.h"

#include <algorithm>

namespace {

// Shared by makeLayer and refreshColors, so a recolour keeps the second hand as faint as it was
// built.
constexpr qreal secondHandAlpha = 0.4;
// In seconds. Both durations stay well below one second, so with one update a second a move ends
// before the next begins.
constexpr double handDuration = 0.3;
constexpr double secondHandDuration = 0.25;

// A fast start that settles at the end without overshooting.
kit::TimingFunction handTiming()
{
    // Both control points sit at 1.0 on the progress axis, which is why the curve cannot pass its
    // end value.
    return kit::TimingFunction(0.2, 1.0, 0.4, 1.0);
}

} // namespace

QString PuraFace::faceId()
{
    // Also the key under which the seconds setting is looked up, so changing it would read another
    // entry. The displayed name is separate.
    return QStringLiteral("minimal-analog");
}

PuraFace::PuraFace()
    : m_tagline(kit::tr("Three hands, no dial, pure simplicity"))
    , m_badges { kit::tr("Analog") }
{
}

PuraFace::~PuraFace()
{
    // A host may still hold the root through its own shared pointer, so the layer is detached here
    // rather than left on screen without a face to move it.
    if (m_rootLayer)
        m_rootLayer->removeFromSuperlayer();
}

QString PuraFace::id() const
{
    return faceId();
}

QString PuraFace::name() const
{
    return QStringLiteral("Pura");
}

FaceCategory PuraFace::category() const
{
    return FaceCategory::analog;
}

QString PuraFace::tagline() const
{
    return m_tagline;
}

QStringList PuraFace::galleryBadges() const
{
    return m_badges;
}

std::shared_ptr<kit::Layer> PuraFace::makeLayer(QSizeF size)
{
    // Unhooks the previous tree first, so a rebuild does not leave two sets of hands in the host.
    if (m_rootLayer)
        m_rootLayer->removeFromSuperlayer();

    auto root = std::make_shared<kit::Layer>();
    root->setFrame(QRectF(QPointF(), size));
    root->setBackgroundColor(Qt::transparent);

    const qreal w = size.width();
    const qreal h = size.height();
    // All sizes derive from r, so the face scales with the shorter side. A 200 × 100 canvas gives
    // r = 35 and hands of 17.5, 26.25 and 29.75 points.
    const qreal r = 0.35 * std::min(w, h);
    m_center = QPointF(w / 2, h / 2);
    m_hourLength = 0.5 * r;
    m_minuteLength = 0.75 * r;
    m_secondLength = 0.85 * r;

    const ThemePalette palette = ClockFaceStyle::currentThemePalette();
    const QColor foreground = palette.textPrimary;
    const bool transparent = palette.isTransparent;
    using ClockFaceStyle::ShadowLevel;

    // The strokes get only colour and width here. Their paths come from animateHands below, which
    // needs m_center and the lengths set above.
    m_hourHand = AnalogDial::makeStroke(
        QStringLiteral("pura-hour-hand"), AnalogDial::withAlpha(foreground, 1), 0.025 * r, true);
    m_minuteHand = AnalogDial::makeStroke(
        QStringLiteral("pura-minute-hand"), AnalogDial::withAlpha(foreground, 1), 0.014 * r, true);
    m_secondHand = AnalogDial::makeStroke(
        QStringLiteral("pura-second-hand"), AnalogDial::withAlpha(foreground, secondHandAlpha), 0.007 * r, true);
    for (const auto &hand : { m_hourHand, m_minuteHand, m_secondHand }) {
        ClockFaceStyle::applyLayerShadow(ShadowLevel::detail, transparent, *hand, palette);
        root->addSublayer(hand);
    }

    // Added after the hands, at the point where all three strokes begin.
    m_centerDot = AnalogDial::makeCenterDot(
        QStringLiteral("pura-center-dot"), m_center, 0.04 * r, AnalogDial::withAlpha(foreground, 1));
    ClockFaceStyle::applyLayerShadow(ShadowLevel::detail, transparent, *m_centerDot, palette);
    root->addSublayer(m_centerDot);

    m_rootLayer = root;

    const bool showsSeconds = UserSettings::shared().showsSecondsForFace(faceId());
    // Remembered at build, so the first update does not take the setting for a change and suppress
    // its animation.
    m_lastShowsSeconds = showsSeconds;
    m_secondHand->setHidden(!showsSeconds);
    // A new tree shows the present, whatever date a host renders.
    animateHands(kit::Clock::current().now(), false, showsSeconds);
    return root;
}

void PuraFace::update(const QDateTime &date)
{
    // m_rootLayer is set only once all hands and the dot exist, so this one check covers the
    // unguarded layer accesses in refreshColors and applyShadows.
    if (!m_rootLayer)
        return;
    const bool colourChanged = refreshColors();

    const bool transparent = ClockFaceStyle::currentThemePalette().isTransparent;
    // A colour change also restyles the shadows, because they are derived from the same palette.
    // The empty optional makes the first update apply them once.
    if (!m_lastTransparent || *m_lastTransparent != transparent || colourChanged) {
        m_lastTransparent = transparent;
        applyShadows(transparent);
    }

    const bool showsSeconds = UserSettings::shared().showsSecondsForFace(faceId());
    const bool secondsChanged = m_lastShowsSeconds != showsSeconds;
    if (secondsChanged) {
        m_lastShowsSeconds = showsSeconds;
        m_secondHand->setHidden(!showsSeconds);
    }
    // The hands animate whatever the Reduce Motion setting says; only a change of the seconds setting
    // moves them at once.
    animateHands(date, !secondsChanged, showsSeconds);
}

void PuraFace::applyShadows(bool enabled)
{
    const ThemePalette palette = ClockFaceStyle::currentThemePalette();
    using ClockFaceStyle::ShadowLevel;
    const std::shared_ptr<kit::Layer> layers[] = { m_hourHand, m_minuteHand, m_secondHand, m_centerDot };
    for (const std::shared_ptr<kit::Layer> &layer : layers)
        ClockFaceStyle::applyLayerShadow(ShadowLevel::detail, enabled, *layer, palette);
}

bool PuraFace::refreshColors()
{
    const QColor foreground = ClockFaceStyle::currentThemePalette().textPrimary;
    // Compared at full alpha, the form in which the hour and minute hands and the dot are drawn.
    const QString hex = hexString(AnalogDial::withAlpha(foreground, 1));
    if (m_lastForegroundHex == hex)
        return false;
    m_lastForegroundHex = hex;
    AnalogDial::withoutActions([&] {
        m_hourHand->setStrokeColor(AnalogDial::withAlpha(foreground, 1));
        m_minuteHand->setStrokeColor(AnalogDial::withAlpha(foreground, 1));
        m_secondHand->setStrokeColor(AnalogDial::withAlpha(foreground, secondHandAlpha));
        m_centerDot->setBackgroundColor(AnalogDial::withAlpha(foreground, 1));
    });
    return true;
}

void PuraFace::setHandPath(kit::ShapeLayer &hand, qreal length, qreal fraction, bool animate, double duration)
{
    // The segment runs from the centre to the tip. A fraction of 0.25 gives the angle 0, which is
    // 3 o'clock.
    const QPainterPath path = AnalogDial::radialSegment(m_center, AnalogDial::angle(fraction), 0, length);
    // A hand that stays put (the hour and minute hands between minutes with seconds hidden) starts no
    // animation: an animation from a path to itself would still draw a frame after frame.
    if (path == hand.path())
        return;
    if (!animate) {
        AnalogDial::withoutActions([&] { hand.setPath(path); });
        return;
    }
    // From the model path: each tick's short move replaces the last one under the same key, along the
    // straight chord between the two tips (never backwards around the dial).
    kit::Animation animation = kit::Animation::basic(QStringLiteral("path"));
    // Must be read before setPath below, or the animation would start and end at the same path.
    // The model then already holds the target, so the hand stays there when the animation is gone.
    animation.setFromValue(QVariant::fromValue(hand.path()));
    animation.setToValue(QVariant::fromValue(path));
    animation.setDuration(duration);
    animation.setTimingFunction(handTiming());
    AnalogDial::withoutActions([&] { hand.setPath(path); });
    hand.addAnimation(animation, QStringLiteral("path"));
}

void PuraFace::animateHands(const QDateTime &date, bool animate, bool showsSeconds)
{
    const AnalogDial::HandFractions fractions = AnalogDial::handFractions(date, showsSeconds);
    if (m_hourHand)
        setHandPath(*m_hourHand, m_hourLength, fractions.hour, animate, handDuration);
    if (m_minuteHand)
        setHandPath(*m_minuteHand, m_minuteLength, fractions.minute, animate, handDuration);
    if (!m_secondHand)
        return;
    // A hidden second hand keeps its old path. When it is shown again, update passes animate as
    // false, so it jumps to the present instead of sweeping from where it was hidden.
    m_secondHand->setHidden(!showsSeconds);
    if (showsSeconds)
        setHandPath(*m_secondHand, m_secondLength, fractions.second, animate, secondHandDuration);
}
