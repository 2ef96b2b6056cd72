/*
 * Draws an analog dial from layers: a ring of ticks, twelve numerals if their font is found, two
 * hands and a centre dot. makeLayer() builds the tree and stores the centre and the lengths, in
 * proportion to the dial radius, that later drawing reads. update() compares colour, transparency
 * and the seconds setting with the last known values and passes changes on to the layers. With
 * seconds shown, the ticks around the current second form a smooth wave that follows it; with
 * seconds hidden the ticks rest. The hands jump, while ticks can animate.
 */
#include "faces/dessau/dessau_face.h"

#include "faces/core/analog_dial.h"
#include "faces/core/clock_face_style.h"
#include "kit/accessibility_settings.h"
#include "kit/clock.h"
#include "kit/graphics/animation.h"
#include "kit/graphics/shape_layer.h"
#include "kit/graphics/text_layer.h"
#include "kit/localization.h"
#include "kit/text/text_line.h"
#include "settings/color_functions.h"
#include "settings/display_descriptor.h"
#include "settings/user_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

// Shared by buildNumerals() and refreshColors(), so a recoloured numeral keeps the opacity it was
// built with.
constexpr qreal numeralAlpha = 0.85;

// Text layers draw at the main screen's scale; 2 without one.
qreal mainScreenScale()
{
    const QList<kit::ScreenInfo> screens = DisplayDescriptor::screens();
    if (!screens.isEmpty() && screens.first().backingScale > 0)
        return screens.first().backingScale;
    return 2;
}

} // namespace

// The key for this face's seconds setting. It differs from the displayed name, and changing it
// would make that lookup ask for another face.
QString DessauFace::faceId()
{
    return QStringLiteral("bauhaus");
}

// Inner end of a tick as a fraction of the dial radius, for a given current second.
qreal DessauFace::tickInner(int tick, int second)
{
    const int d = std::abs(tick - second);
    // Distance the short way round the ring. With 60 ticks, tick 59 and second 1 differ by 58 but
    // are 2 apart, so the wave runs on across the top of the minute.
    const int dist = std::min(d, tickCount - d);
    if (dist > tickSpread)
        return tickInnerRest;
    // A raised cosine: at distance 0 the factor is (1 + 1) / 2 = 1 and gives tickInnerActive, at
    // half of tickSpread it is 0.5, and at tickSpread it is 0, which meets tickInnerRest without a
    // step.
    return tickInnerRest
        - (tickInnerRest - tickInnerActive) * (1 + std::cos(std::numbers::pi * dist / tickSpread)) / 2;
}

DessauFace::DessauFace(const QString &numeralFontName)
    : m_numeralFontName(numeralFontName)
    , m_tagline(kit::tr("Analog dial with animated graduations"))
    , m_badges { kit::tr("Analog"), kit::tr("Animated") }
{
}

// The host shares ownership of the tree and may still show it, so it is taken out of its parent
// here.
DessauFace::~DessauFace()
{
    if (m_rootLayer)
        m_rootLayer->removeFromSuperlayer();
}

QString DessauFace::id() const
{
    return faceId();
}

QString DessauFace::name() const
{
    return QStringLiteral("Dessau");
}

FaceCategory DessauFace::category() const
{
    return FaceCategory::analog;
}

QString DessauFace::tagline() const
{
    return m_tagline;
}

QStringList DessauFace::galleryBadges() const
{
    return m_badges;
}

