#include "faces/departure/flip_digit_view.h"

#include "faces/core/clock_face_monospace_font.h"
#include "kit/accessibility_settings.h"
#include "kit/clock.h"
#include "kit/graphics/layer.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/graphics/transaction.h"
#include "kit/inline_raster.h"
#include "kit/main_queue.h"
#include "kit/text/attributed_string.h"
#include "kit/text/font.h"
#include "kit/text/text_line.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

// `top` painted over `below` (source over), as one colour: layers of flat colour and gradients painted
// one over another are filled once with their blend, a pass over the pixels instead of one per layer.
QColor over(const QColor &top, const QColor &below)
{
    const qreal topAlpha = top.alphaF();
    const qreal belowShare = below.alphaF() * (1 - topAlpha);
    const qreal alpha = topAlpha + belowShare;
    if (!(alpha > 0))
        return QColor(Qt::transparent);
    const auto channel
        = [&](qreal t, qreal b) { return std::clamp((t * topAlpha + b * belowShare) / alpha, 0.0, 1.0); };
    return QColor::fromRgbF(float(channel(top.redF(), below.redF())),
        float(channel(top.greenF(), below.greenF())), float(channel(top.blueF(), below.blueF())),
        float(alpha));
}

// Layer changes that take effect at once, without implicit animations.
class StillChanges
{
public:
    StillChanges()
    {
        kit::Transaction::begin();
        kit::Transaction::setDisableActions(true);
    }
    ~StillChanges() { kit::Transaction::commit(); }
    StillChanges(const StillChanges &) = delete;
    StillChanges &operator=(const StillChanges &) = delete;
};

} // namespace

// One half of a digit panel: the face's background, the half's panel colour and a light vertical
// gradient (filled as one), and the half of the digit glyph that falls inside it. The glyph is laid out on
// the whole panel and cut at the half's edges, so the two halves of one digit meet across the split line.
class FlipHalfLayer final : public kit::Layer
{
public:
    struct Content
    {
        int value = 0;
        bool isTop = true;
        QSizeF panelSize;
        QColor baseBackground;
        QColor background;
        QColor text;

        friend bool operator==(const Content &, const Content &) = default;
    };

    FlipHalfLayer() = default;

    const Content &content() const { return m_content; }
    void setContent(const Content &content)
    {
        if (content == m_content)
            return;
        const bool newGlyph = content.value != m_content.value || content.panelSize != m_content.panelSize
            || content.text != m_content.text || !m_hasGlyph;
        m_content = content;
        if (newGlyph)
            layOutGlyph();
        m_image = std::make_shared<Image>();
        setNeedsDisplay();
    }
    // Keeps the drawing in an image while `caching` (a flap turning through a flip); the image is let go
    // when caching stops, so panels at rest hold no pixels.
    void setCaching(bool caching)
    {
        if (caching == m_caching)
            return;
        m_caching = caching;
        m_image = std::make_shared<Image>();
    }

    void setValue(int value)
    {
        Content changed = m_content;
        changed.value = value;
        setContent(changed);
    }

protected:
    FlipHalfLayer(const FlipHalfLayer &other, std::nullptr_t)
        : kit::Layer(other, nullptr)
        , m_content(other.m_content)
        , m_line(other.m_line)
        , m_baseline(other.m_baseline)
        , m_hasGlyph(other.m_hasGlyph)
        , m_caching(other.m_caching)
        , m_image(other.m_image)
    {
    }

    std::unique_ptr<kit::Layer> makeCopy() const override
    {
        return std::unique_ptr<kit::Layer>(new FlipHalfLayer(*this, nullptr));
    }

