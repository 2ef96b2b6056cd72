#pragma once

#include <QList>
#include <QMap>
#include <QRectF>
#include <QString>

#include <compare>
#include <optional>

namespace kit {

// An OpenType tag ('wght', 'wdth', 'tnum', 'ss01', 'zero'): four ASCII characters held as their
// big-endian 32-bit code, the way axis tags are written as numbers.
class FontTag
{
public:
    constexpr FontTag() = default;
    constexpr explicit FontTag(quint32 code)
        : m_code(code)
    {
    }
    // From a four-character literal, implicitly so that tags read as literals: FontTag("wght") or
    // font.withFeature("tnum"). A literal of another length does not compile.
    constexpr FontTag(const char (&tag)[5])
        : m_code(quint32(quint8(tag[0])) << 24 | quint32(quint8(tag[1])) << 16 | quint32(quint8(tag[2])) << 8
            | quint32(quint8(tag[3])))
    {
    }
    // From exactly four Latin-1 characters; an invalid tag (code 0) otherwise.
    static FontTag fromString(QStringView tag);

    constexpr quint32 code() const { return m_code; }
    constexpr bool isValid() const { return m_code != 0; }
    QString toString() const;

    friend constexpr auto operator<=>(FontTag, FontTag) = default;

private:
    quint32 m_code = 0;
};

// One OpenType feature setting: 1 turns a feature on, 0 off, n > 1 picks the nth alternate.
struct FontFeature
{
    FontTag tag;
    int value = 1;

    friend bool operator==(const FontFeature &, const FontFeature &) = default;
};

// Named weights on the platform's weight scale, from -1 (lightest) through 0 (regular) to 1 (heaviest).
namespace FontWeight {
inline constexpr qreal ultraLight = -0.8;
inline constexpr qreal thin = -0.6;
inline constexpr qreal light = -0.4;
inline constexpr qreal regular = 0.0;
inline constexpr qreal medium = 0.23;
inline constexpr qreal semibold = 0.3;
inline constexpr qreal bold = 0.4;
inline constexpr qreal heavy = 0.56;
inline constexpr qreal black = 0.62;
} // namespace FontWeight

// A font: a value naming a face, a size, traits, variation-axis settings and OpenType features. It is
// resolved through fontconfig when a query needs the face (metrics, glyphs, layout); resolutions are
// cached, so queries on equal fonts are cheap. Sizes and metrics are in points.
//
// Weight and width are traits on the platform's scale (-1…1). On a variable face the weight maps to the
// 'wght' axis (ultraLight 100, thin 200, light 300, regular 400, medium 500, semibold 600, bold 700,
// heavy 800, black 900, interpolated between, clamped to the face's range); the width maps to 'wdth'
// linearly, -1 at the axis minimum, 0 at its default, 1 at its maximum. A face with an 'opsz' axis gets
// the point size as its optical size, as the platform does. Explicit axis settings win over all of
// these. On a face without those axes the weight picks the nearest weight of the family and the width
// has no effect.
//
// Text looks the same on every machine: fonts are looked up only among the bundled fonts
// (resources/Fonts; systemFont(), monospacedSystemFont() and roundedSystemFont() stand for the
// platform's), the files this process registered (FontRegistry), and a few system fallback families for
// characters those lack (DejaVu Sans; Noto Sans CJK JP and KR for Japanese and Korean). Hinting is off.
// Thread-safe.
class Font
{
public:
    // The system font at 12 points, regular.
    Font();
    // The font whose family is `name` or, when no family is so named, whose PostScript name is `name`
    // (a registered file's name, see FontRegistry). An unknown name resolves to fontconfig's best match
    // among the fonts above.
    Font(const QString &name, qreal pointSize);

