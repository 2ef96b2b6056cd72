/*
 * Shows a string as a row of rolling character cells positioned by the alignment. Rebuilding makes
 * a new row when the geometry changes, and updating then puts the current text into it, so the
 * rebuild has to come first. The last rendered text survives a rebuild and seeds the new row,
 * which lets the following update animate from what was on screen.
 */
#include "faces/core/clock_face_rolling_text_host_view.h"

#include "faces/core/clock_face_rolling_characters_p.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

ClockFaceRollingTextHostView::ClockFaceRollingTextHostView() = default;

void ClockFaceRollingTextHostView::rebuild()
{
    layer()->setFrame(bounds());
    const qreal scale = applyRollingBackingScale(*this);
    const qreal charWidth = rollingMeasuredWidth(QStringLiteral("M"), m_currentFont);
    // Counted in grapheme clusters, as the group splits the text, so each character has a cell; an
    // empty text still gets one cell.
    const int cellCount = std::max(int(clockFaceRollingCharacters(m_currentText).size()), 1);
    const qreal rowWidth = charWidth * cellCount;
    const QSizeF size = bounds().size();

    // A 45-point row in a 100-point view starts at 28, rounded from 27.5; left and right alignment
    // override this value.
    qreal x = std::round((size.width() - rowWidth) / 2);
    if (m_currentAlignment == kit::TextAlignment::left)
        x = 0;
    else if (m_currentAlignment == kit::TextAlignment::right)
        x = size.width() - rowWidth;
    const qreal lineHeight = rollingLineHeight(m_currentFont);
    const qreal y = std::round((size.height() - lineHeight) / 2);

    // The character width and the row's position follow from these entries, so they are not listed
    // separately. The text counts only through its cell count: "MON" to "TUE" keeps the row, while
    // "MON" to "JUNE" rebuilds it.
    const QString signature = QStringList {
        rollingSignatureNumber(size.width()),
        rollingSignatureNumber(size.height()),
        QString::number(cellCount),
        rollingSignatureFontName(m_currentFont),
        rollingSignatureNumber(m_currentFont.pointSize()),
        QString::number(int(m_currentAlignment)),
    }.join(QLatin1Char('|')) + QStringLiteral("|scale:") + rollingSignatureNumber(scale);
    if (signature == m_currentLayoutSignature && m_group)
        return;

    m_currentLayoutSignature = signature;
    if (m_group)
        m_group->container()->removeFromSuperlayer();
    m_group = std::make_unique<ClockFaceRollingTextGroup>(
        QRectF(x, y, rowWidth, lineHeight), cellCount, charWidth, m_currentFont, m_currentColor, scale);
    // This is the previous text, not the current one. Going from "AB" to "ABC", the new row first
    // shows "AB" and a space, so an animated update has only the third cell to change.
    if (m_lastRenderedText)
        m_group->setText(*m_lastRenderedText, false, false, 0);
    layer()->addSublayer(m_group->container());
}

void ClockFaceRollingTextHostView::update(bool animated)
{
    if (!m_group)
        return;
    // The very first text has no predecessor and is set without a roll.
    const bool roll = animated && !m_currentReduceMotion && m_lastRenderedText;
    m_group->setTextColor(m_currentColor);
    m_group->setText(m_currentText, false, roll, m_currentDuration);
    // Recorded even when nothing rolled, because the next rebuild restores the row from it.
    m_lastRenderedText = m_currentText;
}

void ClockFaceRollingTextHostView::layout()
{
    ClockFaceRollingHostView::layout();
    rebuild();
    // Shows the current text without animation, so a text set just before a layout pass appears at
    // once.
    update(false);
}
