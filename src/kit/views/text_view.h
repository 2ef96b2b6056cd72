#pragma once

#include "kit/text/attributed_string.h"
#include "kit/text/text_block.h"
#include "kit/views/accessible_element.h"
#include "kit/views/view.h"

#include <QString>

#include <memory>
#include <vector>

namespace kit {

class TextViewLayer;

// A view that shows attributed text, measured and drawn by the text engine (kit::TextBlock).
//
// Sizing: the ideal size is the text with each paragraph on one line (as wide as the widest line, as tall
// as its lines). Offered less width, the text wraps at the offered width, within the line limit; when it
// needs more lines than allowed (or a word is wider than the width) every font shrinks, down to the
// minimum scale factor, to the largest scale at which it fits, and only then is the last line cut with
// "…". The view is then as wide as its widest line. An offered height does not limit the lines.
//
// Drawing: the text is drawn from the top-left of the bounds (lines aligned among themselves by the
// multiline alignment; a view wider than its text places the text by that alignment too), upright, not
// clipped to the bounds. The first text baseline is the first line's. Flipped (y down).
class TextView : public View, public AccessibleElement
{
public:
    TextView();
    TextView(const QString &text, const TextAttributes &attributes);
    explicit TextView(const AttributedString &string);

    AttributedString string() const { return m_string; }
    void setString(const AttributedString &string);
    QString text() const { return m_string.text(); }
    // Replaces the text, drawn with the attributes of the first character.
    void setText(const QString &text);
    // Screen readers read the text.
    QString accessibilityLabel() const override { return text(); }

    // At most this many lines; 0 (the default) for no limit.
    int lineLimit() const { return m_lineLimit; }
    void setLineLimit(int lines);
    // 0 < factor <= 1; 1 (the default) never shrinks. Values out of range are refused (logged).
    qreal minimumScaleFactor() const { return m_minimumScaleFactor; }
    void setMinimumScaleFactor(qreal factor);
    // Left by default (natural for right-to-left text).
    TextAlignment multilineTextAlignment() const { return m_alignment; }
    void setMultilineTextAlignment(TextAlignment alignment);

    // The text as laid out for the view's current width: its lines, the scale of its fonts (1 unless
    // shrunk) and whether it was cut.
    TextBlock textBlock() const;

    QSizeF sizeThatFits(const ProposedSize &proposal) const override;
    std::optional<qreal> firstTextBaseline(QSizeF size) const override;
    void layout() override;

private:
    struct Fitted
    {
        TextBlock block;
        // The text's width as reported to layout, and where its lines start in the block.
        qreal width = 0;
        qreal left = 0;
    };
    // The text laid out for an offered width (unlimited: the ideal); kept until the content changes.
    const Fitted &fitted(qreal offeredWidth) const;
    // The text for a view of this width: the one measured at that width when there is one.
    Fitted fittedForWidth(qreal width) const;
    void contentChanged();

    std::shared_ptr<TextViewLayer> m_textLayer;
    AttributedString m_string;
    int m_lineLimit = 0;
    qreal m_minimumScaleFactor = 1;
    TextAlignment m_alignment = TextAlignment::natural;
    mutable std::vector<std::pair<qreal, Fitted>> m_fitted;
};

} // namespace kit
