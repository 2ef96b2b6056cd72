/*
 * Builds font values for clock faces out of a base face, a width trait and a list of OpenType
 * features. Both builders share one mapping from width variant to trait: the monospaced one
 * applies the trait directly, while the system one first resolves it to axis settings on a
 * throwaway font. Nothing is kept between calls except one constant face name.
 */
#include "faces/core/clock_face_monospace_font.h"

namespace ClockFaceMonospaceFont {

namespace {

const QString &compactUltraLightName()
{
    static const QString name = QStringLiteral(".AppleSystemUIFontCompact-UltraLight");
    return name;
}

} // namespace

qreal widthTrait(SFWidthVariant variant)
{
    switch (variant) {
    case SFWidthVariant::compressed:
        return -1.0;
    case SFWidthVariant::semiCompressed:
        return -0.3;
    case SFWidthVariant::condensed:
        return -0.2;
    case SFWidthVariant::standard:
        return 0.0;
    case SFWidthVariant::expanded:
        return 0.2;
    }
    // Reached when the value matches no enumerator, for instance after a cast; it then counts as
    // the standard width.
    return 0.0;
}

kit::Font monospacedFont(SFWidthVariant variant, bool slashedZero, qreal size, qreal weight)
{
    QList<kit::FontFeature> features { { "ss03", 1 }, { "ss04", 1 } };
    features.append(slashedZero ? kit::FontFeature { "zero", 1 } : kit::FontFeature { "cv11", 1 });
    return kit::Font::monospacedSystemFont(size, weight)
        .withWidth(widthTrait(variant))
        .withFeatures(features);
}

kit::Font systemFont(SFWidthVariant variant, bool compactUltraLight, qreal size, qreal weight)
{
    kit::Font base = kit::Font::systemFont(size, weight);
    if (compactUltraLight) {
        // The lookup may come back empty; base then stays the system font, already at the
        // requested size and weight.
        if (const auto compact = kit::Font::fromPostScriptName(compactUltraLightName(), size))
            base = compact->withWeight(weight);
    }

    // The width variant reaches the result only through the axis values it resolves to, so that the
    // standard variant can leave the face at its own default width.
    const kit::Font widthFont = base.withWidth(widthTrait(variant));
    QMap<kit::FontTag, qreal> variations = widthFont.variations();
    // Removing an absent key does nothing, so a face that reports no width axis passes through
    // unchanged.
    if (variant == SFWidthVariant::standard)
        variations.remove(widthAxisTag);

    const QList<kit::FontFeature> features { { "tnum", 1 }, { "ss01", 1 }, { "ss02", 1 }, { "ss03", 1 } };
    return base.withVariations(variations).withFeatures(features);
}

} // namespace ClockFaceMonospaceFont
