/*
 * Builds the views of the small icons set beside a row's text, scaling their sides from the font's
 * point size. inlineComplicationIconView() turns a bitmap asset into a clipped layer and sends any
 * other asset by symbol name, through the colour rule, to inlineComplicationSymbolView(). That
 * function asks moonLitPath() for paths and either stacks three shape layers as a moon or makes a
 * view whose SymbolLayer paints the symbol. Both results get the same column width.
 */
#include "faces/core/inline_complication_icons.h"

#include "kit/graphics/shape_layer.h"
#include "settings/color_functions.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr qreal bitmapSideRatio = 0.96;
constexpr qreal symbolWidthRatio = 0.84;
constexpr qreal symbolPointRatio = 0.78;
constexpr qreal raisedIconAlpha = 0.82;

// A layer that draws one symbol into its bounds.
class SymbolLayer final : public kit::Layer
{
public:
    SymbolLayer(const QString &name, const kit::SymbolConfiguration &configuration)
        : m_name(name)
        , m_configuration(configuration)
    {
    }

protected:
    // The unused second parameter sets this apart from an ordinary copy. makeCopy() relies on it
    // to carry the name and configuration over; a field added to the class must be copied here
    // too.
    SymbolLayer(const SymbolLayer &other, std::nullptr_t)
        : kit::Layer(other, nullptr)
        , m_name(other.m_name)
        , m_configuration(other.m_configuration)
    {
    }

    void draw(QPainter &painter, const RenderPass &pass) const override
    {
        drawUpright(painter, pass, bounds(), [this](QPainter &upright) {
            kit::Symbols::draw(upright, m_name, bounds(), m_configuration);
        });
    }

    std::unique_ptr<kit::Layer> makeCopy() const override
    {
        // Plain new is used because std::make_unique cannot reach the protected constructor.
        return std::unique_ptr<kit::Layer>(new SymbolLayer(*this, nullptr));
    }

private:
    QString m_name;
    kit::SymbolConfiguration m_configuration;
};

// The given alpha replaces the colour's own; a colour that srgbColor() cannot convert is used as
// it is.
QColor inSrgbWithAlpha(const QColor &color, qreal alpha)
{
    QColor result = srgbColor(color).value_or(color);
    result.setAlphaF(float(alpha));
    return result;
}

} // namespace

InlineComplicationSymbolView::InlineComplicationSymbolView(
    const QString &name, const kit::SymbolConfiguration &configuration)
    : kit::View(std::make_shared<SymbolLayer>(name, configuration))
    , m_name(name)
    , m_configuration(configuration)
{
}

QSizeF InlineComplicationSymbolView::sizeThatFits(const kit::ProposedSize &) const
{
    // The proposal is ignored and a negative point size counts as 0.
    const qreal side = std::max<qreal>(m_configuration.pointSize, 0);
    return { side, side };
}

QColor inlineComplicationIconColor(ComplicationType type, const QColor &color, const QString &symbolName)
{
    // The dot is part of each prefix, so "play.fill" matches and "playpause.fill" does not.
    const bool playback = symbolName.startsWith(QLatin1String("play."))
        || symbolName.startsWith(QLatin1String("pause.")) || symbolName.startsWith(QLatin1String("stop."));
    if (type == ComplicationType::moonPhase || (type == ComplicationType::playingNow && playback))
        return withMinimumAlpha(color, raisedIconAlpha);
    return color;
}

std::unique_ptr<kit::View> inlineComplicationIconView(ComplicationType type, const kit::Font &font,
    const QColor &color, const ComplicationInlineVisualAsset &asset)
{
    if (const std::optional<ComplicationInlineBitmapAsset> bitmap = asset.bitmapAsset()) {
        // At 20 points the side is 19.2; a corner ratio of 0.25 then gives a radius of 4.8.
        const qreal side = font.pointSize() * bitmapSideRatio;
        auto view = std::make_unique<kit::View>();
        const std::shared_ptr<kit::Layer> &layer = view->layer();
        layer->setContents(bitmap->image);
        layer->setContentsGravity(kit::Layer::ContentsGravity::resizeAspectFill);
        layer->setCornerRadius(side * bitmap->cornerRadiusRatio);
        // Aspect fill lets artwork that is not square run past the frame; the mask cuts that off
        // along with the corners.
        layer->setMasksToBounds(true);
        view->addLayoutModifier(kit::FrameModifier { side, side });
        return view;
    }
    const QString name = asset.symbolName().value_or(QString());
    return inlineComplicationSymbolView(font, name, inlineComplicationIconColor(type, color, name));
}

