#pragma once

#include "kit/text/font.h"

#include <QString>

#include <memory>

// How wide a text is on one line: the seam through which text fitting measures, so that its search can
// be tested without fonts.
class TextFitMeasurer
{
public:
    virtual ~TextFitMeasurer() = default;

    // The typographic width in points of `text` on one line in `font`, with `kern` points of letter
    // spacing after every character (the last one included).
    virtual qreal lineWidth(const QString &text, const kit::Font &font, qreal kern) const = 0;

    // The measurer over the text engine (kit::TextLine), which caches layouts. Thread-safe.
    static std::unique_ptr<TextFitMeasurer> makeTextLineMeasurer();
};
