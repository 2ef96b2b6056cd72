#pragma once

#include "kit/graphics/layer.h"
#include "kit/text/attributed_string.h"
#include "kit/text/font.h"
#include "kit/text/text_block.h"
#include "kit/text/text_line.h"

#include <QColor>
#include <QString>

#include <optional>
#include <variant>

namespace kit {

// A layer that draws a string, like the platform's text layer: text set out from the top of the bounds
// (first line's ascent below the top edge), upright whatever the layer's orientation, cut off at the
// bounds. Shaping, fonts and measuring come from the text engine (kit::TextLine, kit::TextBlock); text is
// drawn as outlines at the device's resolution, so contentsScale does not change its look.
//
// The string is plain or attributed. A plain string is drawn in `font` at `fontSize` (the font's own size
// is not used) in `foregroundColor`; an attributed string carries its own fonts, colours, kern and baseline
// offsets per range, and font, fontSize and foregroundColor do not apply to it.
//
// Lines: not wrapped (the default), each paragraph is one line, placed in the bounds' width by
// alignmentMode; with a truncation mode other than none the text is one line shortened with "…" to the
// width. Wrapped, lines break at the bounds' width; with a truncation mode the last line that fits in the
// bounds' height ends in "…".
//
// Defaults as on the platform: empty string, the system font at 36 points, opaque white, natural
// alignment, not wrapped, no truncation.
//
// Animatable keys, besides Layer's: "string" (cross-fade), "foregroundColor", "fontSize". Main thread
// only, like every layer.
class TextLayer : public Layer
{
public:
    using String = std::variant<QString, AttributedString>;

    TextLayer();

    String string() const { return m_string; }
    void setString(const String &string);
    // The text of either kind of string.
    QString text() const;
    // The attributed string, when the string is one.
    std::optional<AttributedString> attributedString() const;

    Font font() const { return m_font; }
    void setFont(const Font &font);
    qreal fontSize() const { return m_fontSize; }
    void setFontSize(qreal size);
    QColor foregroundColor() const { return m_foregroundColor; }
    void setForegroundColor(const QColor &color);
    TextAlignment alignmentMode() const { return m_alignmentMode; }
    void setAlignmentMode(TextAlignment alignment);
    bool isWrapped() const { return m_wrapped; }
    void setWrapped(bool wrapped);
    TruncationMode truncationMode() const { return m_truncationMode; }
    void setTruncationMode(TruncationMode mode);
    // The language of a plain string as a BCP 47 tag ("ja"); empty (the default) takes the process's
    // language. See TextAttributes::language.
    QString language() const { return m_language; }
    void setLanguage(const QString &language);

    // The string as drawn: the attributed string, or the plain one with the layer's font, size and colour.
    AttributedString drawnString() const;

    std::shared_ptr<const TextLayer> presentation() const
    {
        return std::static_pointer_cast<const TextLayer>(Layer::presentation());
    }

protected:
    TextLayer(const TextLayer &other, std::nullptr_t);

    void draw(QPainter &painter, const RenderPass &pass) const override;
    std::unique_ptr<Layer> makeCopy() const override;
    QVariant valueForKey(const QString &key) const override;
    bool setValueForKey(const QString &key, const QVariant &value) override;
    ImplicitAction implicitActionForKey(const QString &key) const override;
    // Lines that changed only in some characters or their colours, every other glyph where it was: the
    // part around those characters (a blinking colon, a ticking digit cross-fades alone).
    std::optional<QRectF> drawingChange(const Layer &before, bool yDown) const override;

private:
    // Where one line of text changed: the changed characters' reach from the line's start on its
    // baseline (null when nothing changed), and the line's width now and before.
    struct LineChange
    {
        QRectF reach;
        qreal width = 0;
        qreal oldWidth = 0;
    };
    // Null when a glyph outside the changed characters moves.
    static std::optional<LineChange> lineChange(const AttributedString &now, const AttributedString &then);
    // The laid-out text for the current string and bounds, kept until either changes.
    struct Layout
    {
        AttributedString string;
        QSizeF size;
        std::variant<TextLine, TextBlock> text;
    };
    const Layout &layout() const;

    String m_string;
    Font m_font;
    qreal m_fontSize = 36;
    QColor m_foregroundColor { 255, 255, 255 };
    TextAlignment m_alignmentMode = TextAlignment::natural;
    bool m_wrapped = false;
    TruncationMode m_truncationMode = TruncationMode::none;
    QString m_language;
    mutable std::shared_ptr<const Layout> m_layout;
};

} // namespace kit

Q_DECLARE_METATYPE(kit::AttributedString)
