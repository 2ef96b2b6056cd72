/*
 * Draws a backdrop from a filtered picture with a colour laid over it, and computes such pictures
 * from a capture. The setters store a value and ask for display only when it differs from the old
 * one. filtered() reads the filter values by key path, cuts out the wanted place with a border for
 * the blur, then saturates, blurs and brightens it. draw() runs no filter itself: it paints the
 * picture the layer holds, so its cost does not depend on the blur radius.
 */
#include "ui/material_backdrop_layer.h"

#include "kit/graphics/image_blur.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

const QString NSMaterialViewBackdropLayer::saturationKeyPath
    = QStringLiteral("filters.colorSaturate.inputAmount");
const QString NSMaterialViewBackdropLayer::blurRadiusKeyPath
    = QStringLiteral("filters.gaussianBlur.inputRadius");
const QString NSMaterialViewBackdropLayer::brightnessKeyPath
    = QStringLiteral("filters.colorBrightness.inputAmount");

NSMaterialViewBackdropLayer::NSMaterialViewBackdropLayer()
{
    // Edge normalisation is on from the start; without this entry filtered() would read the
    // missing value as false.
    m_filterValues.insert(QStringLiteral("filters.gaussianBlur.inputNormalizeEdges"), true);
}

// Copies field by field, so a field added to the class must be added here too or the copy starts
// with its default.
NSMaterialViewBackdropLayer::NSMaterialViewBackdropLayer(
    const NSMaterialViewBackdropLayer &other, std::nullptr_t)
    : kit::Layer(other, nullptr)
    , m_filterValues(other.m_filterValues)
    , m_color(other.m_color)
    , m_groupName(other.m_groupName)
    , m_scale(other.m_scale)
    , m_bleedAmount(other.m_bleedAmount)
    , m_enabled(other.m_enabled)
    , m_windowServerAware(other.m_windowServerAware)
    , m_allowsSubstituteColor(other.m_allowsSubstituteColor)
    , m_picture(other.m_picture)
{
}

std::unique_ptr<kit::Layer> NSMaterialViewBackdropLayer::makeCopy() const
{
    return std::unique_ptr<kit::Layer>(new NSMaterialViewBackdropLayer(*this, nullptr));
}

QStringList NSMaterialViewBackdropLayer::filterNames()
{
    // The same order in which filtered() applies them.
    return { QStringLiteral("colorSaturate"), QStringLiteral("gaussianBlur"),
        QStringLiteral("colorBrightness") };
}

void NSMaterialViewBackdropLayer::setFilterValue(const QString &keyPath, const QVariant &value)
{
    // A key not set yet reads as an invalid QVariant, so its first valid value is stored.
    if (m_filterValues.value(keyPath) == value)
        return;
    m_filterValues.insert(keyPath, value);
    setNeedsDisplay();
}

void NSMaterialViewBackdropLayer::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    setNeedsDisplay();
}

void NSMaterialViewBackdropLayer::setScale(qreal scale)
{
    // The first test also catches NaN, the second infinity; a refused scale leaves the old one in
    // place.
    if (!(scale > 0) || !qIsFinite(scale)) {
        refuse("scale", scale);
        return;
    }
    if (m_scale == scale)
        return;
    m_scale = scale;
    setNeedsDisplay();
}

void NSMaterialViewBackdropLayer::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    setNeedsDisplay();
}

void NSMaterialViewBackdropLayer::draw(QPainter &painter, const RenderPass &pass) const
{
    if (!m_enabled)
        return;
    const QRectF area = bounds();
    // Within a window the window's own drawing lies below: where the picture is missing (not made yet) or
    // clear, the colour made opaque hides it, so nothing reads through unblurred.
    if (!m_windowServerAware && m_color.isValid() && m_color.alpha() > 0) {
        QColor base = m_color;
        base.setAlpha(255);
        painter.fillRect(area, base);
    }
    if (!m_picture.isNull()) {
        drawUpright(painter, pass, area, [&](QPainter &upright) {
            upright.setRenderHint(QPainter::SmoothPixmapTransform);
            // The picture is stretched over the whole layer whatever its pixel size, hence the
            // smooth transform.
            upright.drawImage(QRectF(QPointF(), area.size()), m_picture);
        });
    }
    // The colour goes on last with its own alpha, so a fully opaque one covers the picture.
    if (m_color.isValid() && m_color.alpha() > 0)
        painter.fillRect(area, m_color);
}

