/*
 * Finds a font and kern with which a single line of text fits a given width. The two static entry
 * points share one instance and differ in the font builder and the key prefix they pass to fit().
 * That method answers from a cache guarded by a mutex, or else runs search(), which tries narrower
 * letterforms before smaller sizes and measures each candidate.
 */
#include "faces/core/clock_face_single_line_text_fitting.h"

#include "kit/log.h"

#include <QMutexLocker>

#include <algorithm>
#include <cmath>

namespace {

using SFWidthVariant = ClockFaceMonospaceFont::SFWidthVariant;

const QLoggingCategory &textFittingLog()
{
    return kit::Log::category("TextFitting");
}

QString caseName(SFWidthVariant variant)
{
    switch (variant) {
    case SFWidthVariant::compressed:
        return QStringLiteral("compressed");
    case SFWidthVariant::semiCompressed:
        return QStringLiteral("semiCompressed");
    case SFWidthVariant::condensed:
        return QStringLiteral("condensed");
    case SFWidthVariant::standard:
        return QStringLiteral("standard");
    case SFWidthVariant::expanded:
        return QStringLiteral("expanded");
    }
    return {};
}

QString roundedPart(qreal value, qreal scale)
{
    // Needs a finite value, which fit() checks before it builds a key. Halves round away from
    // zero: 12.25 at scale 10 becomes 123.
    return QString::number(std::llround(value * scale));
}

} // namespace

ClockFaceSingleLineTextFitting::ClockFaceSingleLineTextFitting(std::unique_ptr<TextFitMeasurer> measurer)
    : m_measurer(std::move(measurer))
    , m_styleCache(styleCacheLimit)
{
}

ClockFaceSingleLineTextFitting &ClockFaceSingleLineTextFitting::shared()
{
    static ClockFaceSingleLineTextFitting instance(TextFitMeasurer::makeTextLineMeasurer());
    return instance;
}

ClockFaceSingleLineTextStyle ClockFaceSingleLineTextFitting::fitSystemFont(
    const QString &text, qreal availableWidth, qreal preferredSize, qreal weight, SFWidthVariant preferred)
{
    return shared().fit(text, availableWidth, preferredSize, weight, preferred, QStringLiteral("sf"),
        &ClockFaceMonospaceFont::systemFont);
}

ClockFaceSingleLineTextStyle ClockFaceSingleLineTextFitting::fitMonospacedFont(
    const QString &text, qreal availableWidth, qreal preferredSize, qreal weight, SFWidthVariant preferred)
{
    return shared().fit(text, availableWidth, preferredSize, weight, preferred, QStringLiteral("ns"),
        &ClockFaceMonospaceFont::monospacedFont);
}

ClockFaceSingleLineTextStyle ClockFaceSingleLineTextFitting::fit(const QString &text, qreal availableWidth,
    qreal preferredSize, qreal weight, SFWidthVariant preferred, const QString &keyPrefix,
    const FontBuilder &builder)
{
    // A NaN size would never reach the floor, and the key's rounding has no value for non-finite numbers.
    if (!std::isfinite(availableWidth) || !std::isfinite(preferredSize) || !std::isfinite(weight)) {
        qCWarning(textFittingLog) << "refusing to fit with a non-finite width, size or weight"
                                  << availableWidth << preferredSize << weight;
        // The kern is computed from the size, so a non-finite size would carry over into it; 0 is
        // used then. This result is not cached.
        const qreal baseKern = kern(preferred, preferredSize, preferredSize);
        return { builder(preferred, false, preferredSize, weight), std::isfinite(baseKern) ? baseKern : 0.0 };
    }

    const QString key = cacheKey(keyPrefix, preferred, preferredSize, availableWidth, weight, text);
    {
        QMutexLocker lock(&m_mutex);
        // The style is copied while the lock is held, because the cache owns the entry and a later
        // insert may delete it.
        if (const StyleCacheEntry *entry = m_styleCache.object(key))
            return entry->style;
    }

    // Measuring runs outside the lock, so a slow search does not block cache hits. Two threads may
    // search for the same key; the later insert then replaces the earlier entry.
    ClockFaceSingleLineTextStyle style
        = search(text, availableWidth, preferredSize, weight, preferred, builder);

    QMutexLocker lock(&m_mutex);
    // The cache takes ownership of the entry and may evict it at any time, hence the separate copy
    // that is returned.
    m_styleCache.insert(key, new StyleCacheEntry(style));
    return style;
}

