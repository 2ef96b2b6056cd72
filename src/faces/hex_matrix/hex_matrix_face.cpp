/*
 * Turns a date into a colour, its code and a fitted line of time, seconds and period, and lays
 * them out beside a round swatch. makeLayer stores the canvas size, builds a fresh tree and ends
 * by calling update, which holds the layout: it reads settings and palette, fits the fonts, fills
 * the layers and places them. Because update takes its measures from the stored size, the layers
 * follow a new canvas only through another makeLayer. contentBounds stands apart from this state
 * and estimates the block from nominal sizes alone.
 */
#include "faces/hex_matrix/hex_matrix_face.h"

#include "faces/core/clock_face_monospace_font.h"
#include "faces/core/clock_face_style.h"
#include "faces/core/layer_face_helpers.h"
#include "kit/clock.h"
#include "kit/graphics/gradient_layer.h"
#include "kit/graphics/text_layer.h"
#include "kit/localization.h"
#include "kit/text/attributed_string.h"
#include "kit/text/text_line.h"
#include "settings/clock_text.h"
#include "settings/color_functions.h"
#include "settings/user_settings.h"

#include <algorithm>
#include <cmath>

namespace {

using ClockFaceMonospaceFont::SFWidthVariant;

// Opacities put on the theme's primary text colour: time, period and code share the first, the
// seconds are fainter, the swatch's border fainter still.
constexpr qreal textAlpha = 0.8;
constexpr qreal secondsAlpha = 0.55;
constexpr qreal borderAlpha = 0.28;

kit::Font semiboldFont(qreal size)
{
    return ClockFaceMonospaceFont::systemFont(SFWidthVariant::condensed, false, size, kit::FontWeight::semibold);
}

kit::Font regularFont(qreal size)
{
    return ClockFaceMonospaceFont::systemFont(SFWidthVariant::condensed, false, size, kit::FontWeight::regular);
}

// `text` with `kern` after every character but the last.
kit::AttributedString kernedString(const QString &text, const kit::Font &font, const QColor &color, qreal kern)
{
    kit::AttributedString string(text, kit::TextAttributes(font, color, kern));
    // The kern of the last character would add space behind the text and count towards its
    // measured width. The length check keeps an empty text from addressing index -1.
    if (string.length() > 0)
        string.setKern(string.length() - 1, 1, 0);
    return string;
}

// The descending search of the fitted fonts: from `start`, in steps of 3 % of it, while the text measured
// with `kernFactor` × the size is wider than `maxWidth`; the size reached at or below `floor` stands
// unmeasured.
template <typename MakeFont>
kit::Font fitDown(const QString &text, qreal maxWidth, qreal start, qreal floor, qreal kernFactor, MakeFont makeFont)
{
    // The step is a share of the start size and not of the current one, so the search is linear
    // and bounded. With start 136 and floor 68 it is 4.08, and the loop ends after at most 17
    // steps at 66.64, just below the floor. A start of 0 with a floor of 0 skips the loop.
    const qreal step = 0.03 * start;
    qreal size = start;
    kit::Font font = makeFont(size);
    while (size > floor && SpectrumFace::measureText(text, font, kernFactor * size) > maxWidth) {
        size -= step;
        font = makeFont(size);
    }
    return font;
}

qreal roundedComponent(int value, int maximum)
{
    // Out-of-range values are clamped first, then the quotient is rounded to a whole step of
    // 1/255, so that the colour on the swatch is one that two hex digits can name exactly. Hour 12
    // of 23 gives 0.5217 × 255 = 133.04, hence 133/255, or 85 in hex.
    const double quotient = double(std::clamp(value, 0, maximum)) / maximum;
    return std::round(quotient * 255) / 255;
}

} // namespace

// Besides naming the face, this is the key under which update asks the settings whether seconds
// are shown.
QString SpectrumFace::faceId()
{
    return QStringLiteral("hex-matrix");
}

// The translated texts are looked up once and kept for the life of the face. Layers come only with
// makeLayer.
SpectrumFace::SpectrumFace()
    : m_tagline(kit::tr("A color generated from the current time"))
    , m_badges { kit::tr("Time-mapped color") }
{
}

