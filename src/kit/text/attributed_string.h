#pragma once

#include "kit/text/font.h"

#include <QColor>
#include <QList>
#include <QString>

namespace kit {

// What a range of an attributed string is drawn with.
struct TextAttributes
{
    TextAttributes() = default;
    // Implicit, so that a braced list of the leading fields (`{ font, color }`) makes attributes.
    TextAttributes(const Font &font, const QColor &foregroundColor = QColor(0, 0, 0), qreal kern = 0.0,
        qreal baselineOffset = 0.0)
        : font(font)
        , foregroundColor(foregroundColor)
        , kern(kern)
        , baselineOffset(baselineOffset)
    {
    }

    Font font;
    // sRGB; black unless set, as on the platform.
    QColor foregroundColor = QColor(0, 0, 0);
    // Points of extra space after each character of the range (tracking); negative tightens.
    qreal kern = 0.0;
    // Points the glyphs are raised above the baseline (negative lowers them).
    qreal baselineOffset = 0.0;
    // The text's language as a BCP 47 tag ("ja", "ko-KR"); empty takes the process's language (LANG).
    // It picks the fallback font and the glyph forms of characters shared by several languages: Han
    // characters take their Japanese forms in "ja" and their Korean forms in "ko".
    QString language;
    // An AttributedString takes non-finite kern and baseline offsets as 0 (logged) and holds both to
    // ±Font::maximumPointSize.

    friend bool operator==(const TextAttributes &, const TextAttributes &) = default;
};

// Text with attributes over ranges, like the platform's attributed string. Indexes and lengths count
// UTF-16 code units of text(). Every character has attributes: a string starts with one run over the
// whole text, and setting attributes on a range splits and merges runs so that neighbouring runs always
// differ. A value type.
class AttributedString
{
public:
    struct Run
    {
        qsizetype start = 0;
        qsizetype length = 0;
        TextAttributes attributes;

        friend bool operator==(const Run &, const Run &) = default;
    };

    AttributedString() = default;
    AttributedString(const QString &text, const TextAttributes &attributes);

    QString text() const { return m_text; }
    qsizetype length() const { return m_text.size(); }
    bool isEmpty() const { return m_text.isEmpty(); }

    // Appends text drawn with `attributes`.
    void append(const QString &text, const TextAttributes &attributes);

    // Set on [start, start + length), clipped to the text; an empty or outside range changes nothing.
    void setAttributes(qsizetype start, qsizetype length, const TextAttributes &attributes);
    void setFont(qsizetype start, qsizetype length, const Font &font);
    void setForegroundColor(qsizetype start, qsizetype length, const QColor &color);
    void setKern(qsizetype start, qsizetype length, qreal kern);
    void setBaselineOffset(qsizetype start, qsizetype length, qreal offset);

    // The attributes of the character at `index` (clamped into the text; an empty string gives the
    // attributes it was made with). `run`, when given, receives the run that holds it.
    TextAttributes attributesAt(qsizetype index, Run *run = nullptr) const;

    // The runs in text order, covering the text without gaps.
    QList<Run> runs() const { return m_runs; }

    friend bool operator==(const AttributedString &, const AttributedString &) = default;

private:
    void splitAt(qsizetype index);
    void mergeRuns();
    template <typename Change> void change(qsizetype start, qsizetype length, Change change);

    QString m_text;
    QList<Run> m_runs;
    // Attributes of an empty string, kept so that appending and attributesAt() have a base.
    TextAttributes m_baseAttributes;
};

size_t qHash(const AttributedString &string, size_t seed = 0) noexcept;

} // namespace kit
