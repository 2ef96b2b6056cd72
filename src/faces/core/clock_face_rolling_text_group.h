#pragma once

#include "faces/core/clock_face_rolling_text_slot.h"
#include "kit/graphics/layer.h"
#include "kit/text/font.h"

#include <QColor>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

// A row of equal rolling cells showing a text character by character (grapheme clusters), left to right
// from x = 0, each cell as high as the row. Frames are in points (y-up layer space), snapped to device
// pixels.
//
// The owner adds container() to its own layer tree and removes it when it rebuilds. Main thread only; an
// identity (not copyable).
class ClockFaceRollingTextGroup
{
public:
    // `charCount` cells of `charWidth`, centred (callers pass at least 1; below 0 counts as 0);
    // `contentsScale` below 1 counts as 1.
    ClockFaceRollingTextGroup(const QRectF &frame, int charCount, qreal charWidth, const kit::Font &font,
        const QColor &color, qreal contentsScale);
    ClockFaceRollingTextGroup(const ClockFaceRollingTextGroup &) = delete;
    ClockFaceRollingTextGroup &operator=(const ClockFaceRollingTextGroup &) = delete;

    const std::shared_ptr<kit::Layer> &container() const { return m_container; }
    int charCount() const { return m_charCount; }
    // The cells, left to right (`slots` is a keyword of Qt's).
    const std::vector<std::unique_ptr<ClockFaceRollingTextSlot>> &textSlots() const { return m_slots; }

    // Gives each cell its character of `text` (rolling when animated); cells past the end of the text
    // show a space, set without animation; characters beyond the last cell are not shown.
    void setText(const QString &text, bool reverse, bool animated, double duration);
    void setTextColor(const QColor &color);

private:
    std::shared_ptr<kit::Layer> m_container;
    int m_charCount;
    std::vector<std::unique_ptr<ClockFaceRollingTextSlot>> m_slots;
};