SpectrumFace::~SpectrumFace()
{
    // makeLayer hands out the root as a shared pointer, so releasing the member alone would not
    // take the layer out of the tree it was put in.
    if (m_rootLayer)
        m_rootLayer->removeFromSuperlayer();
}

QString SpectrumFace::id() const
{
    return faceId();
}

QString SpectrumFace::name() const
{
    return QStringLiteral("Spectrum");
}

FaceCategory SpectrumFace::category() const
{
    return FaceCategory::spectrum;
}

QString SpectrumFace::tagline() const
{
    return m_tagline;
}

QStringList SpectrumFace::galleryBadges() const
{
    return m_badges;
}

// The three channels are independent, so midnight is black and 23:59:59 white. 12:30:45 gives 133,
// 130 and 194, which is #8582C2.
QColor SpectrumFace::timeColor(int hour, int minute, int second)
{
    return QColor::fromRgbF(float(roundedComponent(hour, 23)), float(roundedComponent(minute, 59)),
        float(roundedComponent(second, 59)), 1.0f);
}

qreal SpectrumFace::measureText(const QString &text, const kit::Font &font, qreal kern)
{
    if (text.isEmpty())
        return 0;
    // Black is a filler, since colour has no effect on the width. The rounding and the 2 extra
    // points leave slack for the frame: an advance of 101.3 becomes 104.
    return std::ceil(kit::TextLine(kernedString(text, font, Qt::black, kern)).advanceWidth()) + 2;
}

std::shared_ptr<kit::Layer> SpectrumFace::makeLayer(QSizeF size)
{
    // Stored before anything else because the update at the end derives fonts and frames from it.
    m_canvasSize = size;
    const std::shared_ptr<kit::Layer> root = LayerFaceHelpers::makeRootLayer(m_rootLayer, size);
    root->setMasksToBounds(true);

    m_hexSwatchLayer = std::make_shared<kit::Layer>();
    m_hexSwatchLayer->setName(QStringLiteral("spectrum-swatch"));
    m_hexSwatchColorLayer = std::make_shared<kit::Layer>();
    m_hexSwatchColorLayer->setName(QStringLiteral("spectrum-swatch-color"));
    m_hexSwatchVignetteLayer = std::make_shared<kit::GradientLayer>();
    m_hexSwatchVignetteLayer->setName(QStringLiteral("spectrum-swatch-vignette"));
    m_hexSwatchVignetteLayer->setType(kit::GradientLayer::Type::radial);
    // Clear in the middle and 12 % black outwards. The gradient lies over the colour layer, so it
    // is added after it and darkens the rim without touching the colour itself.
    m_hexSwatchVignetteLayer->setColors({ Qt::transparent, QColor::fromRgbF(0, 0, 0, 0.12f) });
    m_hexSwatchVignetteLayer->setStartPoint(QPointF(0.5, 0.5));
    m_hexSwatchVignetteLayer->setEndPoint(QPointF(1.0, 1.0));
    m_hexSwatchLayer->addSublayer(m_hexSwatchColorLayer);
    m_hexSwatchLayer->addSublayer(m_hexSwatchVignetteLayer);
    root->addSublayer(m_hexSwatchLayer);

    m_timeLayer = makeTextLayer(QStringLiteral("spectrum-time"));
    m_periodLayer = makeTextLayer(QStringLiteral("spectrum-period"));
    m_secondsLayer = makeTextLayer(QStringLiteral("spectrum-seconds"));
    m_hexLayer = makeTextLayer(QStringLiteral("spectrum-code"));
    for (const std::shared_ptr<kit::TextLayer> &layer : { m_timeLayer, m_periodLayer, m_secondsLayer, m_hexLayer })
        root->addSublayer(layer);

    m_rootLayer = root;
    // Called directly because update sets shadows only on a change of palette. With the same
    // palette as the previous tree it would leave these new layers without any.
    applyShadows(ClockFaceStyle::currentThemePalette().isTransparent);
    // A new tree shows the present, whatever date a host renders.
    update(kit::Clock::current().now());
    return root;
}

