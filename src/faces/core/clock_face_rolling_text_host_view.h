#pragma once

#include "faces/core/clock_face_rolling_host_view.h"
#include "faces/core/clock_face_rolling_text_group.h"
#include "kit/text/font.h"
#include "kit/text/text_block.h"

#include <QColor>
#include <QString>

#include <memory>
#include <optional>

// Hosts one ClockFaceRollingTextGroup, a row of cells as wide as an "M", one per character of the text,
// placed in the bounds by the alignment and centred vertically. The row is rebuilt only when its layout
// signature (size, cell count, font, alignment, backing scale) changes; a rebuilt row shows the text last
// rendered at once, and the next update rolls (forward) only the cells that change.
//
// Configure with the setters, then rebuild() and update(), or let a layout pass do both without
// animation. Durations in seconds. Main thread only.
class ClockFaceRollingTextHostView : public ClockFaceRollingHostView
{
public:
    ClockFaceRollingTextHostView();

    QString currentText() const { return m_currentText; }
    void setCurrentText(const QString &text) { m_currentText = text; }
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

    std::optional<QString> lastRenderedText() const { return m_lastRenderedText; }
    QString currentLayoutSignature() const { return m_currentLayoutSignature; }
    ClockFaceRollingTextGroup *group() const { return m_group.get(); }

    void rebuild();
    void update(bool animated);
    void layout() override;

private:
    QString m_currentText;
    kit::Font m_currentFont = kit::Font::systemFont(12);
    QColor m_currentColor = Qt::black;
    double m_currentDuration = 0.25;
    bool m_currentReduceMotion = false;
    kit::TextAlignment m_currentAlignment = kit::TextAlignment::center;
    std::optional<QString> m_lastRenderedText;
    QString m_currentLayoutSignature;
    std::unique_ptr<ClockFaceRollingTextGroup> m_group;
};
