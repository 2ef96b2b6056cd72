#pragma once

#include "faces/core/clock_face_rolling_digit_group.h"
#include "faces/core/clock_face_rolling_host_view.h"
#include "kit/text/font.h"

#include <QColor>
#include <QString>

#include <memory>
#include <optional>

// Hosts one ClockFaceRollingDigitGroup centred in its bounds and shows an integer in it: the group is
// rebuilt only when its layout signature (size, digit count, font, digit width, tracking, backing scale)
// changes; every update formats the value, picks the roll direction on a dial of `wrap` values and rolls
// the cells that changed. The first update after a rebuild never rolls; a layout pass never starts a roll.
//
// Configure with the setters, then call rebuild() and update() (or let a layout pass do both, without
// animation). Durations in seconds, lengths in points. Main thread only.
class ClockFaceRollingDigitsHostView : public ClockFaceRollingHostView
{
public:
    ClockFaceRollingDigitsHostView();

    int currentValue() const { return m_currentValue; }
    void setCurrentValue(int value) { m_currentValue = value; }
    int currentDigits() const { return m_currentDigits; }
    void setCurrentDigits(int digits) { m_currentDigits = digits; }
    // Values on the dial; below 1: no dial (a smaller value rolls in reverse).
    int currentWrap() const { return m_currentWrap; }
    void setCurrentWrap(int wrap) { m_currentWrap = wrap; }
    kit::Font currentFont() const { return m_currentFont; }
    void setCurrentFont(const kit::Font &font) { m_currentFont = font; }
    QColor currentColor() const { return m_currentColor; }
    void setCurrentColor(const QColor &color) { m_currentColor = color; }
    double currentDuration() const { return m_currentDuration; }
    void setCurrentDuration(double seconds) { m_currentDuration = seconds; }
    bool currentReduceMotion() const { return m_currentReduceMotion; }
    void setCurrentReduceMotion(bool reduce) { m_currentReduceMotion = reduce; }
    qreal currentTracking() const { return m_currentTracking; }
    void setCurrentTracking(qreal tracking) { m_currentTracking = tracking; }

    // The value last shown, reduced onto the dial; none until shown after the latest rebuild.
    std::optional<int> lastRenderedValue() const { return m_lastRenderedValue; }
    QString currentLayoutSignature() const { return m_currentLayoutSignature; }
    ClockFaceRollingDigitGroup *group() const { return m_group.get(); }

    // Rebuilds the group when the layout signature changed (or there is none yet).
    void rebuild();
    // Shows currentValue(), rolling the changed cells when `animated`, motion is not reduced and a value
    // was shown before.
    void update(bool animated);
    void layout() override;

private:
    int m_currentValue = 0;
    int m_currentDigits = 2;
    int m_currentWrap = 60;
    kit::Font m_currentFont = kit::Font::systemFont(12);
    QColor m_currentColor = Qt::black;
    double m_currentDuration = 0.25;
    bool m_currentReduceMotion = false;
    qreal m_currentTracking = 0;
    std::optional<int> m_lastRenderedValue;
    QString m_currentLayoutSignature;
    std::unique_ptr<ClockFaceRollingDigitGroup> m_group;
};

// The record through which a view tree creates and updates a digits host view.
struct ClockFaceRollingDigitsRepresentable
{
    int value = 0;
    int digits = 2;
    int wrap = 60;
    kit::Font font = kit::Font::systemFont(12);
    QColor color = Qt::black;
    double duration = 0.25;
    bool reduceMotion = false;
    qreal tracking = 0;

    // A new host view configured from the record, rebuilt and showing the value without a roll.
    std::unique_ptr<ClockFaceRollingDigitsHostView> makeNSView() const;
    // Reconfigures `view` from the record, rebuilds when needed and shows the value, rolling allowed.
    void updateNSView(ClockFaceRollingDigitsHostView &view) const;

    friend bool operator==(const ClockFaceRollingDigitsRepresentable &,
        const ClockFaceRollingDigitsRepresentable &) = default;

private:
    void configure(ClockFaceRollingDigitsHostView &view) const;
};

// `value` zero-padded to `digits` (at least 1) digits, as "%0*d" formats it.
QString rollingDigitString(int value, int digits);