std::shared_ptr<kit::TextLayer> SpectrumFace::makeTextLayer(const QString &name) const
{
    auto layer = std::make_shared<kit::TextLayer>();
    layer->setName(name);
    layer->setContentsScale(LayerFaceHelpers::mainScreenScale());
    // Frames are cut to the measured width and placed by their left edge, so the text has to start
    // there. Without wrapping or truncation a small measuring error cannot break or shorten it.
    layer->setAlignmentMode(kit::TextAlignment::left);
    layer->setTruncationMode(kit::TruncationMode::none);
    layer->setWrapped(false);
    return layer;
}

void SpectrumFace::applyShadows(bool transparent)
{
    using ClockFaceStyle::ShadowLevel;
    // The layers are null until makeLayer has run, while update may call this earlier.
    for (const std::shared_ptr<kit::TextLayer> &layer : { m_timeLayer, m_secondsLayer, m_periodLayer, m_hexLayer })
        if (layer)
            ClockFaceStyle::applyLayerShadow(ShadowLevel::secondary, transparent, *layer);
}

// No transaction of its own and no Reduce Motion: every change glides with the default implicit action.
void SpectrumFace::update(const QDateTime &date)
{
    const QTime time = date.toLocalTime().time();
    const bool showsSeconds = UserSettings::shared().showsSecondsForFace(faceId());

    const QColor color = timeColor(time.hour(), time.minute(), time.second());
    const ClockTimeText clockText = formatClockTime(date);
    // A clock format without a day period yields an empty string, which measures 0 and hides the
    // period layer further down.
    const QString periodText = clockText.period.value_or(QString());
    const QString secondsText = QStringLiteral("%1").arg(time.second(), 2, 10, QLatin1Char('0'));
    const QString codeText = hexString(color);

    const ThemePalette palette = ClockFaceStyle::currentThemePalette();
    // The opacity is forced to 1 before the comparison, so a theme colour that differs only in its
    // alpha does not count as changed.
    const QString hex = hexString(LayerFaceHelpers::withAlpha(palette.textPrimary, 1));
    const bool changed = m_lastForegroundHex != hex;
    m_lastForegroundHex = hex;
    if (!m_lastTransparent || changed || *m_lastTransparent != palette.isTransparent) {
        m_lastTransparent = palette.isTransparent;
        applyShadows(palette.isTransparent);
    }

    // The time line.
    const qreal w = m_canvasSize.width();
    const qreal h = m_canvasSize.height();
    const qreal m = std::min(w, h);
    // The left margin is 0.08 of the width, so 0.84 leaves the same on the right.
    const qreal available = 0.84 * w;
    // The time alone may take 78 % of the line, which keeps room for seconds and period. The
    // search measures with a kern of +0.01 of the size, whereas the string is set tighter, at
    // -0.02.
    kit::Font timeFont = fitDown(clockText.time, 0.78 * available, 0.34 * m, 0.17 * m, 0.01, semiboldFont);
    kit::Font periodFont = semiboldFont(0.32 * timeFont.pointSize());
    // The second term takes over once the time font falls below 0.2 of the smaller side, so the
    // seconds stop shrinking with it.
    kit::Font secondsFont = semiboldFont(std::max(0.45 * timeFont.pointSize(), 0.09 * m));
    qreal timeKern = -0.02 * timeFont.pointSize();
    qreal periodKern = 0.01 * periodFont.pointSize();
    qreal secondsKern = -0.02 * secondsFont.pointSize();
    qreal timeWidth = measureText(clockText.time, timeFont, timeKern);
    qreal periodWidth = measureText(periodText, periodFont, periodKern);
    // The seconds count even when hidden, so that the line keeps its size when they are turned on.
    qreal secondsWidth = measureText(secondsText, secondsFont, secondsKern);
    qreal lineWidth = timeWidth + 0.002 * m + secondsWidth;
    if (!periodText.isEmpty())
        lineWidth += 0.004 * m + periodWidth;
    // Last resort when the three texts together are still too wide: all fonts shrink by the same
    // factor, 0.8 for a line of 420 in 336 points. This may take them below the minimum sizes used
    // above. The widths are measured again and not multiplied, since measureText rounds and adds a
    // constant.
    if (lineWidth > available) {
        const qreal scale = available / lineWidth;
        timeFont = semiboldFont(timeFont.pointSize() * scale);
        periodFont = semiboldFont(periodFont.pointSize() * scale);
        secondsFont = semiboldFont(secondsFont.pointSize() * scale);
        timeKern = -0.02 * timeFont.pointSize();
        periodKern = 0.01 * periodFont.pointSize();
        secondsKern = -0.04 * secondsFont.pointSize();
        timeWidth = measureText(clockText.time, timeFont, timeKern);
        periodWidth = measureText(periodText, periodFont, periodKern);
        secondsWidth = measureText(secondsText, secondsFont, secondsKern);
    }

    // The code.
    const kit::Font hexFont = fitDown(codeText, available, 0.13 * m, 0.065 * m, 0.03, regularFont);
    const qreal hexKern = 0.03 * hexFont.pointSize();

    // Kept even when there are no layers yet, so the accessors report the fit of the latest
    // update.
    m_timeFont = timeFont;
    m_periodFont = periodFont;
    m_secondsFont = secondsFont;
    m_hexFont = hexFont;

    const QColor textColor = LayerFaceHelpers::withAlpha(palette.textPrimary, textAlpha);
    if (m_timeLayer)
        m_timeLayer->setString(kernedString(clockText.time, timeFont, textColor, timeKern));
    if (m_periodLayer) {
        m_periodLayer->setString(kernedString(periodText, periodFont, textColor, periodKern));
        m_periodLayer->setHidden(periodText.isEmpty());
    }
    if (m_secondsLayer) {
        const QColor secondsColor = LayerFaceHelpers::withAlpha(palette.textPrimary, secondsAlpha);
        // Hidden seconds get an empty string, while secondsWidth still comes from the real digits.
        m_secondsLayer->setString(
            kernedString(showsSeconds ? secondsText : QString(), secondsFont, secondsColor, secondsKern));
        m_secondsLayer->setHidden(!showsSeconds);
    }
    if (m_hexLayer) {
        // The code keeps its spacing on the last character too.
        m_hexLayer->setString(kit::AttributedString(codeText, kit::TextAttributes(hexFont, textColor, hexKern)));
    }
    if (m_hexSwatchColorLayer)
        m_hexSwatchColorLayer->setBackgroundColor(color);
    if (m_hexSwatchLayer) {
        m_hexSwatchLayer->setBackgroundColor(Qt::transparent);
        m_hexSwatchLayer->setBorderColor(LayerFaceHelpers::withAlpha(palette.textPrimary, borderAlpha));
        m_hexSwatchLayer->setBorderWidth(std::max<qreal>(1, 0.0026 * m));
    }

    // Contents are set layer by layer above, but the frames depend on one another, so placing
    // needs the whole tree.
    if (!m_timeLayer || !m_periodLayer || !m_secondsLayer || !m_hexLayer || !m_hexSwatchLayer || !m_hexSwatchColorLayer)
        return;
    const qreal tp = timeFont.pointSize();
    const qreal pp = periodFont.pointSize();
    const qreal sp = secondsFont.pointSize();
    const qreal cp = hexFont.pointSize();
    // In y-up space the code line sits at y0 and the time above it, overlapping it by 15 % of the
    // line height. On a 400 × 400 canvas with fonts of 136 and 52 the line is 65 high and the
    // block 65 + 168.64 - 9.75 = 223.89, so y0 is 88.05 and the time's frame starts at 143.3.
    const qreal lineHeight = 1.25 * cp;
    const qreal swatch = std::max<qreal>(0.72 * lineHeight, 14);
    const qreal gap = std::max<qreal>(0.28 * cp, 8);
    const qreal x0 = 0.08 * w;
    const qreal blockHeight = lineHeight + 1.24 * tp - 0.15 * lineHeight;
    const qreal y0 = (h - blockHeight) / 2;

    // toAlignedRect grows the frame outwards to whole points. In the 400 × 400 example a swatch of
    // 46.8 becomes 47 wide.
    const QRectF swatchFrame = QRectF(x0, y0 + (lineHeight - swatch) / 2, swatch, swatch).toAlignedRect();
    m_hexSwatchLayer->setFrame(swatchFrame);
    m_hexSwatchLayer->setCornerRadius(swatchFrame.width() / 2);
    // The disc is placed in the swatch's own coordinates, hence the zero origin. A width of 47
    // gives an inset of 5.17, and the outward rounding makes the disc 37 wide with 5 points left
    // to the border.
    const qreal inset = std::max<qreal>(0.11 * swatchFrame.width(), 2);
    const QRectF discFrame = QRectF(QPointF(), swatchFrame.size()).adjusted(inset, inset, -inset, -inset).toAlignedRect();
    m_hexSwatchColorLayer->setFrame(discFrame);
    m_hexSwatchColorLayer->setCornerRadius(discFrame.width() / 2);
    if (m_hexSwatchVignetteLayer) {
        m_hexSwatchVignetteLayer->setFrame(discFrame);
        m_hexSwatchVignetteLayer->setCornerRadius(discFrame.width() / 2);
        // Clips the square gradient to the rounded corners, so that it darkens the disc and not
        // its surroundings.
        m_hexSwatchVignetteLayer->setMasksToBounds(true);
    }

    m_hexLayer->setFrame(
        QRectF(x0 + swatch + gap, y0, measureText(codeText, hexFont, hexKern), lineHeight).toAlignedRect());
    const qreal yt = y0 + 0.85 * lineHeight;
    m_timeLayer->setFrame(QRectF(x0, yt, timeWidth, 1.24 * tp).toAlignedRect());
    // On the time's baseline.
    const qreal ys = yt + 1.24 * tp - 1.15 * sp - (timeFont.ascender() - secondsFont.ascender());
    const QRectF secondsFrame = QRectF(x0 + timeWidth + 0.002 * m, ys, secondsWidth, 1.15 * sp).toAlignedRect();
    m_secondsLayer->setFrame(secondsFrame);
    if (!periodText.isEmpty()) {
        // With hidden seconds the period moves up to the time and the reserved width stays free at
        // the end of the line. An empty period keeps its old frame, since its layer is hidden.
        const qreal x = (showsSeconds ? secondsFrame.right() : x0 + timeWidth) + 0.004 * m;
        m_periodLayer->setFrame(QRectF(x, ys, periodWidth, 1.2 * pp).toAlignedRect());
    }
}

