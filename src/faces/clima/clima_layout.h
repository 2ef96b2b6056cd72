#pragma once

#include "kit/text/font.h"

#include <QSizeF>
#include <QString>

// Every font and distance of the Clima face, derived from the canvas size and whether the seconds are
// shown. Points, canvas origin top-left, y down. A value; built again whenever the canvas size or the
// seconds flag changes (the time font search is a binary search over whole point sizes).
struct ClimaLayout
{
    // The time digits: the light semi-compressed system font.
    kit::Font timeFont;
    // The seconds: the same font as the time.
    kit::Font secondsFont;
    // The two complication lines: the medium expanded system font.
    kit::Font summaryFont;
    // ceil(ascender − descender) + 0.35 × point size of summaryFont.
    qreal summaryLineHeight = 0;
    // The width of both lines: the time row "88:88" (four digits and the small colon), plus the seconds
    // group ":88" when shown.
    qreal summaryWidth = 0;
    // The time row's width, always with room for the seconds, shown or not.
    qreal timeWidth = 0;
    QSizeF canvasSize;
    // Distances (≤ 0) of the top line over the time, and of the bottom line under it.
    qreal weatherTimeGap = 0;
    qreal dateTimeGap = 0;
    // The band the time is centred in: the canvas less these at the top and bottom.
    qreal watchFrameTopInset = 0;
    qreal watchFrameBottomInset = 0;

    // The smallest time font size: canvases too small for it overflow.
    static constexpr int minimumTimeFontSize = 18;

    ClimaLayout() = default;
    // The layout of a `width` × `height` canvas; non-finite or negative sizes count as 0.
    ClimaLayout(bool showsSeconds, qreal width, qreal height);

    // The light semi-compressed system font of the time at `size` points.
    static kit::Font timeFontOfSize(qreal size);
    // The small raised colon's font for a time font of `timePointSize`: the time's font at 0.52 × its size.
    static kit::Font colonFont(qreal timePointSize);
    // The advance width of `text` set in `font` alone.
    static qreal textWidth(const QString &text, const kit::Font &font);

    friend bool operator==(const ClimaLayout &, const ClimaLayout &) = default;
};