ClockFaceSingleLineTextStyle ClockFaceSingleLineTextFitting::search(const QString &text, qreal availableWidth,
    qreal preferredSize, qreal weight, SFWidthVariant preferred, const FontBuilder &builder) const
{
    // At size 20 the step is 0.6; below about 11.7 the fixed 0.35 takes over.
    const qreal step = std::max(0.35, preferredSize * 0.03);
    const QList<SFWidthVariant> variants = widthFallbackOrder(preferred);
    const SFWidthVariant narrowest = variants.last();

    // There is nothing to measure or no room at all, so the preferred style is returned unshrunk.
    // This comes before the minimum size is applied, so empty text keeps even a size below 7.
    if (text.isEmpty() || availableWidth <= 0)
        return { builder(preferred, false, preferredSize, weight),
            kern(preferred, preferredSize, preferredSize) };

    const qreal minimumSize = std::max(7.0, preferredSize * 0.48);
    // Happens for preferred sizes below 7: a preferred 6 gives the narrowest variant at 7,
    // unmeasured.
    if (minimumSize > preferredSize)
        return { builder(narrowest, false, minimumSize, weight),
            kern(narrowest, minimumSize, preferredSize) };

    qreal size = preferredSize;
    ClockFaceSingleLineTextStyle last;
    for (;;) {
        for (SFWidthVariant variant : variants) {
            last = { builder(variant, false, size, weight), kern(variant, size, preferredSize) };
            const qreal width = m_measurer->lineWidth(text, last.font, last.kern);
            // Two points are kept free beyond the rounded-up width: a line of 57.3 needs 60.
            if (std::ceil(width) + 2.0 <= availableWidth)
                return last;
        }
        // The narrowest variant at the minimum size is returned even if it is still too wide. The
        // exact comparison is sound because the clamp below assigns minimumSize itself.
        if (size == minimumSize)
            return last;
        // From 20 the sizes run 19.4, 18.8 and so on to 9.8, where a full step would give 9.2 and
        // the clamp gives 9.6.
        size = std::max(size - step, minimumSize);
    }
}

QList<ClockFaceSingleLineTextFitting::SFWidthVariant> ClockFaceSingleLineTextFitting::widthFallbackOrder(
    SFWidthVariant preferred)
{
    static const QList<SFWidthVariant> widestFirst { SFWidthVariant::expanded, SFWidthVariant::standard,
        SFWidthVariant::condensed, SFWidthVariant::semiCompressed, SFWidthVariant::compressed };
    // Starts at the preferred variant, so the search never widens: condensed gives condensed,
    // semiCompressed, compressed, while compressed gives only itself.
    return widestFirst.mid(widestFirst.indexOf(preferred));
}

qreal ClockFaceSingleLineTextFitting::kern(SFWidthVariant variant, qreal size, qreal preferredSize)
{
    switch (variant) {
    case SFWidthVariant::compressed:
    case SFWidthVariant::semiCompressed:
        return size * 0.02;
    case SFWidthVariant::condensed:
    case SFWidthVariant::standard:
        return size * 0.04;
    case SFWidthVariant::expanded:
        // Expanded text loses spacing as soon as it shrinks: with a preferred size of 20 the kern
        // is 1.6 at 20 but 0.97 at 19.4.
        return size >= preferredSize ? size * 0.08 : size * 0.05;
    }
    return 0.0;
}

QString ClockFaceSingleLineTextFitting::cacheKey(const QString &keyPrefix, SFWidthVariant preferred,
    qreal preferredSize, qreal availableWidth, qreal weight, const QString &text)
{
    const QChar separator = u'|';
    // Size 20, width 60 and weight 0.4 give "sf|standard|200|600|400|" followed by the text. The
    // text comes last because it may itself contain the separator. The builder is not part of the
    // key, so each builder needs its own prefix. Widths that round to the same tenth share an
    // entry.
    return keyPrefix + separator + caseName(preferred) + separator + roundedPart(preferredSize, 10)
        + separator + roundedPart(availableWidth, 10) + separator + roundedPart(weight, 1000) + separator
        + text;
}
