/*
 * Lays out a fixed row of digit cells and feeds it strings, and separately decides which way a
 * change of value should roll. The cells are made once in the constructor and reused by later
 * calls, which pass one direction and duration to the whole row. The direction function keeps no
 * state, so its caller has to remember the previous value.
 */
#include "faces/core/clock_face_rolling_digit_group.h"

#include "faces/core/clock_face_rolling_characters_p.h"

#include <algorithm>

ClockFaceRollingDigitGroup::ClockFaceRollingDigitGroup(const QRectF &frame, int digits, qreal digitWidth,
    const kit::Font &font, const QColor &color, qreal contentsScale)
    : m_container(std::make_shared<kit::Layer>())
    , m_digits(std::max(digits, 1))
{
    const qreal scale = std::max<qreal>(contentsScale, 1.0);
    m_container->setFrame(ClockFaceRollingTextSlot::snappedToPixels(frame, scale));
    m_container->setContentsScale(scale);

    // Read back after the frame was snapped, so the cells get the row's snapped height and not the
    // requested one.
    const qreal height = m_container->bounds().height();
    m_slots.reserve(m_digits);
    for (int i = 0; i < m_digits; ++i) {
        auto slot = std::make_unique<ClockFaceRollingTextSlot>(
            QRectF(digitWidth * i, 0, digitWidth, height), font, kit::TextAlignment::center, 0, scale, color);
        m_container->addSublayer(slot->container());
        m_slots.push_back(std::move(slot));
    }
}

void ClockFaceRollingDigitGroup::setDigits(
    const QString &digitString, bool reverse, bool animated, double duration)
{
    QStringList characters = clockFaceRollingCharacters(digitString);
    // Keeping the tail preserves the low-order digits: "123" in two cells shows "23", and "7"
    // becomes "07".
    if (characters.size() > m_digits)
        characters = characters.mid(characters.size() - m_digits);
    while (characters.size() < m_digits)
        characters.prepend(QStringLiteral("0"));
    for (int i = 0; i < m_digits; ++i)
        m_slots[i]->setText(characters[i], reverse, animated, duration);
}

void ClockFaceRollingDigitGroup::setTextColor(const QColor &color)
{
    for (const std::unique_ptr<ClockFaceRollingTextSlot> &slot : m_slots)
        slot->setTextColor(color);
}

bool shouldRollBackward(std::optional<int> previous, int current, int wrap)
{
    if (!previous || *previous == current)
        return false;
    if (wrap < 1)
        return current < *previous;
    // 64-bit so that values near the ends of int cannot overflow on the way round the dial.
    const qint64 w = wrap;
    // The remainder of a negative number is negative in C++, so w is added before the second
    // modulo: with w = 60, -1 becomes 59.
    const qint64 a = ((qint64(*previous) % w) + w) % w;
    const qint64 b = ((qint64(current) % w) + w) % w;
    const qint64 backward = ((a - b) + w) % w;
    const qint64 forward = ((b - a) + w) % w;
    // On a dial of 60, 59 to 0 is 59 steps back and 1 forward, so it rolls forward; 0 to 59 is 1
    // step back, so it reverses. 0 to 30 is 30 either way and rolls forward.
    return backward < forward;
}
