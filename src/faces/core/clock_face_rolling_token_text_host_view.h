#pragma once

#include "faces/core/clock_face_rolling_host_view.h"
#include "faces/core/clock_face_rolling_text_slot.h"
#include "faces/core/rolling_token.h"
#include "kit/text/font.h"
#include "kit/text/text_block.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// Hosts a short text as a row of rolling cells, one per token (rollingTokens), each as wide as its token,
// so proportional text keeps its spacing. The cells follow the token structure: they are rebuilt when the
// kinds, their number, the bounds, the font, the alignment, the kern or the backing scale change, and a
// change of text rolls (forward, only the tokens that changed) only while the structure stays; a new
// structure shows at once. A rebuild with an unchanged structure first shows the texts last rendered, so
// that the next update can roll from them.
//
// Configure with the setters (setCurrentText also cuts the tokens), then rebuild() and update(), or let
// a layout pass do both without animation. Frames in points, y up. Main thread only.
class ClockFaceRollingTokenTextHostView : public ClockFaceRollingHostView
{
public:
    ClockFaceRollingTokenTextHostView();

    QString currentText() const { return m_currentText; }
    void setCurrentText(const QString &text);
    const QList<RollingToken> &currentTokens() const { return m_currentTokens; }
    kit::Font currentFont() const { return m_currentFont; }
    void setCurrentFont(const kit::Font &font) { m_currentFont = font; }
    QColor currentColor() const { return m_currentColor; }
    void setCurrentColor(const QColor &color) { m_currentColor = color; }
    double currentDuration() const { return m_currentDuration; }
    void setCurrentDuration(double seconds) { m_currentDuration = seconds; }
    bool currentReduceMotion() const { return m_currentReduceMotion; }
    void setCurrentReduceMotion(bool reduce) { m_currentReduceMotion = reduce; }
    kit::TextAlignment currentAlignment() const { return m_currentAlignment; }
    void setCurrentAlignment(kit::TextAlignment alignment) { m_currentAlignment = alignment; }
    qreal currentKern() const { return m_currentKern; }
    void setCurrentKern(qreal kern) { m_currentKern = kern; }

    const std::optional<QList<RollingToken>> &lastRenderedTokens() const { return m_lastRenderedTokens; }
    QString currentLayoutSignature() const { return m_currentLayoutSignature; }
    // The cells, one per token, left to right (`slots` is a keyword of Qt's).
    const std::vector<std::unique_ptr<ClockFaceRollingTextSlot>> &textSlots() const { return m_slots; }

    // One frame per current token: widths measured and rounded up, max(kern, 0) apart, the row placed by
    // the alignment (centre unrounded) and centred vertically.
    QList<QRectF> tokenFrames() const;
    void rebuild();
    void update(bool animated);
    void layout() override;

private:
    QString m_currentText;
    QList<RollingToken> m_currentTokens;
    kit::Font m_currentFont = kit::Font::systemFont(12);
    QColor m_currentColor = Qt::black;
    double m_currentDuration = 0.25;
    bool m_currentReduceMotion = false;
    kit::TextAlignment m_currentAlignment = kit::TextAlignment::center;
    qreal m_currentKern = 0;
    std::optional<QList<RollingToken>> m_lastRenderedTokens;
    QString m_currentLayoutSignature;
    std::vector<std::unique_ptr<ClockFaceRollingTextSlot>> m_slots;
};

// The record through which a view tree creates and updates a token text host view.
struct ClockFaceRollingTokenTextRepresentable
{
    QString text;
    kit::Font font = kit::Font::systemFont(12);
    QColor color = Qt::black;
    double duration = 0.25; // seconds
    bool reduceMotion = false;
    kit::TextAlignment alignment = kit::TextAlignment::center;
    qreal kern = 0; // points after every character; 0: none

    // A new host view configured from the record, rebuilt and showing the text without a roll.
    std::unique_ptr<ClockFaceRollingTokenTextHostView> makeNSView() const;
    // Reconfigures `view`, rebuilds when needed and shows the text, rolling allowed.
    void updateNSView(ClockFaceRollingTokenTextHostView &view) const;

    friend bool operator==(const ClockFaceRollingTokenTextRepresentable &,
        const ClockFaceRollingTokenTextRepresentable &) = default;

private:
    void configure(ClockFaceRollingTokenTextHostView &view) const;
};