    void draw(QPainter &painter, const RenderPass &pass) const override
    {
        const QRectF rect = bounds();
        if (rect.isEmpty())
            return;
        if (!m_caching) {
            drawUpright(painter, pass, rect, [&](QPainter &p) { paint(p, QRectF(QPointF(), rect.size())); });
            return;
        }
        // While caching (a flip in flight), the half is drawn once into an image that every frame reuses:
        // a flap only moves it, and the half behind it stays as it is. The holder is shared with the
        // layer's presentation copies.
        drawUpright(painter, pass, rect, [&](QPainter &p) {
            const QTransform device = p.deviceTransform();
            const QRectF area(QPointF(), rect.size());
            Image &kept = *m_image;
            if (device.type() <= QTransform::TxScale && device.m11() > 0 && device.m22() > 0) {
                // Upright: drawn at the device's pixels with the same fraction of a pixel as a direct
                // drawing, then blended one to one, so the half looks as it does out of a flip.
                const QPointF origin(device.dx(), device.dy());
                const QPointF whole(std::floor(origin.x()), std::floor(origin.y()));
                const QPointF fraction = origin - whole;
                const QSizeF scale(device.m11(), device.m22());
                const QSize pixels(int(std::ceil(area.width() * scale.width() + fraction.x())),
                    int(std::ceil(area.height() * scale.height() + fraction.y())));
                if (!kept.upright || kept.image.size() != pixels || kept.fraction != fraction
                    || kept.scale != scale) {
                    const QTransform toPixels(
                        scale.width(), 0, 0, scale.height(), fraction.x(), fraction.y());
                    kept = Image { drawnImage(pixels, 1, toPixels), true, fraction, scale };
                }
                kit::InlineRaster::drawImage(p,
                    QRectF(-fraction.x() / scale.width(), -fraction.y() / scale.height(),
                        pixels.width() / scale.width(), pixels.height() / scale.height()),
                    kept.image);
                return;
            }
            // Turned (a flap): drawn at the display's pixels per point and mapped through the turn.
            const qreal density = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
            const QSize pixels = (rect.size() * density).toSize();
            if (kept.upright || kept.image.size() != pixels || kept.image.devicePixelRatio() != density)
                kept = Image { drawnImage(pixels, density, QTransform()), false, {}, {} };
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            kit::InlineRaster::drawImage(p, area, kept.image);
        });
    }

    // A new image of `pixels` at `density` holding the half's drawing under `transform`.
    QImage drawnImage(QSize pixels, qreal density, const QTransform &transform) const
    {
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(density);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        p.setTransform(transform);
        paint(p, QRectF(QPointF(), bounds().size()));
        return image;
    }

    void paint(QPainter &p, const QRectF &area) const
    {
        // The face's background, the half's colour and a light sheen, blended into one gradient.
        const QColor panel = over(m_content.background, m_content.baseBackground);
        QLinearGradient sheen(area.topLeft(), area.bottomLeft());
        sheen.setColorAt(0, over(withAlpha(Qt::white, m_content.isTop ? 0.08 : 0.04), panel));
        sheen.setColorAt(1, over(withAlpha(Qt::black, m_content.isTop ? 0.05 : 0.10), panel));
        kit::InlineRaster::fillRect(p, area, sheen);
        p.setClipRect(area, Qt::IntersectClip);
        const qreal x = (m_content.panelSize.width() - m_line.advanceWidth()) * 0.5;
        m_line.draw(p, QPointF(x, m_baseline));
    }

private:
    void layOutGlyph()
    {
        const qreal panelHeight = m_content.panelSize.height();
        const kit::Font font = FlipDigitView::digitFont(panelHeight);
        m_line = kit::TextLine(kit::AttributedString(
            QString::number(qint64(m_content.value)), kit::TextAttributes { font, m_content.text, 0, 0 }));
        // The glyph's line box is centred on the whole panel, then moved by the glyph offset and half
        // the split line; the lower half sees the panel from its own top, a half and a gap further down.
        const qreal gap = FlipDigitView::splitGap(panelHeight);
        const qreal halfHeight = (panelHeight - gap) * 0.5;
        const qreal lineCentre = panelHeight * 0.5 + (font.ascender() + font.descender()) * 0.5;
        const qreal offset = FlipDigitView::glyphOffset(m_content.isTop, font, panelHeight);
        m_baseline = m_content.isTop ? lineCentre + offset + gap * 0.5
                                     : halfHeight - panelHeight + lineCentre + offset - gap * 0.5;
        m_hasGlyph = true;
    }

