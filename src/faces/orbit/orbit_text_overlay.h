#pragma once

#include "faces/core/clock_face_rolling_digits_text.h"
#include "faces/core/face_view_evaluation.h"
#include "kit/published.h"
#include "kit/subscription.h"
#include "kit/views/view.h"
#include "settings/theme_palette.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <memory>
#include <optional>
#include <vector>

class FaceLegibilityShadowView;

namespace kit {
class StackView;
} // namespace kit

// What the Orbit face shows: the date of its last update. Every update publishes it, so the overlay
// and the snapshot view evaluate again each tick (they change only what differs). Main thread only;
// shared by the face and its views.
class OrbitState
{
public:
    // Dated now.
    OrbitState();
    OrbitState(const OrbitState &) = delete;
    OrbitState &operator=(const OrbitState &) = delete;

    kit::Published<QDateTime> date;
};

// The numbers in the middle of the Orbit face: the hour over the minute as rolling digits in the regular
// system font, centred in the view, with the legibility shadow over the wallpaper.
//
// Evaluation: a publish of the state marks the view for layout; the layout pass evaluates again
// (FaceViewEvaluation) and changes only what differs, so the digits roll when they change. Flipped (y
// down). Main thread only.
class OrbitTextOverlay final : public kit::View
{
public:
    static constexpr double rollDuration = 0.35;

    // The digits' colours for a palette: the hour textPrimary at 1; the minute textBase at 0.7 over the
    // wallpaper, else textPrimary at 0.5.
    static QColor hourColor(const ThemePalette &palette);
    static QColor minuteColor(const ThemePalette &palette);

    // `timeZone` stands for the user's calendar in which the hour and minute are read.
    OrbitTextOverlay(std::shared_ptr<OrbitState> state, std::optional<QString> displayId, qreal fontSize,
        QTimeZone timeZone);
    ~OrbitTextOverlay() override;

    qreal fontSize() const { return m_fontSize; }
    int evaluationCount() const { return m_evaluation.count(); }
    FaceLegibilityShadowView *shadow() const { return m_shadow; }
    kit::StackView *stack() const;
    ClockFaceRollingDigitsText *hourDigits() const;
    ClockFaceRollingDigitsText *minuteDigits() const;

    void layout() override;

protected:
    void viewDidMoveToHost() override;

private:
    void evaluate();
    std::unique_ptr<kit::View> makeStack() const;

    std::shared_ptr<OrbitState> m_state;
    std::optional<QString> m_displayId;
    qreal m_fontSize;
    QTimeZone m_timeZone;

    // The last evaluation's values, which the builder reads.
    ClockFaceRollingDigitsText::Fields m_hourFields;
    ClockFaceRollingDigitsText::Fields m_minuteFields;

    FaceLegibilityShadowView *m_shadow = nullptr;
    std::vector<kit::Subscription> m_subscriptions;
    FaceViewEvaluation m_evaluation { [this] { setNeedsLayout(); } };
};