// Builds a new tree for the size and drops the previous one from its parent. The measures are set
// before the build steps, which read them from the members.
std::shared_ptr<kit::Layer> DessauFace::makeLayer(QSizeF size)
{
    if (m_rootLayer)
        m_rootLayer->removeFromSuperlayer();

    auto root = std::make_shared<kit::Layer>();
    root->setFrame(QRectF(QPointF(), size));
    root->setBackgroundColor(Qt::transparent);

    // The dial takes 70 % of the shorter side: 200 by 100 gives a radius of 35 around (100, 50).
    const qreal r = 0.35 * std::min(size.width(), size.height());
    m_center = QPointF(size.width() / 2, size.height() / 2);
    m_dialRadius = r;
    // Both widths are equal at present, so an emphasised tick is no thicker than a resting one,
    // though the width still goes through animateTicks().
    m_tickRestWidth = 0.01 * r;
    m_tickActiveWidth = 0.01 * r;
    m_hourLength = 0.5 * r;
    m_minuteLength = 0.78 * r;

    buildTicks(*root);
    buildNumerals(*root);

    const ThemePalette palette = ClockFaceStyle::currentThemePalette();
    const QColor foreground = AnalogDial::withAlpha(palette.textPrimary, 1);
    using ClockFaceStyle::ShadowLevel;
    m_hourHand = AnalogDial::makeStroke(QStringLiteral("dessau-hour-hand"), foreground, 0.025 * r, false);
    m_minuteHand = AnalogDial::makeStroke(QStringLiteral("dessau-minute-hand"), foreground, 0.012 * r, false);
    m_centerDot = AnalogDial::makeCenterDot(QStringLiteral("dessau-center-dot"), m_center, 0.04 * r, foreground);
    // Added after the ticks and numerals, so the hands lie over them and the dot covers the hands'
    // inner ends.
    const std::shared_ptr<kit::Layer> top[] = { m_hourHand, m_minuteHand, m_centerDot };
    for (const std::shared_ptr<kit::Layer> &layer : top) {
        ClockFaceStyle::applyLayerShadow(ShadowLevel::detail, palette.isTransparent, *layer, palette);
        root->addSublayer(layer);
    }

    m_rootLayer = root;

    // Recorded so that the next update() does not take the setting for changed. The time is then
    // applied with force, because m_lastSecond may still hold this very second from an earlier
    // tree while the new ticks are at rest.
    const bool showsSeconds = UserSettings::shared().showsSecondsForFace(faceId());
    m_lastShowsSeconds = showsSeconds;
    // A new tree shows the present, whatever date a host renders.
    applyTime(kit::Clock::current().now(), false, showsSeconds, true);
    return root;
}

// Makes the ticks at rest, in ring order, so that index i is also the second the tick stands for.
// m_tickAngles runs parallel to m_tickLayers and saves working out the angles at each pass.
void DessauFace::buildTicks(kit::Layer &root)
{
    m_tickLayers.clear();
    m_tickAngles.clear();
    const bool transparent = ClockFaceStyle::currentThemePalette().isTransparent;
    for (int i = 0; i < tickCount; ++i) {
        const qreal angle = AnalogDial::angle(qreal(i) / tickCount);
        m_tickAngles.push_back(angle);
        const ThemePalette palette = ClockFaceStyle::currentThemePalette();
        auto tick = AnalogDial::makeStroke(QStringLiteral("dessau-tick-%1").arg(i),
            AnalogDial::withAlpha(palette.textPrimary, tickRestAlpha), m_tickRestWidth, false);
        tick->setPath(AnalogDial::radialSegment(
            m_center, angle, tickOuterFraction * m_dialRadius, tickInnerRest * m_dialRadius));
        ClockFaceStyle::applyLayerShadow(ClockFaceStyle::ShadowLevel::detail, transparent, *tick, palette);
        root.addSublayer(tick);
        m_tickLayers.push_back(tick);
    }
}

void DessauFace::buildNumerals(kit::Layer &root)
{
    m_numeralLayers.clear();
    const qreal fontSize = 2 * m_dialRadius * 0.055;
    // Without the font the dial simply has no numerals; the loops over m_numeralLayers then find
    // an empty list.
    const std::optional<kit::Font> font = kit::Font::fromPostScriptName(m_numeralFontName, fontSize);
    if (!font)
        return;
    const ThemePalette palette = ClockFaceStyle::currentThemePalette();
    const qreal scale = mainScreenScale();
    kit::TextAttributes attributes;
    attributes.font = *font;
    for (int n = 1; n <= 12; ++n) {
        const QString text = QString::number(n);
        // The layer gets the measured size of its text and is centred on a circle of 0.8 of the
        // radius, so 9 and 12 sit equally well on their points despite different widths.
        const QSizeF measured = kit::TextLine(kit::AttributedString(text, attributes)).typographicBounds().size();
        const qreal angle = AnalogDial::angle(qreal(n) / 12);
        const QPointF centre
            = m_center + 0.8 * m_dialRadius * QPointF(std::cos(angle), std::sin(angle));

        auto numeral = std::make_shared<kit::TextLayer>();
        numeral->setName(QStringLiteral("dessau-numeral-%1").arg(n));
        numeral->setString(text);
        numeral->setFont(*font);
        numeral->setFontSize(fontSize);
        numeral->setForegroundColor(AnalogDial::withAlpha(palette.textPrimary, numeralAlpha));
        numeral->setAlignmentMode(kit::TextAlignment::center);
        numeral->setContentsScale(scale);
        numeral->setFrame(QRectF(centre - QPointF(measured.width() / 2, measured.height() / 2), measured));
        ClockFaceStyle::applyLayerShadow(
            ClockFaceStyle::ShadowLevel::secondary, palette.isTransparent, *numeral, palette);
        root.addSublayer(numeral);
        m_numeralLayers.push_back(numeral);
    }
}

