/*
 * Lays out a row of token cells and decides at each update whether they roll. The setters show
 * nothing by themselves: rebuild() replaces the cells if the layout signature differs, then
 * update() hands each cell its text and colour. Both consult the tokens last rendered, rebuild()
 * to seed new cells and update() to see whether the structure held, so rebuild() has to run first.
 */
#include "faces/core/clock_face_rolling_token_text_host_view.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

ClockFaceRollingTokenTextHostView::ClockFaceRollingTokenTextHostView() = default;

void ClockFaceRollingTokenTextHostView::setCurrentText(const QString &text)
{
    m_currentText = text;
    m_currentTokens = rollingTokens(text);
}

QList<QRectF> ClockFaceRollingTokenTextHostView::tokenFrames() const
{
    QList<QRectF> frames;
    if (m_currentTokens.isEmpty())
        return frames;
    QList<qreal> widths;
    for (const RollingToken &token : m_currentTokens)
        widths.append(rollingMeasuredWidth(token.text, m_currentFont, m_currentKern));
    // A negative kern adds no gap, so neighbouring frames do not overlap. With bounds 100 wide,
    // widths 20, 5 and 20 and kern 2, the row is 49 wide; centred, its frames start at 25.5, 47.5
    // and 54.5.
    const qreal gap = std::max<qreal>(m_currentKern, 0);
    qreal rowWidth = gap * qreal(widths.size() - 1);
    for (qreal width : widths)
        rowWidth += width;

    const QSizeF size = bounds().size();
    qreal x = 0;
    // A row wider than the bounds gets a negative x when centred or right-aligned, and so
    // overhangs on the left.
    if (m_currentAlignment == kit::TextAlignment::center)
        x = (size.width() - rowWidth) / 2;
    else if (m_currentAlignment == kit::TextAlignment::right)
        x = size.width() - rowWidth;
    const qreal lineHeight = rollingLineHeight(m_currentFont);
    // Whole points, halves away from zero: a 15-point line in a height of 20 gives 2.5, hence 3.
    const qreal y = std::round((size.height() - lineHeight) / 2);
    for (qsizetype i = 0; i < widths.size(); ++i) {
        frames.append(QRectF(x, y, widths[i], lineHeight));
        x += widths[i] + (i + 1 < widths.size() ? gap : 0);
    }
    return frames;
}

void ClockFaceRollingTokenTextHostView::rebuild()
{
    layer()->setFrame(bounds());
    const qreal scale = applyRollingBackingScale(*this);
    QStringList kinds;
    for (const RollingToken &token : m_currentTokens)
        kinds.append(rollingTokenKindName(token.kind));
    const QSizeF size = bounds().size();
    // Text, colour and duration are left out because update() passes them to the existing cells.
    // Replacing the cells for a mere change of text would throw away the layers that roll.
    const QString signature = QStringList {
        rollingSignatureNumber(size.width()),
        rollingSignatureNumber(size.height()),
        rollingSignatureFontName(m_currentFont),
        rollingSignatureNumber(m_currentFont.pointSize()),
        QString::number(int(m_currentAlignment)),
        rollingSignatureNumber(m_currentKern),
        kinds.join(QLatin1Char(',')),
    }.join(QLatin1Char('|')) + QStringLiteral("|scale:") + rollingSignatureNumber(scale);
    if (signature == m_currentLayoutSignature && m_slots.size() == size_t(m_currentTokens.size()))
        return;

    m_currentLayoutSignature = signature;
    for (const std::unique_ptr<ClockFaceRollingTextSlot> &slot : m_slots)
        slot->container()->removeFromSuperlayer();
    m_slots.clear();
    if (m_currentTokens.isEmpty())
        return;

    for (const QRectF &frame : tokenFrames()) {
        auto slot = std::make_unique<ClockFaceRollingTextSlot>(frame, m_currentFont, kit::TextAlignment::left,
            m_currentKern, std::max<qreal>(scale, 1.0), m_currentColor);
        layer()->addSublayer(slot->container());
        m_slots.push_back(std::move(slot));
    }

    // Same structure: the new cells start from what was shown, so that the next update can roll from it.
    const bool prime = m_lastRenderedTokens && haveSameRollingStructure(*m_lastRenderedTokens, m_currentTokens);
    // Seeding with the old texts leaves a difference for update() to animate. Without it the new
    // cells would already show the new text, and setText() would return early.
    const QList<RollingToken> &shown = prime ? *m_lastRenderedTokens : m_currentTokens;
    for (size_t i = 0; i < m_slots.size(); ++i)
        m_slots[i]->setText(shown[qsizetype(i)].text, false, false, 0);
    if (!prime)
        m_lastRenderedTokens = m_currentTokens;
}

void ClockFaceRollingTokenTextHostView::update(bool animated)
{
    // The tokens were changed without a rebuild, so cells and tokens cannot be paired by index.
    if (m_slots.size() != size_t(m_currentTokens.size()))
        return;
    const bool roll = animated && !m_currentReduceMotion && m_lastRenderedTokens
        && haveSameRollingStructure(*m_lastRenderedTokens, m_currentTokens);
    for (size_t i = 0; i < m_slots.size(); ++i) {
        m_slots[i]->setTextColor(m_currentColor);
        // A cell whose text is unchanged ignores the call, so only the tokens that differ move.
        m_slots[i]->setText(m_currentTokens[qsizetype(i)].text, false, roll, m_currentDuration);
    }
    m_lastRenderedTokens = m_currentTokens;
}

void ClockFaceRollingTokenTextHostView::layout()
{
    ClockFaceRollingHostView::layout();
    rebuild();
    // If the cells were kept and already have the current texts, this leaves a roll in progress
    // running.
    update(false);
}

void ClockFaceRollingTokenTextRepresentable::configure(ClockFaceRollingTokenTextHostView &view) const
{
    view.setCurrentText(text);
    view.setCurrentFont(font);
    view.setCurrentColor(color);
    view.setCurrentDuration(duration);
    view.setCurrentReduceMotion(reduceMotion);
    view.setCurrentAlignment(alignment);
    view.setCurrentKern(kern);
}

std::unique_ptr<ClockFaceRollingTokenTextHostView> ClockFaceRollingTokenTextRepresentable::makeNSView() const
{
    auto view = std::make_unique<ClockFaceRollingTokenTextHostView>();
    configure(*view);
    view->rebuild();
    view->update(false);
    return view;
}

void ClockFaceRollingTokenTextRepresentable::updateNSView(ClockFaceRollingTokenTextHostView &view) const
{
    configure(view);
    // Must precede update(), which needs one cell per new token and does nothing otherwise.
    view.rebuild();
    view.update(true);
}
