/*
 * Shows the time as pairs of digits that roll to each new value. Layout works out fonts and frames
 * for one canvas size; makeLayer() builds the digit groups and the colon from it and ends with
 * update(), which brings digits, colours and colon to a date. The last hour, minute and second are
 * kept between updates to choose the roll direction and to tell whether to roll at all. The last
 * colour and transparency decide whether the shadows are applied again.
 */
#include "faces/foundry/foundry_face.h"

#include "faces/core/clock_face_monospace_font.h"
#include "faces/core/clock_face_rolling_digit_group.h"
#include "faces/core/clock_face_style.h"
#include "faces/core/layer_face_helpers.h"
#include "kit/accessibility_settings.h"
#include "kit/clock.h"
#include "kit/graphics/animation.h"
#include "kit/graphics/text_layer.h"
#include "kit/localization.h"
#include "kit/text/text_line.h"
#include "settings/clock_text.h"
#include "settings/color_functions.h"
#include "settings/user_settings.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double hourRollDuration = 0.26;
constexpr double minuteRollDuration = 0.28;
constexpr double secondRollDuration = 0.22;
constexpr qreal secondsGap = 4;

kit::Font boldDigitsFont(qreal size)
{
    return ClockFaceMonospaceFont::monospacedFont(
        ClockFaceMonospaceFont::SFWidthVariant::standard, false, size, kit::FontWeight::bold);
}

// Rounded up to whole points. The width of one "8" serves for every digit, which holds because the
// digit fonts are monospaced.
qreal advanceOf(const QString &text, const kit::Font &font)
{
    return std::ceil(kit::TextLine(kit::AttributedString(text, kit::TextAttributes(font))).advanceWidth());
}

// The fonts and frames of a build, in points, y up.
struct Layout
{
    // The tighter of the two limits sets the big font: a canvas of 400 by 200 gives min(50, 60) =
    // 50 points, and seconds of 20 points.
    Layout(QSizeF size, bool showsSeconds)
        : bigFont(boldDigitsFont(std::min(0.25 * size.height(), 0.15 * size.width())))
        , smallFont(boldDigitsFont(0.4 * bigFont.pointSize()))
        , digitWidth(advanceOf(QStringLiteral("8"), bigFont))
        , smallDigitWidth(advanceOf(QStringLiteral("8"), smallFont))
    {
        const qreal pairWidth = 2 * digitWidth;
        const qreal colonWidth = advanceOf(QStringLiteral(":"), bigFont);
        const qreal lineHeight = std::ceil(bigFont.ascender() - bigFont.descender());
        const qreal smallLineHeight = std::ceil(smallFont.ascender() - smallFont.descender());
        // With digits 30 wide, a colon of 15 and small digits of 12, the block is 135 wide and
        // starts at x = 132 on a 400 point canvas; with seconds it is 135 + 4 + 24 = 163 wide and
        // starts at 118.
        qreal total = 2 * pairWidth + colonWidth;
        if (showsSeconds)
            total += secondsGap + 2 * smallDigitWidth;
        const qreal x0 = std::floor((size.width() - total) / 2);
        const qreal y0 = std::floor((size.height() - lineHeight) / 2);
        // Each frame starts at the right edge of the one before, after that one has been grown to
        // whole points. The frames are stored as QRectF, whose right() is x plus width; QRect's
        // right() would be one less.
        hour = QRectF(x0, y0, pairWidth, lineHeight).toAlignedRect();
        colon = QRectF(hour.right(), y0, colonWidth, lineHeight).toAlignedRect();
        minute = QRectF(colon.right(), y0, pairWidth, lineHeight).toAlignedRect();
        // Level with the big digits' baseline (the descenders are negative).
        const qreal secondsY = std::round(y0 - bigFont.descender() + smallFont.descender());
        seconds = QRectF(minute.right() + secondsGap, secondsY, 2 * smallDigitWidth, smallLineHeight)
                      .toAlignedRect();
    }

    // The order of these four matters: members are initialised as declared, the small font is
    // sized from the big one, and the widths are measured with both.
    kit::Font bigFont;
    kit::Font smallFont;
    qreal digitWidth;
    qreal smallDigitWidth;
    QRectF hour;
    QRectF colon;
    QRectF minute;
    QRectF seconds;
};

// Pads the value to the two digits of a group, so 7 becomes "07". `previous` is empty on the first
// update after a build, and `wrap` is the length of the value's cycle.
void rollGroup(ClockFaceRollingDigitGroup &group, int value, std::optional<int> previous, int wrap,
    double duration, bool animated)
{
    group.setDigits(QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')),
        shouldRollBackward(previous, value, wrap), animated, duration);
}

} // namespace