    Content m_content;
    kit::TextLine m_line;
    qreal m_baseline = 0;
    bool m_hasGlyph = false;
    struct Image
    {
        QImage image;
        // Drawn upright at the device's pixels, at this fraction of a pixel and scale.
        bool upright = false;
        QPointF fraction;
        QSizeF scale;
    };
    bool m_caching = false;
    std::shared_ptr<Image> m_image = std::make_shared<Image>();
};

// The dark band that a turning flap casts on the half behind it, by the hinge: a black fill under a
// black gradient (filled as one), heavier toward the hinge. Its height and opacity are animated during a
// flip.
class FlipShadowBandLayer final : public kit::Layer
{
public:
    explicit FlipShadowBandLayer(bool isUpper)
        : m_isUpper(isUpper)
    {
    }

protected:
    FlipShadowBandLayer(const FlipShadowBandLayer &other, std::nullptr_t)
        : kit::Layer(other, nullptr)
        , m_isUpper(other.m_isUpper)
    {
    }

    std::unique_ptr<kit::Layer> makeCopy() const override
    {
        return std::unique_ptr<kit::Layer>(new FlipShadowBandLayer(*this, nullptr));
    }

    void draw(QPainter &painter, const RenderPass &pass) const override
    {
        const QRectF rect = bounds();
        if (rect.isEmpty())
            return;
        drawUpright(painter, pass, rect, [this, &rect](QPainter &p) {
            const QRectF area(QPointF(), rect.size());
            // A black fill at 0.55 under the gradient, blended into one gradient.
            const QColor fill = withAlpha(Qt::black, 0.55);
            QLinearGradient band(area.topLeft(), area.bottomLeft());
            band.setColorAt(0, over(withAlpha(Qt::black, m_isUpper ? 0.4 : 1.0), fill));
            band.setColorAt(0.5, over(withAlpha(Qt::black, 0.9), fill));
            band.setColorAt(1, over(withAlpha(Qt::black, m_isUpper ? 1.0 : 0.4), fill));
            kit::InlineRaster::fillRect(p, area, band);
        });
    }

private:
    bool m_isUpper;
};

namespace {

// How far the panel's shadow reaches beyond it: its blur and its offset.
qreal shadowMargin(qreal panelHeight)
{
    return std::ceil(panelHeight * 0.02 * 2 + panelHeight * 0.008) + 1;
}

// The panel's shadow: black at opacity 0.12, blurred by 0.02 × its height and cast 0.008 × its height
// down from its rounded outline, on a canvas grown by shadowMargin() on every side, at `density` pixels
// per point.
QImage renderPanelShadowImage(QSizeF panelSize, qreal density)
{
    const qreal height = panelSize.height();
    if (!(height > 0) || !(panelSize.width() > 0))
        return {};
    const qreal margin = shadowMargin(height);
    const QSizeF canvas = panelSize + QSizeF(2 * margin, 2 * margin);
    auto root = std::make_shared<kit::Layer>();
    root->setGeometryFlipped(true);
    root->setFrame(QRectF(QPointF(), canvas));
    auto caster = std::make_shared<kit::Layer>();
    caster->setFrame(QRectF(QPointF(margin, margin), panelSize));
    QPainterPath outline;
    outline.addRoundedRect(QRectF(QPointF(), panelSize), height * 0.06, height * 0.06);
    caster->setShadowPath(outline);
    caster->setShadowColor(Qt::black);
    caster->setShadowOpacity(0.12);
    caster->setShadowRadius(height * 0.02);
    // y points down in this canvas: a positive offset casts below.
    caster->setShadowOffset(QSizeF(0, height * 0.008));
    root->addSublayer(caster);
    QImage image((canvas * density).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(density);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    kit::LayerRenderer::render(painter, *root, canvas);
    return image;
}

// The shadow image for a panel size at a density. The four panels of a face share one image (QImage
// shares its pixels); a few are kept, so that faces on displays of different densities do not blur
// theirs again each time the other draws.
QImage panelShadowImage(QSizeF panelSize, qreal density)
{
    struct Kept
    {
        QSizeF panelSize;
        qreal density;
        QImage image;
    };
    static std::vector<Kept> kept;
    constexpr size_t mostKept = 4;
    const auto found = std::find_if(kept.begin(), kept.end(),
        [&](const Kept &k) { return k.panelSize == panelSize && k.density == density; });
    if (found != kept.end()) {
        std::rotate(kept.begin(), found, found + 1);
        return kept.front().image;
    }
    if (kept.size() == mostKept)
        kept.pop_back();
    kept.insert(kept.begin(), Kept { panelSize, density, renderPanelShadowImage(panelSize, density) });
    return kept.front().image;
}

} // namespace

// The panel's soft shadow, drawn from an image of the blurred outline at the display's pixels per point:
// frames of a flip blit it one to one under the repainted part of the panel, instead of blurring the
// panel again or scaling a smaller image.
class PanelShadowLayer final : public kit::Layer
{
public:
    PanelShadowLayer() = default;

