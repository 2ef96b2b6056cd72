/*
 * Describes a font as a value: name, size, traits, variation settings and features. The with...()
 * methods return changed copies, and input they cannot use is logged and skipped, keeping what was
 * there. The description holds no face; names, metrics and glyph measures ask TextEngine to
 * resolve it at each call, and the metrics and glyph measures come out as zero or empty when there
 * is no face.
 */
#include "kit/text/font.h"

#include "kit/log.h"
#include "kit/text/bundled_fonts_p.h"
#include "kit/text/text_engine_p.h"

#include <QHashFunctions>

#include <cmath>

namespace kit {

namespace {

const QLoggingCategory &textLog()
{
    return Log::category("Text");
}

qreal clampedTrait(qreal value, qreal fallback, const char *what)
{
    // Tested before the clamp, because a NaN passes through std::clamp unchanged and an infinity
    // would become an extreme trait.
    if (!std::isfinite(value)) {
        qCWarning(textLog) << "ignoring non-finite font" << what;
        return fallback;
    }
    return std::clamp(value, -1.0, 1.0);
}

// Taking the metric as a member pointer lets the metric getters share one lookup and one check for
// a missing face.
qreal faceMetric(const Font &font, const qreal FaceInfo::*metric)
{
    const auto resolved = TextEngine::instance().resolve(font);
    return resolved->face ? resolved->face.get()->*metric : 0.0;
}

} // namespace

FontTag FontTag::fromString(QStringView tag)
{
    if (tag.size() != 4)
        return FontTag();
    quint32 code = 0;
    for (QChar c : tag) {
        // Printable ASCII only, so that each character fills exactly one byte of the code and
        // toString() can give it back.
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return FontTag();
        // The first character ends up in the top byte: "tnum" becomes 0x746e756d.
        code = code << 8 | c.unicode();
    }
    return FontTag(code);
}

QString FontTag::toString() const
{
    if (!isValid())
        return {};
    const char text[4]
        = { char(m_code >> 24), char(m_code >> 16 & 0xff), char(m_code >> 8 & 0xff), char(m_code & 0xff) };
    // The length is passed because the array has no terminating zero.
    return QString::fromLatin1(text, 4);
}

Font::Font()
    : m_name(QString::fromLatin1(systemFontFile.family))
{
}

// The size goes through withSize() for its checks; a size refused there leaves the member's
// initial one.
Font::Font(const QString &name, qreal pointSize)
    : m_name(name)
{
    *this = withSize(pointSize);
}

Font Font::systemFont(qreal pointSize, qreal weight)
{
    return Font(QString::fromLatin1(systemFontFile.family), pointSize).withWeight(weight);
}

Font Font::monospacedSystemFont(qreal pointSize, qreal weight)
{
    return Font(QString::fromLatin1(monospacedSystemFontFile.family), pointSize).withWeight(weight);
}

Font Font::roundedSystemFont(qreal pointSize, qreal weight)
{
    return Font(QString::fromLatin1(roundedSystemFontFile.family), pointSize).withWeight(weight);
}

Font Font::monospacedDigitSystemFont(qreal pointSize, qreal weight)
{
    // The OpenType feature tnum selects figures of equal width, so a changing number does not
    // shift the text around it.
    return systemFont(pointSize, weight).withFeature("tnum");
}

std::optional<Font> Font::fromPostScriptName(const QString &postScriptName, qreal pointSize)
{
    // The constructor takes any name unchecked; this way in answers nullopt for a name the engine
    // does not know.
    if (postScriptName.isEmpty() || !TextEngine::instance().hasPostScriptName(postScriptName))
        return std::nullopt;
    return Font(postScriptName, pointSize);
}

Font Font::withSize(qreal pointSize) const
{
    Font font = *this;
    // Zero is accepted. A refused size keeps the former one, while a size that is too large is
    // held to the maximum.
    if (!std::isfinite(pointSize) || pointSize < 0)
        qCWarning(textLog) << "ignoring font size" << pointSize;
    else
        font.m_pointSize = std::min(pointSize, maximumPointSize);
    return font;
}

Font Font::withWeight(qreal weight) const
{
    Font font = *this;
    font.m_weight = clampedTrait(weight, m_weight, "weight");
    return font;
}

Font Font::withWidth(qreal width) const
{
    Font font = *this;
    font.m_width = clampedTrait(width, m_width, "width");
    return font;
}

Font Font::withVariation(FontTag axis, qreal value) const
{
    Font font = *this;
    if (!axis.isValid() || !std::isfinite(value))
        qCWarning(textLog) << "ignoring variation" << axis.toString() << value;
    else
        font.m_variationSettings.insert(axis, value);
    return font;
}

Font Font::withVariations(const QMap<FontTag, qreal> &settings) const
{
    Font font = *this;
    font.m_variationSettings.clear();
    // Each setting passes the checks of withVariation(), so a bad one is dropped alone and the
    // others stay.
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        font = font.withVariation(it.key(), it.value());
    return font;
}

Font Font::withFeature(FontTag feature, int value) const
{
    Font font = *this;
    if (!feature.isValid()) {
        qCWarning(textLog) << "ignoring a feature without a tag";
        return font;
    }
    // A tag already present is changed in place, so the list holds each tag at most once: setting
    // tnum to 1 and then to 0 leaves one entry with 0.
    for (FontFeature &existing : font.m_features) {
        if (existing.tag == feature) {
            existing.value = value;
            return font;
        }
    }
    font.m_features.append({ feature, value });
    return font;
}

Font Font::withFeatures(const QList<FontFeature> &features) const
{
    Font font = *this;
    font.m_features.clear();
    // A tag repeated in the list keeps its first position but takes its last value.
    for (const FontFeature &feature : features)
        font = font.withFeature(feature.tag, feature.value);
    return font;
}

QString Font::familyName() const
{
    return TextEngine::instance().resolve(*this)->familyName;
}

QString Font::postScriptName() const
{
    return TextEngine::instance().resolve(*this)->postScriptName;
}

QMap<FontTag, qreal> Font::variations() const
{
    return TextEngine::instance().resolve(*this)->variations;
}

qreal Font::ascender() const
{
    return faceMetric(*this, &FaceInfo::ascender);
}

qreal Font::descender() const
{
    return faceMetric(*this, &FaceInfo::descender);
}

qreal Font::leading() const
{
    return faceMetric(*this, &FaceInfo::lineGap);
}

qreal Font::capHeight() const
{
    return faceMetric(*this, &FaceInfo::capHeight);
}

qreal Font::xHeight() const
{
    return faceMetric(*this, &FaceInfo::xHeight);
}

qreal Font::lineHeight() const
{
    // Subtracting takes a descender below the baseline as negative: ascender 12, descender -3 and
    // leading 1 make 16.
    return ascender() - descender() + leading();
}

QRectF Font::glyphBounds(char32_t character) const
{
    const auto resolved = TextEngine::instance().resolve(*this);
    hb_codepoint_t glyph = 0;
    // Only the font's own face is asked. A character it lacks gives an empty rectangle, with no
    // fallback font tried, and the glyph is the nominal one, before any shaping or features.
    if (!resolved->face || !hb_font_get_nominal_glyph(resolved->face->hbFont, character, &glyph))
        return {};
    return resolved->face->glyphBounds(glyph);
}

qreal Font::glyphAdvance(char32_t character) const
{
    const auto resolved = TextEngine::instance().resolve(*this);
    hb_codepoint_t glyph = 0;
    if (!resolved->face || !hb_font_get_nominal_glyph(resolved->face->hbFont, character, &glyph))
        return 0.0;
    // HarfBuzz answers in the scale set on hbFont; the division brings the advance to points.
    return hb_font_get_glyph_h_advance(resolved->face->hbFont, glyph) / resolved->face->unitsPerPoint;
}

size_t qHash(FontTag tag, size_t seed) noexcept
{
    // The global function is named outright because the overloads in this namespace hide it.
    return ::qHash(uint(tag.code()), seed);
}

size_t qHash(const Font &font, size_t seed) noexcept
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, font.name());
    seed = combine(seed, font.pointSize());
    seed = combine(seed, font.weight());
    seed = combine(seed, font.width());
    const QMap<FontTag, qreal> settings = font.variationSettings();
    // QMap iterates in key order, so settings made in a different order hash alike. Features below
    // are hashed in list order, so there the order counts.
    for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
        seed = combine(seed, it.key().code());
        seed = combine(seed, it.value());
    }
    for (const FontFeature &feature : font.features()) {
        seed = combine(seed, feature.tag.code());
        seed = combine(seed, feature.value);
    }
    return seed;
}

} // namespace kit