QString FoundryFace::faceId()
{
    return QStringLiteral("type-blocks");
}

QString FoundryFace::colonAnimationKey()
{
    return QStringLiteral("foundry.colon.opacity");
}

FoundryFace::FoundryFace()
    : m_tagline(kit::tr("Rotating digits, mechanical counter style"))
    , m_badges { kit::tr("Mechanical") }
{
}

FoundryFace::~FoundryFace()
{
    // The tree was handed out as a shared pointer and may outlive the face, so it is detached
    // here.
    if (m_rootLayer)
        m_rootLayer->removeFromSuperlayer();
}

QString FoundryFace::id() const
{
    return faceId();
}

QString FoundryFace::name() const
{
    return QStringLiteral("Foundry");
}

FaceCategory FoundryFace::category() const
{
    return FaceCategory::numeric;
}

QString FoundryFace::tagline() const
{
    return m_tagline;
}

QStringList FoundryFace::galleryBadges() const
{
    return m_badges;
}

std::shared_ptr<kit::Layer> FoundryFace::makeLayer(QSizeF size)
{
    const std::shared_ptr<kit::Layer> root = LayerFaceHelpers::makeRootLayer(m_rootLayer, size);
    const bool showsSeconds = UserSettings::shared().showsSecondsForFace(faceId());
    const Layout layout(size, showsSeconds);
    const qreal scale = std::max<qreal>(1, LayerFaceHelpers::mainScreenScale());
    const ThemePalette palette = ClockFaceStyle::currentThemePalette();
    const QColor foreground = LayerFaceHelpers::withAlpha(palette.textPrimary, 1);

    m_hourGroup = std::make_unique<ClockFaceRollingDigitGroup>(
        layout.hour, 2, layout.digitWidth, layout.bigFont, foreground, scale);
    m_minuteGroup = std::make_unique<ClockFaceRollingDigitGroup>(
        layout.minute, 2, layout.digitWidth, layout.bigFont, foreground, scale);
    m_secondGroup = std::make_unique<ClockFaceRollingDigitGroup>(layout.seconds, 2, layout.smallDigitWidth,
        layout.smallFont, LayerFaceHelpers::withAlpha(palette.textPrimary, secondsAlpha), scale);
    m_secondGroup->container()->setHidden(!showsSeconds);

    auto colon = std::make_shared<kit::TextLayer>();
    colon->setFont(layout.bigFont);
    colon->setFontSize(layout.bigFont.pointSize());
    colon->setAlignmentMode(kit::TextAlignment::center);
    colon->setForegroundColor(foreground);
    // Where the first fade of a build starts when seconds are shown; the update() at the end of
    // this method already moves the colon on to its alpha for the current second.
    colon->setOpacity(builtColonOpacity);
    colon->setContentsScale(LayerFaceHelpers::mainScreenScale());
    colon->setFrame(layout.colon);
    colon->setString(QStringLiteral(":"));
    m_colonLayer = colon;

    root->addSublayer(m_hourGroup->container());
    root->addSublayer(colon);
    root->addSublayer(m_minuteGroup->container());
    root->addSublayer(m_secondGroup->container());
    // Must be set before update(), which returns at once without a root layer.
    m_rootLayer = root;
    // Needed here although update() also applies shadows: after a rebuild under an unchanged
    // theme, update() sees no difference and would leave the new layers without them.
    applyShadows(palette.isTransparent);
    m_lastHour.reset();
    m_lastMinute.reset();
    m_lastSecond.reset();

    update(kit::Clock::current().now());
    return root;
}

