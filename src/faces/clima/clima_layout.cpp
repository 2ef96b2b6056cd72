/*
 * Derives the face's fonts and distances from the canvas size. The constructor works in one
 * direction: insets, then the watch frame, then the largest time font that fits it, and from that
 * font the line font, the widths and the gaps. The static helpers are also used outside, so that
 * the colon is drawn in the font it was measured in.
 */
#include "faces/clima/clima_layout.h"

#include "faces/core/clock_face_monospace_font.h"
#include "kit/text/attributed_string.h"
#include "kit/text/text_line.h"

#include <QRectF>

#include <algorithm>
#include <cmath>

namespace {

using ClockFaceMonospaceFont::SFWidthVariant;

// Keeps NaN and infinity out of the constructor, where the search's upper bound is converted to
// int.
qreal sanitized(qreal length)
{
    return std::isfinite(length) ? std::max(length, qreal(0)) : 0;
}

// The time row's font height: its ascender to descender, rounded up.
qreal fontHeight(const kit::Font &font)
{
    return std::ceil(font.ascender() - font.descender());
}

} // namespace

kit::Font ClimaLayout::timeFontOfSize(qreal size)
{
    return ClockFaceMonospaceFont::systemFont(SFWidthVariant::semiCompressed, false, size, kit::FontWeight::light);
}

kit::Font ClimaLayout::colonFont(qreal timePointSize)
{
    return timeFontOfSize(timePointSize * 0.52);
}

qreal ClimaLayout::textWidth(const QString &text, const kit::Font &font)
{
    return kit::TextLine(kit::AttributedString(text, kit::TextAttributes(font))).advanceWidth();
}

ClimaLayout::ClimaLayout(bool showsSeconds, qreal width, qreal height)
{
    const qreal w = sanitized(width);
    const qreal h = sanitized(height);
    canvasSize = QSizeF(w, h);
    watchFrameTopInset = std::min(0.06 * h, qreal(38));
    watchFrameBottomInset = std::min(0.1 * h, qreal(80));

    // The watch frame: as tall as 1.3 × its width allows, centred in the band, on whole points.
    const qreal usableWidth = std::max(w - 2 * 0.03 * w, qreal(0));
    // On a 400 × 500 canvas the insets are 30 and 50, so 376 × 420 is usable; 1.3 × 376 = 488.8
    // exceeds 420, so the frame is 420 high.
    const qreal usableHeight = std::max(h - watchFrameTopInset - watchFrameBottomInset, qreal(0));
    const qreal frameHeight = std::min(1.3 * usableWidth, usableHeight);
    const QRectF frame((w - usableWidth) / 2, watchFrameTopInset + (usableHeight - frameHeight) / 2, usableWidth,
        frameHeight);
    const qreal fw = std::ceil(frame.right()) - std::floor(frame.left());
    const qreal fh = std::ceil(frame.bottom()) - std::floor(frame.top());

    const QString fourDigits = QStringLiteral("88:88");
    const QString secondsGroup = QStringLiteral(":88");
    // Counts the seconds even when they are hidden, so switching them on or off leaves the time's
    // size alone.
    const auto rowWidth = [&](const kit::Font &font) {
        return std::ceil(textWidth(fourDigits, font)) + std::ceil(textWidth(secondsGroup, font));
    };
    // `best` is the largest size found to fit so far. If the upper bound is below the minimum, as
    // on an empty canvas, the loop is skipped and the minimum stands.
    int best = minimumTimeFontSize;
    int lo = minimumTimeFontSize;
    int hi = int(std::floor(std::min(0.6 * fw, 0.72 * fh)));
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const kit::Font font = timeFontOfSize(mid);
        if (rowWidth(font) <= 0.98 * fw && fontHeight(font) + 0.2 * mid <= 0.72 * fh) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }

    timeFont = timeFontOfSize(best);
    secondsFont = timeFont;
    const qreal p = timeFont.pointSize();
    // With p = 150 and fw = 376 this is min(12, 9.024) = 9.024; 8 is the floor.
    const qreal summarySize = std::max(std::min(0.08 * p, 0.024 * fw), qreal(8));
    summaryFont = ClockFaceMonospaceFont::systemFont(SFWidthVariant::expanded, false, summarySize, kit::FontWeight::medium);
    summaryLineHeight = fontHeight(summaryFont) + 0.35 * summarySize;
    timeWidth = rowWidth(timeFont);
    summaryWidth = (showsSeconds ? std::ceil(textWidth(secondsGroup, timeFont)) : 0)
        + 4 * textWidth(QStringLiteral("8"), timeFont) + textWidth(QStringLiteral(":"), colonFont(p));
    // With p = 100, ascender 95, cap height 70 and descender −25, v is 6 + 25 − 25 = 6 and the gap
    // −6. A negative v gives a gap of zero.
    const qreal v = 0.06 * p + (timeFont.ascender() - timeFont.capHeight()) - std::abs(timeFont.descender());
    weatherTimeGap = v >= 0 ? -v : -0.0;
    dateTimeGap = -0.06 * p;
}