    void setPanelSize(QSizeF panelSize)
    {
        if (panelSize == m_panelSize)
            return;
        m_panelSize = panelSize;
        setNeedsDisplay();
    }

protected:
    PanelShadowLayer(const PanelShadowLayer &other, std::nullptr_t)
        : kit::Layer(other, nullptr)
        , m_panelSize(other.m_panelSize)
    {
    }

    std::unique_ptr<kit::Layer> makeCopy() const override
    {
        return std::unique_ptr<kit::Layer>(new PanelShadowLayer(*this, nullptr));
    }

    void draw(QPainter &painter, const RenderPass &pass) const override
    {
        const QRectF rect = bounds();
        if (rect.isEmpty())
            return;
        const qreal density = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        const QImage image = panelShadowImage(m_panelSize, density);
        if (image.isNull())
            return;
        drawUpright(painter, pass, rect,
            [&](QPainter &p) { kit::InlineRaster::drawImage(p, QRectF(QPointF(), rect.size()), image); });
    }

private:
    QSizeF m_panelSize;
};

FlipDigitView::FlipDigitView(
    int digit, QSizeF panelSize, const DepartureDigitPalette &palette, bool isTransparent)
    : m_digit(digit)
    , m_size(panelSize)
    , m_palette(palette)
    , m_isTransparent(isTransparent)
{
    setFlipped(true);
    layer()->setName(QStringLiteral("departure-panel"));
    m_state.newValue = digit;
    m_state.oldValue = digit;

    // The soft shadow is an image of the blurred outline under the panel: frames of a flip blit it
    // instead of blurring the panel again.
    m_shadow = std::make_shared<PanelShadowLayer>();
    m_shadow->setName(QStringLiteral("departure-panel-shadow"));
    layer()->addSublayer(m_shadow);

    m_clip = std::make_shared<kit::Layer>();
    m_clip->setName(QStringLiteral("departure-panel-clip"));
    m_clip->setMasksToBounds(true);
    const auto makeHalf = [](const char *name) {
        auto half = std::make_shared<FlipHalfLayer>();
        half->setName(QString::fromLatin1(name));
        return half;
    };
    m_upperBack = makeHalf("departure-upper-back");
    m_upperFlap = makeHalf("departure-upper-flap");
    m_lowerBack = makeHalf("departure-lower-back");
    m_lowerFlap = makeHalf("departure-lower-flap");
    m_upperBand = std::make_shared<FlipShadowBandLayer>(true);
    m_upperBand->setName(QStringLiteral("departure-upper-band"));
    m_lowerBand = std::make_shared<FlipShadowBandLayer>(false);
    m_lowerBand->setName(QStringLiteral("departure-lower-band"));
    // Each flap above the half it covers; the lower half's layers above the upper's.
    for (const std::shared_ptr<kit::Layer> &sublayer : std::initializer_list<std::shared_ptr<kit::Layer>> {
             m_upperBack, m_upperBand, m_upperFlap, m_lowerBack, m_lowerBand, m_lowerFlap })
        m_clip->addSublayer(sublayer);
    layer()->addSublayer(m_clip);

    setFrame(QRectF(QPointF(), panelSize));
    layoutPanel();
    restyle();
    showState();
}

FlipDigitView::~FlipDigitView()
{
    *m_alive = false;
}

kit::Font FlipDigitView::digitFont(qreal panelHeight)
{
    return ClockFaceMonospaceFont::monospacedFont(ClockFaceMonospaceFont::SFWidthVariant::standard, false,
        std::max(panelHeight * 0.85, qreal(22)), kit::FontWeight::medium);
}

qreal FlipDigitView::splitGap(qreal panelHeight)
{
    return std::max(panelHeight * 0.004, qreal(1));
}

qreal FlipDigitView::glyphOffset(bool isTop, const kit::Font &font, qreal panelHeight)
{
    const qreal offset
        = (font.capHeight() - (font.ascender() + font.descender())) * 0.5 - panelHeight * 0.006;
    return isTop ? offset : offset + panelHeight * 0.004;
}

kit::Transform3D FlipDigitView::flapTransform(qreal degrees, QSizeF halfSize)
{
    return kit::Transform3D::perspectiveRotation(degrees * M_PI / 180, 1, 0, 0, perspective, halfSize);
}

void FlipDigitView::setDigit(int digit)
{
    if (digit == m_digit)
        return;
    m_digit = digit;
    // From the settled digit: a flip that starts before the last one settled runs from the older digit.
    flip(m_state.oldValue, digit);
}

void FlipDigitView::setPanelSize(QSizeF size)
{
    if (size == m_size)
        return;
    m_size = size;
    setFrame(QRectF(frame().topLeft(), size));
    layoutPanel();
    restyle();
    showState();
}

void FlipDigitView::setPalette(const DepartureDigitPalette &palette)
{
    if (palette == m_palette)
        return;
    m_palette = palette;
    restyle();
}

void FlipDigitView::setTransparent(bool isTransparent)
{
    if (isTransparent == m_isTransparent)
        return;
    m_isTransparent = isTransparent;
    restyle();
}

void FlipDigitView::layoutPanel()
{
    const StillChanges still;
    const qreal width = m_size.width();
    const qreal height = m_size.height();
    const qreal gap = splitGap(height);
    const qreal halfHeight = std::max((height - gap) * 0.5, qreal(0));
    const QRectF half(0, 0, width, halfHeight);
    m_clip->setFrame(QRectF(QPointF(), m_size));
    m_upperBack->setFrame(half);
    m_lowerBack->setFrame(half.translated(0, halfHeight + gap));
    // The flaps turn about their hinge, the edge at the split line.
    m_upperFlap->setBounds(half);
    m_upperFlap->setAnchorPoint(QPointF(0.5, 1));
    m_upperFlap->setPosition(QPointF(width * 0.5, halfHeight));
    m_lowerFlap->setBounds(half);
    m_lowerFlap->setAnchorPoint(QPointF(0.5, 0));
    m_lowerFlap->setPosition(QPointF(width * 0.5, halfHeight + gap));
    // The bands hang from the hinge: their height grows and shrinks from there.
    m_upperBand->setAnchorPoint(QPointF(0.5, 1));
    m_upperBand->setPosition(QPointF(width * 0.5, halfHeight));
    m_lowerBand->setAnchorPoint(QPointF(0.5, 0));
    m_lowerBand->setPosition(QPointF(width * 0.5, halfHeight + gap));
}

void FlipDigitView::restyle()
{
    const StillChanges still;
    const qreal height = m_size.height();
    m_clip->setBackgroundColor(m_isTransparent ? QColor(Qt::transparent) : m_palette.panelBackground);
    m_clip->setCornerRadius(height * 0.06);
    const qreal margin = shadowMargin(height);
    m_shadow->setFrame(QRectF(QPointF(), m_size).adjusted(-margin, -margin, margin, margin));
    m_shadow->setPanelSize(m_size);
    const auto content = [this](const std::shared_ptr<FlipHalfLayer> &half, bool isTop) {
        FlipHalfLayer::Content c = half->content();
        c.isTop = isTop;
        c.panelSize = m_size;
        c.baseBackground = m_palette.baseBackground;
        c.background = isTop ? m_palette.topBackground : m_palette.bottomBackground;
        c.text = isTop ? m_palette.topText : m_palette.bottomText;
        half->setContent(c);
    };
    content(m_upperBack, true);
    content(m_upperFlap, true);
    content(m_lowerBack, false);
    content(m_lowerFlap, false);
}

void FlipDigitView::showState()
{
    const StillChanges still;
    const QSizeF halfSize = m_upperFlap->bounds().size();
    m_upperBack->setValue(m_state.newValue);
    m_upperFlap->setValue(m_state.oldValue);
    m_lowerBack->setValue(m_state.oldValue);
    m_lowerFlap->setValue(m_state.newValue);
    m_upperFlap->setTransform(flapTransform(m_state.animateTop ? -90 : 0, halfSize));
    m_lowerFlap->setTransform(flapTransform(m_state.animateBottom ? 0 : 90, halfSize));
    // At rest the upper band has shrunk to nothing at the hinge and the lower one covers its half.
    m_upperBand->setBounds(QRectF(0, 0, halfSize.width(), 0));
    m_lowerBand->setBounds(QRectF(QPointF(), halfSize));
    m_upperBand->setHidden(!m_state.isFlipping);
    m_lowerBand->setHidden(!m_state.isFlipping);
    // A flap seen edge on draws nothing: out of a flip it is hidden, so that the repaint of a frame
    // never has to account for it.
    m_upperFlap->setHidden(m_state.animateTop && !m_state.isFlipping);
    m_lowerFlap->setHidden(!m_state.animateBottom && !m_state.isFlipping);
}

void FlipDigitView::setCaching(bool caching)
{
    for (FlipHalfLayer *half : { m_upperBack.get(), m_upperFlap.get(), m_lowerBack.get(), m_lowerFlap.get() })
        half->setCaching(caching);
}

void FlipDigitView::clearAnimations()
{
    for (kit::Layer *flapOrBand :
        { static_cast<kit::Layer *>(m_upperFlap.get()), static_cast<kit::Layer *>(m_lowerFlap.get()),
            static_cast<kit::Layer *>(m_upperBand.get()), static_cast<kit::Layer *>(m_lowerBand.get()) })
        flapOrBand->removeAllAnimations();
}

void FlipDigitView::flip(int from, int to)
{
    const bool reduceMotion = kit::AccessibilitySettings::reduceMotion();
    const int token = ++m_state.flipCycle;

    // Both flaps back to their start: the upper standing with the old digit, the lower turned away.
    clearAnimations();
    m_state.oldValue = from;
    m_state.animateTop = false;
    m_state.animateBottom = false;
    m_state.isFlipping = false;

    if (reduceMotion) {
        setCaching(false);
        m_state.newValue = to;
        m_state.oldValue = to;
        m_state.animateTop = true;
        m_state.animateBottom = true;
        showState();
        return;
    }

    m_state.newValue = to;
    m_state.isFlipping = true;
    setCaching(true);
    // The model holds the end of the flip; the animations show the way there.
    m_state.animateTop = true;
    m_state.animateBottom = true;
    showState();
    startAnimations();

    const std::weak_ptr<bool> alive = m_alive;
    kit::MainQueue::asyncAfter(shadowsClearDelay, [this, alive, token] {
        if (alive.expired() || m_state.flipCycle != token)
            return;
        m_state.isFlipping = false;
        showState();
    });
    kit::MainQueue::asyncAfter(settleDelay, [this, alive, token] {
        if (alive.expired() || m_state.flipCycle != token)
            return;
        m_state.oldValue = m_state.newValue;
        m_state.isFlipping = false;
        setCaching(false);
        showState();
    });
}

void FlipDigitView::startAnimations()
{
    const QSizeF halfSize = m_upperFlap->bounds().size();
    const double now = kit::Clock::current().uptime();
    const kit::TimingFunction easeIn(kit::TimingFunction::Name::easeIn);
    const kit::TimingFunction easeOut(kit::TimingFunction::Name::easeOut);
    const QRectF fullBand(QPointF(), halfSize);
    const QRectF noBand(0, 0, halfSize.width(), 0);

    // First half: the upper flap falls away while the band on the new upper half shrinks to the hinge.
    kit::Animation fall = kit::Animation::basic(QStringLiteral("transform"));
    fall.setFromValue(QVariant::fromValue(flapTransform(0, halfSize)));
    fall.setToValue(QVariant::fromValue(flapTransform(-90, halfSize)));
    fall.setDuration(halfFlipDuration);
    fall.setTimingFunction(easeIn);
    m_upperFlap->addAnimation(fall, QStringLiteral("departure.flip.top"));

    kit::Animation shrink = kit::Animation::basic(QStringLiteral("bounds"));
    shrink.setFromValue(fullBand);
    shrink.setToValue(noBand);
    shrink.setDuration(halfFlipDuration);
    shrink.setTimingFunction(easeIn);
    m_upperBand->addAnimation(shrink, QStringLiteral("departure.flip.band.height"));
    // Strength min(18 f, 1) of the band's share f: full until the last eighteenth.
    kit::Animation fade = kit::Animation::keyframe(QStringLiteral("opacity"));
    fade.setValues({ 1.0, 1.0, 0.0 });
    fade.setKeyTimes({ 0, 17.0 / 18, 1 });
    fade.setDuration(halfFlipDuration);
    fade.setTimingFunction(easeIn);
    m_upperBand->addAnimation(fade, QStringLiteral("departure.flip.band.strength"));

    // Second half: the lower flap comes down over the old lower half, whose band grows from the hinge.
    kit::Animation land = kit::Animation::basic(QStringLiteral("transform"));
    land.setFromValue(QVariant::fromValue(flapTransform(90, halfSize)));
    land.setToValue(QVariant::fromValue(flapTransform(0, halfSize)));
    land.setBeginTime(now + halfFlipDuration);
    land.setDuration(halfFlipDuration);
    land.setTimingFunction(easeOut);
    land.setFillMode(kit::Animation::FillMode::backwards);
    m_lowerFlap->addAnimation(land, QStringLiteral("departure.flip.bottom"));

    kit::Animation grow = kit::Animation::basic(QStringLiteral("bounds"));
    grow.setFromValue(noBand);
    grow.setToValue(fullBand);
    grow.setBeginTime(now + halfFlipDuration);
    grow.setDuration(halfFlipDuration);
    grow.setTimingFunction(easeOut);
    grow.setFillMode(kit::Animation::FillMode::backwards);
    m_lowerBand->addAnimation(grow, QStringLiteral("departure.flip.band.height"));
    kit::Animation strengthen = kit::Animation::keyframe(QStringLiteral("opacity"));
    strengthen.setValues({ 0.0, 1.0, 1.0 });
    strengthen.setKeyTimes({ 0, 1.0 / 18, 1 });
    strengthen.setBeginTime(now + halfFlipDuration);
    strengthen.setDuration(halfFlipDuration);
    strengthen.setTimingFunction(easeOut);
    strengthen.setFillMode(kit::Animation::FillMode::backwards);
    m_lowerBand->addAnimation(strengthen, QStringLiteral("departure.flip.band.strength"));
}
