#pragma once

#include "faces/core/clock_face_rolling_text_slot.h"
#include "kit/graphics/layer.h"
#include "kit/text/font.h"

#include <QColor>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// A row of equal rolling cells showing a fixed number of digits, left to right from x = 0, each cell as
// high as the row. Frames are in points (y-up layer space), snapped to device pixels.
//
// The owner adds container() to its own layer tree and removes it when it rebuilds. Main thread only; an
// identity (not copyable).
class ClockFaceRollingDigitGroup
{
public:
    // `digits` below 1 counts as 1; `contentsScale` below 1 as 1. Cells are `digitWidth` wide, centred.
    ClockFaceRollingDigitGroup(const QRectF &frame, int digits, qreal digitWidth, const kit::Font &font,
        const QColor &color, qreal contentsScale);
    ClockFaceRollingDigitGroup(const ClockFaceRollingDigitGroup &) = delete;
    ClockFaceRollingDigitGroup &operator=(const ClockFaceRollingDigitGroup &) = delete;

    const std::shared_ptr<kit::Layer> &container() const { return m_container; }
    int digits() const { return m_digits; }
    // The cells, left to right (`slots` is a keyword of Qt's).
    const std::vector<std::unique_ptr<ClockFaceRollingTextSlot>> &textSlots() const { return m_slots; }

    // Shows the last digits() characters of `digitString`, padded in front with "0" when it is shorter.
    // Every cell is given its character; only those that change roll, all in the same direction.
    void setDigits(const QString &digitString, bool reverse, bool animated, double duration);
    void setTextColor(const QColor &color);

private:
    std::shared_ptr<kit::Layer> m_container;
    int m_digits;
    std::vector<std::unique_ptr<ClockFaceRollingTextSlot>> m_slots;
};

// Whether a change from `previous` to `current` rolls in reverse, decided on the whole values: the
// shorter way round a dial of `wrap` values (a tie rolls forward); without a dial (wrap below 1) whenever
// the value goes down. No previous value, or an unchanged one, rolls forward.
bool shouldRollBackward(std::optional<int> previous, int current, int wrap);
