#pragma once

#include "kit/text/font.h"

// The two font builders that faces draw digits and labels with: the monospaced system font and the
// system font with tabular digits, each with fixed stylistic alternates and a width variant. Both take
// (width variant, flag, point size, weight on the -1…1 scale), so that text fitting can take either as a
// value. Fonts are values; callers keep them. Called on the main thread.
//
// The platform's feature selectors map to OpenType features by tag: monospaced numbers to 'tnum',
// stylistic alternates one to four to 'ss01'…'ss04'. A feature the face lacks has no effect.
namespace ClockFaceMonospaceFont {

// Narrowest to widest.
enum class SFWidthVariant {
    compressed,
    semiCompressed,
    condensed,
    standard,
    expanded,
};

// The variant's width trait on the -1…1 scale: -1.0, -0.3, -0.2, 0.0, 0.2.
qreal widthTrait(SFWidthVariant variant);

// The variation axis that carries the system font's width.
inline constexpr kit::FontTag widthAxisTag { "wdth" };

// The monospaced system font of the size and weight at the variant's width trait, with the features
// 'ss03' and 'ss04', then 'zero' when `slashedZero` is set, else 'cv11': the bundled stand-in draws its
// zero slashed by default, and its character variant cv11 is the plain oval zero.
kit::Font monospacedFont(SFWidthVariant variant, bool slashedZero, qreal size, qreal weight);

// The system font of the size and weight with the features 'tnum', 'ss01', 'ss02', 'ss03' and the axis
// values of the variant's width carried as explicit variation settings; for `standard` the 'wdth'
// setting is left out, so the font keeps its default width. With `compactUltraLight` the face
// ".AppleSystemUIFontCompact-UltraLight" at the weight is the base instead, when such a face exists
// (never among the bundled fonts: the system font serves).
kit::Font systemFont(SFWidthVariant variant, bool compactUltraLight, qreal size, qreal weight);

} // namespace ClockFaceMonospaceFont
