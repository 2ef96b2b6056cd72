/*
 * Lays out a fixed row of equal cells and spreads a text over them, one grapheme cluster per cell.
 * The number of cells is settled at construction, so a text of another length is cut or filled up,
 * and a caller wanting a different count makes a new group. Colour and text changes go to the
 * existing cells.
 */
#include "faces/core/clock_face_rolling_text_group.h"

#include "faces/core/clock_face_rolling_characters_p.h"

#include <algorithm>

ClockFaceRollingTextGroup::ClockFaceRollingTextGroup(const QRectF &frame, int charCount, qreal charWidth,
    const kit::Font &font, const QColor &color, qreal contentsScale)
    : m_container(std::make_shared<kit::Layer>())
    , m_charCount(std::max(charCount, 0))
{
    const qreal scale = std::max<qreal>(contentsScale, 1.0);
    m_container->setFrame(ClockFaceRollingTextSlot::snappedToPixels(frame, scale));
    m_container->setContentsScale(scale);

    // Taken from the snapped frame, so the cells fill the row exactly even where snapping changed
    // its height.
    const qreal height = m_container->bounds().height();
    m_slots.reserve(m_charCount);
    for (int i = 0; i < m_charCount; ++i) {
        auto slot = std::make_unique<ClockFaceRollingTextSlot>(
            QRectF(charWidth * i, 0, charWidth, height), font, kit::TextAlignment::center, 0, scale, color);
        m_container->addSublayer(slot->container());
        m_slots.push_back(std::move(slot));
    }
}

void ClockFaceRollingTextGroup::setText(const QString &text, bool reverse, bool animated, double duration)
{
    const QStringList characters = clockFaceRollingCharacters(text);
    for (int i = 0; i < m_charCount; ++i) {
        // Filling starts at the left, so "ABCD" in three cells shows "ABC", while "AB" leaves the
        // third cell a space that replaces its old character without a roll.
        if (i < characters.size())
            m_slots[i]->setText(characters[i], reverse, animated, duration);
        else
            m_slots[i]->setText(QStringLiteral(" "), reverse, false, duration);
    }
}

void ClockFaceRollingTextGroup::setTextColor(const QColor &color)
{
    for (const std::unique_ptr<ClockFaceRollingTextSlot> &slot : m_slots)
        slot->setTextColor(color);
}
