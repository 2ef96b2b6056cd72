/*
 * Measures a text by laying it out as a single line and reading that line's advance width. The
 * concrete class stays private to this file and is handed out, with ownership, as a
 * TextFitMeasurer.
 */
#include "faces/core/text_fit_measurer.h"

#include "kit/text/attributed_string.h"
#include "kit/text/text_line.h"

namespace {

class TextLineMeasurer final : public TextFitMeasurer
{
public:
    qreal lineWidth(const QString &text, const kit::Font &font, qreal kern) const override
    {
        kit::TextAttributes attributes;
        attributes.font = font;
        attributes.kern = kern;
        return kit::TextLine(kit::AttributedString(text, attributes)).advanceWidth();
    }
};

} // namespace

std::unique_ptr<TextFitMeasurer> TextFitMeasurer::makeTextLineMeasurer()
{
    return std::make_unique<TextLineMeasurer>();
}