namespace {

// Premultiplied channels stay within 0…alpha.
int clampChannel(double value, int alpha)
{
    // At alpha 128 a result of 140.6 rounds to 141 and is held to 128, since a premultiplied
    // channel above its alpha is not a valid colour.
    return int(std::clamp(std::lround(value), 0L, long(alpha)));
}

// Replaces each colour channel c of every pixel (premultiplied, alpha a) by recolor(c, luma, a).
template <typename Recolor> void recolorPixels(QImage &image, Recolor recolor)
{
    for (int y = 0; y < image.height(); ++y) {
        auto *pixels = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = pixels[x];
            const int a = qAlpha(p);
            // Taken from the premultiplied channels, so luma is scaled by alpha just as they are
            // and the two can be mixed directly. It is computed before the pixel is overwritten,
            // so all three channels use the same value.
            const double luma = 0.2126 * qRed(p) + 0.7152 * qGreen(p) + 0.0722 * qBlue(p);
            pixels[x] = qRgba(clampChannel(recolor(qRed(p), luma, a), a),
                clampChannel(recolor(qGreen(p), luma, a), a), clampChannel(recolor(qBlue(p), luma, a), a), a);
        }
    }
}

// Saturation as the colour matrix that keeps luminance (Rec. 709 weights): 1 leaves the colours, 0 greys.
void saturate(QImage &image, double amount)
{
    if (amount != 1.0)
        recolorPixels(image, [amount](int c, double luma, int) { return luma + amount * (c - luma); });
}

// Brightness adds `amount` (of full scale) to each colour channel.
void brighten(QImage &image, double amount)
{
    if (amount != 0.0)
        recolorPixels(image, [amount](int c, double, int a) { return c + amount * a; });
}

// A value that is missing, not a number or infinite gives the fallback, which callers choose so
// that the filter has no effect.
double numberOr(const QVariant &value, double fallback)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && std::isfinite(number) ? number : fallback;
}

} // namespace

// `place` is in points from the capture's top left corner. The result has a device pixel ratio of
// 1, and is null when the place and its blur margin miss the capture entirely.
QImage NSMaterialViewBackdropLayer::filtered(
    const QImage &capture, const QRect &place, qreal pixelsPerPoint) const
{
    if (capture.isNull() || place.isEmpty() || !(pixelsPerPoint > 0))
        return QImage();
    const double radius = std::max(0.0, numberOr(m_filterValues.value(blurRadiusKeyPath), 0));
    const qreal sigma = kit::Layer::blurRadiusToSigma(radius) * pixelsPerPoint;
    // A Gaussian has almost no weight beyond three sigmas, so this border brings in the
    // surrounding pixels that matter to the blur.
    const int margin = int(std::ceil(3 * sigma));
    // A place at (40, 20) of 200 × 100 points at 0.25 gives (10, 5) and 50 × 25 pixels.
    const QRect wanted(QPointF(place.topLeft() * pixelsPerPoint).toPoint(),
        QSizeF(QSizeF(place.size()) * pixelsPerPoint).toSize().expandedTo(QSize(1, 1)));
    // With sigma 2 the margin is 6: that example grows to (4, -1) and 62 × 37, and the capture's
    // top edge cuts it to (4, 0) and 62 × 36.
    const QRect source = wanted.adjusted(-margin, -margin, margin, margin) & capture.rect();
    if (source.isEmpty())
        return QImage();
    QImage image = capture.copy(source).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The copy inherits the capture's ratio; from here on the work is in plain pixels.
    image.setDevicePixelRatio(1);
    saturate(image, numberOr(m_filterValues.value(saturationKeyPath), 1));
    const bool normalize
        = m_filterValues.value(QStringLiteral("filters.gaussianBlur.inputNormalizeEdges")).toBool();
    kit::blurImage(image, sigma, normalize);
    brighten(image, numberOr(m_filterValues.value(brightnessKeyPath), 0));
    // Cuts the border off again, from (6, 5) in the example. Any part of the place outside the
    // capture comes back transparent.
    return image.copy(wanted.translated(-source.topLeft()));
}
