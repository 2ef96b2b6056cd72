/*
 * Shows an integer as a centred row of rolling digit cells. Rebuilding settles the geometry and
 * must come before updating, which does nothing without a group. The two are linked by the last
 * rendered value: a rebuild clears it, and an update needs it both to pick a direction and to
 * allow a roll. The representable record drives the same pair, without animation when it creates a
 * view and with animation when it updates one.
 */
#include "faces/core/clock_face_rolling_digits_host_view.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

ClockFaceRollingDigitsHostView::ClockFaceRollingDigitsHostView() = default;

void ClockFaceRollingDigitsHostView::rebuild()
{
    layer()->setFrame(bounds());
    const qreal scale = applyRollingBackingScale(*this);
    // Tracking widens the cell itself instead of being passed on as kerning; the floor of 1 keeps
    // strongly negative tracking from giving a zero or negative width.
    const qreal digitWidth
        = std::max<qreal>(rollingMeasuredWidth(QStringLiteral("8"), m_currentFont) + m_currentTracking, 1.0);
    const QSizeF size = bounds().size();
    const QString signature = QStringList {
        rollingSignatureNumber(size.width()),
        rollingSignatureNumber(size.height()),
        QString::number(m_currentDigits),
        rollingSignatureFontName(m_currentFont),
        rollingSignatureNumber(m_currentFont.pointSize()),
        rollingSignatureNumber(digitWidth),
        rollingSignatureNumber(m_currentTracking),
    }.join(QLatin1Char('|')) + QStringLiteral("|scale:") + rollingSignatureNumber(scale);
    // Colour, value, wrap and duration are absent from the signature because update() applies them
    // to the existing cells.
    if (signature == m_currentLayoutSignature && m_group)
        return;

    const qreal groupWidth = digitWidth * m_currentDigits;
    // A 100-point view with two 20-point digits starts the row at 30. A row wider than the view
    // gets a negative x and sticks out on both sides.
    const qreal x = std::round((size.width() - groupWidth) / 2);
    const qreal lineHeight = rollingLineHeight(m_currentFont);
    const qreal y = std::round((size.height() - lineHeight) / 2);

    m_currentLayoutSignature = signature;
    // The old row has to leave the layer tree while m_group still gives access to its container;
    // otherwise it could stay visible under the new one.
    if (m_group)
        m_group->container()->removeFromSuperlayer();
    m_group = std::make_unique<ClockFaceRollingDigitGroup>(QRectF(x, y, groupWidth, lineHeight),
        m_currentDigits, digitWidth, m_currentFont, m_currentColor, scale);
    layer()->addSublayer(m_group->container());
    // The next update shows its value at once.
    m_lastRenderedValue.reset();
}

void ClockFaceRollingDigitsHostView::update(bool animated)
{
    if (!m_group)
        return;
    // This reduced value serves the direction choice only; the cells below are given the unreduced
    // value. With a wrap of 60, 61 is remembered as 1 but displayed as "61".
    const int reduced = m_currentWrap > 0
        ? int(((qint64(m_currentValue) % m_currentWrap) + m_currentWrap) % m_currentWrap)
        : m_currentValue;
    const bool reverse = shouldRollBackward(m_lastRenderedValue, reduced, m_currentWrap);
    // Without a previous value there is nothing to roll from, so the first update after a rebuild
    // sets the cells directly.
    const bool roll = animated && m_lastRenderedValue && !m_currentReduceMotion;
    m_group->setTextColor(m_currentColor);
    m_group->setDigits(rollingDigitString(m_currentValue, m_currentDigits), reverse, roll, m_currentDuration);
    m_lastRenderedValue = reduced;
}

void ClockFaceRollingDigitsHostView::layout()
{
    ClockFaceRollingHostView::layout();
    rebuild();
    // Also records the current value as rendered, so a later animated update with the same value
    // finds no change.
    update(false);
}

void ClockFaceRollingDigitsRepresentable::configure(ClockFaceRollingDigitsHostView &view) const
{
    view.setCurrentValue(value);
    view.setCurrentDigits(std::max(digits, 1));
    view.setCurrentWrap(wrap);
    view.setCurrentFont(font);
    view.setCurrentColor(color);
    view.setCurrentDuration(duration);
    view.setCurrentReduceMotion(reduceMotion);
    view.setCurrentTracking(tracking);
}

std::unique_ptr<ClockFaceRollingDigitsHostView> ClockFaceRollingDigitsRepresentable::makeNSView() const
{
    auto view = std::make_unique<ClockFaceRollingDigitsHostView>();
    configure(*view);
    // The new view has no group yet, so it must be built before update() can show anything.
    view->rebuild();
    view->update(false);
    return view;
}

void ClockFaceRollingDigitsRepresentable::updateNSView(ClockFaceRollingDigitsHostView &view) const
{
    configure(view);
    view.rebuild();
    view.update(true);
}

QString rollingDigitString(int value, int digits)
{
    // "%0*d": the sign counts towards the width and the zeros go after it.
    return QString::asprintf("%0*d", std::max(digits, 1), value);
}
