#pragma once

#include "kit/text/font.h"
#include "kit/views/view.h"

#include <QString>

// What the three rolling host views (digits, character row, token row) share: a layer-backed view, not
// flipped (y up, as the rolling groups expect), whose layer carries the backing scale of the screen it is
// shown on. Moving to another host, or the host's scale changing, gives the layer the new scale and asks
// for a layout, which rebuilds the cells when the scale is part of their layout signature.
//
// Main thread only.
class ClockFaceRollingHostView : public kit::View
{
public:
    // The layer starts with the main screen's backing scale (2.0 without a screen); masks-to-bounds off.
    ClockFaceRollingHostView();

protected:
    void viewDidMoveToHost() override;
    void viewDidChangeBackingProperties() override;
};

// The backing scale the view draws with, at least 1.0: its host's (the window's screen), else the contents
// scale of its layer.
qreal rollingBackingScale(const kit::View &view);
// Gives the view's layer the scale of rollingBackingScale() when it differs, and returns that scale.
qreal applyRollingBackingScale(kit::View &view);

// A number as layout signatures write it: the shortest decimal form with at least one fractional digit
// ("2.0", "32.5").
QString rollingSignatureNumber(qreal value);
// The font as layout signatures write it: its PostScript name and, because a variable face keeps one
// name for every weight and width, a digest of the whole font value.
QString rollingSignatureFontName(const kit::Font &font);
// The width (points) of `text` on one line in `font` with `kern` after every character (0: none), rounded
// up to a whole point.
qreal rollingMeasuredWidth(const QString &text, const kit::Font &font, qreal kern = 0);
// The height of one line of `font`: ascender − descender, rounded up.
qreal rollingLineHeight(const kit::Font &font);