// Does nothing before makeLayer(). That check is also what lets applyShadows() and refreshColors()
// use the hands and the dot without testing them for null.
void DessauFace::update(const QDateTime &date)
{
    if (!m_rootLayer)
        return;
    const bool colourChanged = refreshColors();

    const bool transparent = ClockFaceStyle::currentThemePalette().isTransparent;
    // Shadows are applied with the palette, so a colour change renews them as well as a change of
    // transparency. An empty m_lastTransparent makes the first update apply them.
    if (!m_lastTransparent || *m_lastTransparent != transparent || colourChanged) {
        m_lastTransparent = transparent;
        applyShadows(transparent);
    }

    const bool showsSeconds = UserSettings::shared().showsSecondsForFace(faceId());
    const bool secondsChanged = m_lastShowsSeconds != showsSeconds;
    m_lastShowsSeconds = showsSeconds;
    const bool reduceMotion = kit::AccessibilitySettings::reduceMotion();
    // Switching seconds on or off jumps to the new picture. A colour change or a switch must force
    // the tick pass, as the second itself may be the same as before.
    applyTime(date, !secondsChanged && !reduceMotion, showsSeconds, colourChanged || secondsChanged);
}

void DessauFace::applyShadows(bool enabled)
{
    const ThemePalette palette = ClockFaceStyle::currentThemePalette();
    using ClockFaceStyle::ShadowLevel;
    for (const std::shared_ptr<kit::TextLayer> &numeral : m_numeralLayers)
        ClockFaceStyle::applyLayerShadow(ShadowLevel::secondary, enabled, *numeral, palette);
    const std::shared_ptr<kit::Layer> hands[] = { m_hourHand, m_minuteHand };
    for (const std::shared_ptr<kit::Layer> &hand : hands)
        ClockFaceStyle::applyLayerShadow(ShadowLevel::detail, enabled, *hand, palette);
    for (const std::shared_ptr<kit::ShapeLayer> &tick : m_tickLayers)
        ClockFaceStyle::applyLayerShadow(ShadowLevel::detail, enabled, *tick, palette);
    ClockFaceStyle::applyLayerShadow(ShadowLevel::detail, enabled, *m_centerDot, palette);
}

// Returns whether the text colour changed since the last call; update() uses this to renew shadows
// and ticks.
bool DessauFace::refreshColors()
{
    const QColor foreground = ClockFaceStyle::currentThemePalette().textPrimary;
    // Compared at full opacity because each layer sets its own alpha: a palette colour that
    // differs in alpha alone counts as unchanged.
    const QString hex = hexString(AnalogDial::withAlpha(foreground, 1));
    if (m_lastForegroundHex == hex)
        return false;
    m_lastForegroundHex = hex;
    // The ticks follow in the forced tick pass of the same update.
    AnalogDial::withoutActions([&] {
        m_hourHand->setStrokeColor(AnalogDial::withAlpha(foreground, 1));
        m_minuteHand->setStrokeColor(AnalogDial::withAlpha(foreground, 1));
        m_centerDot->setBackgroundColor(AnalogDial::withAlpha(foreground, 1));
        for (const std::shared_ptr<kit::TextLayer> &numeral : m_numeralLayers)
            numeral->setForegroundColor(AnalogDial::withAlpha(foreground, numeralAlpha));
    });
    return true;
}

