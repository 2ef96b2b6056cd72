#pragma once

#include "faces/core/clock_face_monospace_font.h"
#include "faces/core/text_fit_measurer.h"
#include "kit/text/font.h"

#include <QCache>
#include <QList>
#include <QMutex>
#include <QString>

#include <functional>
#include <memory>

// The font and letter spacing a text is set in to fit its width on one line.
struct ClockFaceSingleLineTextStyle
{
    kit::Font font;
    // Points of letter spacing, applied as the text's kern attribute.
    qreal kern = 0.0;

    friend bool operator==(const ClockFaceSingleLineTextStyle &, const ClockFaceSingleLineTextStyle &)
        = default;
};

// Decides the font and kern that make a text fit an available width on one line: narrower width
// variants at the preferred size first, then smaller sizes in steps of 3 % of the preferred size (at
// least 0.35 pt), down to a floor of 48 % of the preferred size or 7 pt, whichever is larger. When nothing
// fits, the narrowest variant at the floor is returned and the text overflows. Sizes and widths are in
// points, weights on the -1…1 scale.
//
// Every decision is cached under a key of the fit's prefix, the preferred variant, the size, width and
// weight (rounded to 0.1 pt, 0.1 pt and 0.001) and the text, so that the same fit on the next tick costs
// one key and one lookup. The cache holds up to 1024 fits and drops the least recently used; a dropped
// fit is computed again. An instance is safe to use from several threads; faces use shared() on the main
// thread.
class ClockFaceSingleLineTextFitting
{
public:
    using SFWidthVariant = ClockFaceMonospaceFont::SFWidthVariant;
    // (width variant, flag, point size, weight) to a font: ClockFaceMonospaceFont::systemFont or
    // ClockFaceMonospaceFont::monospacedFont. Fitting always passes false for the flag.
    using FontBuilder = std::function<kit::Font(SFWidthVariant, bool, qreal, qreal)>;

    static constexpr int styleCacheLimit = 1024;

    explicit ClockFaceSingleLineTextFitting(std::unique_ptr<TextFitMeasurer> measurer);
    ClockFaceSingleLineTextFitting(const ClockFaceSingleLineTextFitting &) = delete;
    ClockFaceSingleLineTextFitting &operator=(const ClockFaceSingleLineTextFitting &) = delete;

    // The process-wide instance, measuring with the text engine; created on first use.
    static ClockFaceSingleLineTextFitting &shared();

    // fit() on shared() with the prefix "sf" and ClockFaceMonospaceFont::systemFont.
    static ClockFaceSingleLineTextStyle fitSystemFont(const QString &text, qreal availableWidth,
        qreal preferredSize, qreal weight, SFWidthVariant preferred);
    // fit() on shared() with the prefix "ns" and ClockFaceMonospaceFont::monospacedFont.
    static ClockFaceSingleLineTextStyle fitMonospacedFont(const QString &text, qreal availableWidth,
        qreal preferredSize, qreal weight, SFWidthVariant preferred);

    // The search. A text fits when its measured width, rounded up to a whole point, plus 2 is at most
    // `availableWidth`. An empty text or an available width of 0 or less gives the preferred variant at
    // the preferred size; a preferred size below 7 pt gives compressed at 7 pt. Non-finite sizes, widths
    // or weights are refused (logged): the result is the builder's font for the preferred variant at the
    // preferred size, not cached.
    ClockFaceSingleLineTextStyle fit(const QString &text, qreal availableWidth, qreal preferredSize,
        qreal weight, SFWidthVariant preferred, const QString &keyPrefix, const FontBuilder &builder);

    // The preferred variant followed by every narrower one, down to compressed.
    static QList<SFWidthVariant> widthFallbackOrder(SFWidthVariant preferred);

    // The letter spacing that goes with a variant at a size: 2 % of the size for compressed and
    // semiCompressed, 4 % for condensed and standard, and for expanded 8 % at or above the preferred size
    // and 5 % below it.
    static qreal kern(SFWidthVariant variant, qreal size, qreal preferredSize);

    // "<prefix>|<variant>|<size × 10>|<width × 10>|<weight × 1000>|<text>", the numbers rounded to whole
    // numbers (halves away from zero), the variant by its case name ("semiCompressed").
    static QString cacheKey(const QString &keyPrefix, SFWidthVariant preferred, qreal preferredSize,
        qreal availableWidth, qreal weight, const QString &text);

private:
    // An entry of the style cache; made only with a style.
    struct StyleCacheEntry
    {
        explicit StyleCacheEntry(ClockFaceSingleLineTextStyle style)
            : style(std::move(style))
        {
        }
        const ClockFaceSingleLineTextStyle style;
    };

    ClockFaceSingleLineTextStyle search(const QString &text, qreal availableWidth, qreal preferredSize,
        qreal weight, SFWidthVariant preferred, const FontBuilder &builder) const;

    std::unique_ptr<TextFitMeasurer> m_measurer;
    mutable QMutex m_mutex;
    QCache<QString, StyleCacheEntry> m_styleCache;
};
