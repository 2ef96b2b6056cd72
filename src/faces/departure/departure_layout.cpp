/*
 * Derives the face's lengths from the panel width, centres the digit row in the canvas and stacks
 * the date box on top of it.
 */
#include "faces/departure/departure_layout.h"

#include <algorithm>
#include <cmath>

qreal DepartureLayout::snap(qreal value, qreal displayScale)
{
    // At scale 2 a pixel is 0.5, so 10.25 is 20.5 pixels, which rounds to 20 and gives 10.
    const qreal pixel = 1 / std::max(displayScale, qreal(1));
    // nearbyint rounds in the default mode, to nearest with ties to even.
    return pixel * std::nearbyint(value / pixel);
}

DepartureLayout DepartureLayout::make(bool hasDateLabel, qreal width, qreal height, qreal displayScale)
{
    const auto snapped = [displayScale](qreal value) { return snap(value, displayScale); };
    DepartureLayout layout;
    // The tighter side decides: 1000 × 600 gives min(150, 204) = 150.
    layout.panelWidth = snapped(std::min(width * 0.15, height * 0.34));
    layout.panelHeight = snapped(layout.panelWidth * 1.36);
    layout.dateFontSize = std::max(layout.panelHeight * 0.12, qreal(12));
    layout.dateLabelHeight = snapped(std::max({ layout.dateFontSize * 1.12, layout.dateFontSize * 0.95, qreal(14) }));
    layout.colonDotRadius = snapped(std::max(layout.panelWidth * 0.06, qreal(4)));
    layout.digitSpacing = snapped(layout.panelWidth * 0.12);
    layout.digitsWidth
        = snapped(4 * layout.panelWidth + 2 * layout.colonDotRadius + 4 * layout.digitSpacing);
    layout.dateSpacing = snapped(layout.panelHeight * 0.12);

    const qreal x0 = snapped((width - layout.digitsWidth) * 0.5);
    const qreal y0 = snapped((height - layout.panelHeight) * 0.5);
    layout.digitsRect = QRectF(x0, y0, layout.digitsWidth, layout.panelHeight);
    // The digit row is placed without regard to the label, so it does not move when the label
    // comes or goes.
    if (hasDateLabel) {
        layout.dateRect = QRectF(x0, y0 - layout.dateSpacing - layout.dateLabelHeight, layout.digitsWidth,
            layout.dateLabelHeight);
        layout.dateRectAbsent = false;
    }
    return layout;
}