    // The stand-in for the platform's system font (a variable sans with 'wdth' and 'wght' axes).
    static Font systemFont(qreal pointSize, qreal weight = FontWeight::regular);
    // The stand-in for the platform's monospaced system font (a variable monospaced face with 'wght').
    static Font monospacedSystemFont(qreal pointSize, qreal weight = FontWeight::regular);
    // The stand-in for the platform's rounded design of the system font (a variable rounded sans with
    // 'wght' from 200 to 1000).
    static Font roundedSystemFont(qreal pointSize, qreal weight = FontWeight::regular);
    // The system font with tabular digits ('tnum'), as the platform's monospaced-digit system font.
    static Font monospacedDigitSystemFont(qreal pointSize, qreal weight = FontWeight::regular);
    // The face, among the fonts above, whose PostScript name is exactly `postScriptName`; none when no
    // such face exists (no best-match substitute).
    static std::optional<Font> fromPostScriptName(const QString &postScriptName, qreal pointSize);

    // As given: the family or PostScript name, the size, the traits, the explicit settings.
    QString name() const { return m_name; }
    qreal pointSize() const { return m_pointSize; }
    qreal weight() const { return m_weight; }
    qreal width() const { return m_width; }
    QMap<FontTag, qreal> variationSettings() const { return m_variationSettings; }
    // In the order given; a tag appears at most once.
    QList<FontFeature> features() const { return m_features; }

    // The largest size, in points; larger sizes are clamped to it (no screen shows text anywhere near
    // as large, and Pango's integer units hold whole lines of it).
    static constexpr qreal maximumPointSize = 16384;

    // Copies with one property changed. Sizes below 0 and non-finite values are refused (logged; the
    // copy keeps the old value), sizes above maximumPointSize clamped; traits are clamped to -1…1.
    Font withSize(qreal pointSize) const;
    Font withWeight(qreal weight) const;
    Font withWidth(qreal width) const;
    // Sets one axis; the value is clamped to the face's range when the font is resolved.
    Font withVariation(FontTag axis, qreal value) const;
    // Replaces all explicit axis settings.
    Font withVariations(const QMap<FontTag, qreal> &settings) const;
    // Sets one feature: replaces the entry with the same tag in place, else appends.
    Font withFeature(FontTag feature, int value = 1) const;
    // Replaces all feature settings (a repeated tag keeps its last value at its first place).
    Font withFeatures(const QList<FontFeature> &features) const;

    // Of the resolved face (the primary face; fallback faces are chosen per character in layouts). The
    // PostScript name is the face's own, from its file: the same for every instance of a variable face.
    QString familyName() const;
    QString postScriptName() const;
    // The axis values applied to the resolved face: the traits mapped onto 'wght' and 'wdth' where the
    // face has those axes, then the explicit settings, each clamped to its axis. Empty for a face without
    // variation axes.
    QMap<FontTag, qreal> variations() const;

    // Metrics of the resolved face at this size and these variations, in points, measured upward from
    // the baseline as the platform reports them: the descender is negative (below the baseline).
    qreal ascender() const;
    qreal descender() const;
    qreal leading() const;
    qreal capHeight() const;
    qreal xHeight() const;
    // ascender - descender + leading.
    qreal lineHeight() const;

    // The glyph the face maps `character` to (no shaping and no features), in points: its ink bounds in
    // y-down space with the baseline at y = 0 and the pen at x = 0, and its advance. A character the face
    // lacks gives an empty rectangle and 0 (no fallback here).
    QRectF glyphBounds(char32_t character) const;
    qreal glyphAdvance(char32_t character) const;

    friend bool operator==(const Font &, const Font &) = default;

private:
    QString m_name;
    qreal m_pointSize = 12.0;
    qreal m_weight = 0.0;
    qreal m_width = 0.0;
    QMap<FontTag, qreal> m_variationSettings;
    QList<FontFeature> m_features;
};

size_t qHash(FontTag tag, size_t seed = 0) noexcept;
size_t qHash(const Font &font, size_t seed = 0) noexcept;

} // namespace kit