std::unique_ptr<kit::View> inlineComplicationSymbolView(
    const kit::Font &font, const QString &name, const QColor &color)
{
    const qreal width = font.pointSize() * symbolWidthRatio;
    std::unique_ptr<kit::View> view;
    // The paths are made for this width and drawn in a square whose side
    // inlineComplicationMoonView() computes with the same ratio, so the two must change together.
    if (const std::optional<MoonPaths> paths = moonLitPath(name, width)) {
        view = inlineComplicationMoonView(font, *paths, color);
    } else {
        kit::SymbolConfiguration configuration;
        // At 20 points the symbol is set at 15.6 in a column of 16.8.
        configuration.pointSize = font.pointSize() * symbolPointRatio;
        configuration.weight = kit::FontWeight::medium;
        configuration.color = color;
        if (name.startsWith(QLatin1String("battery.")))
            configuration.renderingMode = kit::SymbolRenderingMode::hierarchical;
        view = std::make_unique<InlineComplicationSymbolView>(name, configuration);
    }
    // Only the width is fixed; the height stays that of the symbol or moon inside.
    view->addLayoutModifier(kit::FrameModifier { width, std::nullopt });
    return view;
}

std::unique_ptr<kit::View> inlineComplicationMoonView(
    const kit::Font &font, const MoonPaths &paths, const QColor &color)
{
    const qreal side = font.pointSize() * symbolWidthRatio;
    auto view = std::make_unique<kit::View>();
    const QRectF square(0, 0, side, side);

    auto disc = std::make_shared<kit::ShapeLayer>();
    disc->setPath(paths.disc);
    disc->setFillColor(moonDiscColor(color));
    auto lit = std::make_shared<kit::ShapeLayer>();
    lit->setPath(paths.litPart);
    lit->setFillColor(color);
    auto outline = std::make_shared<kit::ShapeLayer>();
    outline->setPath(paths.outline);
    outline->setFillColor(Qt::transparent);
    outline->setStrokeColor(moonOutlineColor(color));
    outline->setLineWidth(std::max<qreal>(side * 0.06, 1.0));
    outline->setLineCap(kit::ShapeLayer::LineCap::butt);
    outline->setLineJoin(kit::ShapeLayer::LineJoin::miter);
    outline->setMiterLimit(10);
    // The order matters: the disc goes in first and the outline last, so the rim lies over the lit
    // part.
    for (const std::shared_ptr<kit::ShapeLayer> &layer : { disc, lit, outline }) {
        layer->setFrame(square);
        view->layer()->addSublayer(layer);
    }
    view->addLayoutModifier(kit::FrameModifier { side, side });
    return view;
}

qreal inlineComplicationIconBaseline(const kit::Font &font, const kit::ViewDimensions &icon)
{
    // The descender is negative here: with an icon centre of 8, an ascender of 15 and a descender
    // of -5, the baseline is 8 + 10 × 0.5 = 13.
    return icon[kit::VerticalAlignment::center] + (font.ascender() + font.descender()) * 0.5;
}

QColor moonDiscColor(const QColor &color)
{
    // An opaque colour gives 0.28; an alpha of 0.5 would give 0.14 and is raised to 0.22.
    return inSrgbWithAlpha(color, std::max<qreal>(color.alphaF() * 0.28, 0.22));
}

QColor moonOutlineColor(const QColor &color)
{
    // An alpha of 0.5 becomes 0.92, while an opaque colour stays opaque.
    return inSrgbWithAlpha(color, std::max<qreal>(color.alphaF(), 0.92));
}