// Sets both hands as segments from the centre, then hands over to the ticks.
void DessauFace::applyTime(const QDateTime &date, bool animate, bool showsSeconds, bool force)
{
    const AnalogDial::HandFractions fractions = AnalogDial::handFractions(date, showsSeconds);
    // The hands jump: only the ticks animate.
    AnalogDial::withoutActions([&] {
        if (m_hourHand)
            m_hourHand->setPath(
                AnalogDial::radialSegment(m_center, AnalogDial::angle(fractions.hour), 0, m_hourLength));
        if (m_minuteHand)
            m_minuteHand->setPath(
                AnalogDial::radialSegment(m_center, AnalogDial::angle(fractions.minute), 0, m_minuteLength));
    });
    // With seconds hidden the 0 is a filler: the flag passed along keeps the ticks at rest.
    const int second = showsSeconds ? date.toLocalTime().time().second() : 0;
    animateTicks(second, !showsSeconds, animate, force);
}

void DessauFace::animateTicks(int second, bool secondsHidden, bool animate, bool force)
{
    // Both lists must be complete, since the loop indexes them side by side.
    if (m_tickLayers.size() != tickCount || m_tickAngles.size() != tickCount)
        return;
    // Skips repeated calls within the same second, or while the ticks already rest. In
    // m_lastSecond, -1 means hidden, which no real second equals, so showing seconds again gets
    // through.
    if (!force && ((secondsHidden && m_lastSecond == -1) || (!secondsHidden && second == m_lastSecond)))
        return;

    const QColor foreground = ClockFaceStyle::currentThemePalette().textPrimary;
    const QString keys[] = { QStringLiteral("path"), QStringLiteral("strokeColor"), QStringLiteral("lineWidth") };
    for (int i = 0; i < tickCount; ++i) {
        kit::ShapeLayer &tick = *m_tickLayers[size_t(i)];
        const qreal inner = secondsHidden ? tickInnerRest : tickInner(i, second);
        const bool emphasised = !secondsHidden && i == second;
        const QColor color = AnalogDial::withAlpha(foreground, emphasised ? tickActiveAlpha : tickRestAlpha);
        const qreal width = emphasised ? m_tickActiveWidth : m_tickRestWidth;
        const QPainterPath path = AnalogDial::radialSegment(
            m_center, m_tickAngles[size_t(i)], tickOuterFraction * m_dialRadius, inner * m_dialRadius);

        if (!animate) {
            AnalogDial::withoutActions([&] {
                tick.setPath(path);
                tick.setStrokeColor(color);
                tick.setLineWidth(width);
            });
            continue;
        }
        // From what is on screen, so an interrupted move carries on from where it stands.
        const std::shared_ptr<const kit::ShapeLayer> shown = tick.presentation();
        // A tick already shown where it belongs starts nothing: only the ticks around the seconds move,
        // and only they repaint.
        if (shown->path() == path && shown->strokeColor() == color && shown->lineWidth() == width) {
            AnalogDial::withoutActions([&] {
                tick.setPath(path);
                tick.setStrokeColor(color);
                tick.setLineWidth(width);
            });
            continue;
        }
        // Start values come from the presentation layer, and are read before the layer's own
        // values change below.
        const QVariant from[] = { QVariant::fromValue(shown->path()), QVariant::fromValue(shown->strokeColor()),
            QVariant::fromValue(shown->lineWidth()) };
        const QVariant to[] = { QVariant::fromValue(path), QVariant::fromValue(color), QVariant::fromValue(width) };
        // The layer takes its final values first, so it stays there once the animations have
        // ended. Actions are off so that no implicit animation competes with the explicit ones.
        AnalogDial::withoutActions([&] {
            tick.setPath(path);
            tick.setStrokeColor(color);
            tick.setLineWidth(width);
        });
        // The three properties move together over the same time and curve, including one whose
        // start and end are equal.
        for (size_t k = 0; k < 3; ++k) {
            kit::Animation animation = kit::Animation::basic(keys[k]);
            animation.setFromValue(from[k]);
            animation.setToValue(to[k]);
            animation.setDuration(tickAnimationDuration);
            animation.setTimingFunction(kit::TimingFunction(kit::TimingFunction::Name::easeInEaseOut));
            tick.addAnimation(animation, keys[k]);
        }
    }
    // Stored after the pass in the form that the early return tests.
    m_lastSecond = secondsHidden ? -1 : second;
}