void FoundryFace::update(const QDateTime &date)
{
    if (!m_rootLayer || !m_hourGroup || !m_minuteGroup || !m_colonLayer)
        return;
    const bool showsSeconds = UserSettings::shared().showsSecondsForFace(faceId());
    m_rootLayer->setBackgroundColor(Qt::transparent);

    const QTime time = date.toLocalTime().time();
    const int hour = LayerFaceHelpers::displayedHour(time.hour());
    const int minute = time.minute();
    const int second = time.second();

    const ThemePalette palette = ClockFaceStyle::currentThemePalette();
    const QColor foreground = LayerFaceHelpers::withAlpha(palette.textPrimary, 1);
    // The alpha is fixed at 1 above, so a change of the text colour's alpha alone does not count
    // as a new colour.
    const QString hex = hexString(foreground);
    const bool colourChanged = m_lastForegroundHex != hex;
    m_lastForegroundHex = hex;
    // The empty case has to be tested first, since the last operand dereferences the optional.
    if (!m_lastTransparent || colourChanged || *m_lastTransparent != palette.isTransparent) {
        m_lastTransparent = palette.isTransparent;
        applyShadows(palette.isTransparent);
    }

    const bool reduceMotion = kit::AccessibilitySettings::reduceMotion();
    // makeLayer() clears the last second, which is how a new tree gets its digits without a roll.
    const bool animated = !reduceMotion && m_lastSecond.has_value();

    m_hourGroup->setTextColor(foreground);
    m_minuteGroup->setTextColor(foreground);
    m_secondGroup->setTextColor(LayerFaceHelpers::withAlpha(palette.textPrimary, secondsAlpha));
    {
        // The block ends the instant transaction before the rolls below begin, so it covers only
        // the visibility change.
        const LayerFaceHelpers::InstantTransaction instant;
        m_secondGroup->container()->setHidden(!showsSeconds);
    }

    // The cycle has to match the hour displayed: 23 to 0 is a step forward in a cycle of 24, as 12
    // to 1 is in a cycle of 12.
    rollGroup(*m_hourGroup, hour, m_lastHour, uses24HourClock() ? 24 : 12, hourRollDuration, animated);
    rollGroup(*m_minuteGroup, minute, m_lastMinute, 60, minuteRollDuration, animated);
    if (showsSeconds)
        rollGroup(*m_secondGroup, second, m_lastSecond, 60, secondRollDuration, animated);

    {
        const LayerFaceHelpers::InstantTransaction instant;
        m_colonLayer->setForegroundColor(LayerFaceHelpers::withAlpha(palette.textPrimary, colonAlpha));
    }
    if (showsSeconds) {
        animateColon(second % 2 == 1 ? dimmedColonAlpha : colonAlpha, reduceMotion);
    } else {
        // A fade still running from when seconds were shown would go on covering the opacity set
        // below.
        m_colonLayer->removeAnimation(colonAnimationKey());
        const LayerFaceHelpers::InstantTransaction instant;
        m_colonLayer->setOpacity(colonAlpha);
    }

    m_lastHour = hour;
    m_lastMinute = minute;
    // Recorded even while seconds are hidden, because its presence is what lets hours and minutes
    // roll.
    m_lastSecond = second;
}

void FoundryFace::animateColon(qreal target, bool reduceMotion)
{
    // Read before the target is set: without a presentation layer the start comes from the layer's
    // own opacity, which would otherwise already equal the target and suppress the fade.
    const std::shared_ptr<const kit::Layer> shown = m_colonLayer->presentation();
    const qreal from = shown ? shown->opacity() : m_colonLayer->opacity();
    {
        const LayerFaceHelpers::InstantTransaction instant;
        // The layer itself takes the final value at once and the animation only covers it, so the
        // colon stays at the target when the fade ends or is removed.
        m_colonLayer->setOpacity(target);
    }
    if (reduceMotion) {
        m_colonLayer->removeAnimation(colonAnimationKey());
        return;
    }
    // An unchanged opacity needs no frames: the colon rests until the next change.
    if (from == target)
        return;
    // From second 12 to 13 this runs from 0.8 to 0.22. An update that arrives during a fade starts
    // a new one, of full duration, from the opacity then on screen.
    kit::Animation fade = kit::Animation::basic(QStringLiteral("opacity"));
    fade.setFromValue(from);
    fade.setToValue(target);
    fade.setDuration(colonFadeDuration);
    fade.setTimingFunction(kit::TimingFunction(kit::TimingFunction::Name::easeInEaseOut));
    m_colonLayer->addAnimation(fade, colonAnimationKey());
}

void FoundryFace::applyShadows(bool transparent)
{
    const ThemePalette palette = ClockFaceStyle::currentThemePalette();
    using ClockFaceStyle::ShadowLevel;
    // Groups that do not exist yet are skipped.
    for (const ClockFaceRollingDigitGroup *group :
        { m_hourGroup.get(), m_minuteGroup.get(), m_secondGroup.get() })
        if (group)
            ClockFaceStyle::applyLayerShadow(
                ShadowLevel::secondary, transparent, *group->container(), palette);
    if (m_colonLayer)
        ClockFaceStyle::applyLayerShadow(ShadowLevel::secondary, transparent, *m_colonLayer, palette);
}