std::optional<QRectF> SpectrumFace::contentBounds(QSizeF size) const
{
    const qreal w = size.width();
    const qreal h = size.height();
    // Written as a negated comparison so that NaN is caught as well as zero and negative sizes.
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h))
        return QRectF();
    const qreal m = std::min(w, h);
    const qreal codeSize = 0.13 * m;
    const qreal lineHeight = 1.25 * codeSize;
    const qreal timeSize = 0.34 * m;
    const qreal secondsSize = std::max(0.09 * m, 0.45 * timeSize);
    // Five characters of 0.55 em for the time and two of 0.5 em for the seconds; the period is not
    // counted. The code line below takes seven characters of 0.62 em plus gap and swatch.
    const qreal timeLine = 5 * 0.55 * timeSize + 2 * 0.5 * secondsSize;
    const qreal codeLine
        = 7 * 0.62 * codeSize + std::max<qreal>(0.28 * codeSize, 8) + std::max<qreal>(0.72 * lineHeight, 14);
    const qreal height = lineHeight + 1.24 * timeSize - 0.15 * lineHeight;
    // The result is in fractions of the canvas. The cap of 0.92 ends the block at the right edge,
    // as it starts at 0.08: at 400 × 400 the time line is 435.2, a ratio of 1.088, and is capped,
    // while at 800 × 400 it is 0.544.
    return QRectF(0.08, std::max<qreal>(0, (h - height) / 2) / h, std::min(std::max(timeLine, codeLine) / w, 0.92),
        std::min<qreal>(height / h, 1));
}
