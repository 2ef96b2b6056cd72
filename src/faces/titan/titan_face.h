#pragma once

#include "faces/core/clock_face.h"
#include "faces/core/face_view_evaluation.h"
#include "kit/published.h"
#include "kit/subscription.h"
#include "kit/views/view.h"
#include "settings/background_preset.h"

#include <QColor>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class ClockFaceRollingDigitsText;
class FaceLegibilityShadowView;

// What the Titan face shows, filled by TitanFace::update. The published fields are set only when their
// value differs, so a tick within the same minute and palette notifies no one. The fitted point size
// and the layout size it was fitted for are a cache that TitanView reads and writes while it lays out;
// they notify no one. Main thread only; shared by the face and its views.
class TitanState
{
public:
    TitanState() = default;
    TitanState(const TitanState &) = delete;
    TitanState &operator=(const TitanState &) = delete;

    // The hour as shown: 0…23, or 1…12 on the 12-hour clock.
    kit::Published<int> displayHour { 0 };
    kit::Published<int> minute { 0 };
    // The hour row's colour and the tint of the legibility shadow.
    kit::Published<QColor> primaryColor { QColor(Qt::white) };
    kit::Published<QColor> minuteColor { QColor(Qt::white) };
    kit::Published<bool> isTransparent { false };

    // The point size of both rows, fitted for lastLayoutSize (points).
    qreal cachedTimeSize = 24;
    QSizeF lastLayoutSize { 0, 0 };
};

// The giant hour over the giant minute, both left-aligned, in the thin expanded system font with
// tabular digits (the minute a little lighter), at the largest size at which "88" fits the inner width
// and half the inner height. Digits roll when they change (not under Reduce Motion, not in snapshots).
//
// The view reads TitanState and never writes its published fields. A published change marks the view
// for layout; the layout pass evaluates the rows again (fields and frames), under observation tracking
// of the settings it reads (the hour format), so a tick that publishes nothing costs nothing. The font
// is fitted again only when the view's size differs from the size the state's cache was fitted for.
// Flipped (y down). Main thread only.
class TitanView final : public kit::View
{
public:
    static constexpr double hourRollDuration = 0.22;
    static constexpr double minuteRollDuration = 0.24;
    // The minute row's weight: a step lighter than thin (-0.6) on the -1…1 weight scale.
    static constexpr qreal minuteWeight = -0.7;

    // The layout of a view of `size` at the fitted point size `timeSize`, in points.
    struct Geometry
    {
        qreal horizontalInset = 0; // max(0.04 w, 12), left and right
        qreal verticalInset = 0; // max(0.02 h, 4), top and bottom
        qreal rowHeight = 0; // half the inner height, at least 1
        qreal shift = 0; // how much closer the rows are pulled: max(0.2 T, 10)
        qreal tracking = 0; // of both rows: -0.04 T
        friend bool operator==(const Geometry &, const Geometry &) = default;
    };
    static Geometry geometry(QSizeF size, qreal timeSize);

    explicit TitanView(std::shared_ptr<TitanState> state);

    // The largest point size (× 0.995) at which "88" in the hour font fits the width inside the
    // horizontal insets and half the inner height plus 2 points, found by 12 bisection steps from 24 to
    // the canvas's smaller side; never below 23.88. Sizes in points.
    static qreal fittedFontSize(qreal width, qreal height);
    // How many layout passes evaluated the rows.
    int evaluationCount() const { return m_evaluation.count(); }

    FaceLegibilityShadowView *shadow() const { return m_shadow; }
    ClockFaceRollingDigitsText *hourRow() const;
    ClockFaceRollingDigitsText *minuteRow() const;

    void layout() override;

protected:
    void viewDidMoveToHost() override;

private:
    void evaluate(QSizeF size);
    std::unique_ptr<kit::View> makeRows() const;

    std::shared_ptr<TitanState> m_state;
    FaceLegibilityShadowView *m_shadow = nullptr;
    std::vector<kit::Subscription> m_subscriptions;
    // The frames last given to the rows, and the content build they were given to.
    Geometry m_geometry;
    int m_framedBuild = 0;
    FaceViewEvaluation m_evaluation { [this] { setNeedsLayout(); } };
};

// The face "xlarge-right": two giant rows of digits filling the canvas, the hour above the minute. No
// seconds, no complication slots. update() fills the face's TitanState, publishing only what changed;
// the face's views (TitanView) draw it. The face's display is taken from the render context by the
// first makeView or makeLayer and kept. Main thread only.
class TitanFace final : public ClockFace
{
public:
    static QString faceId();

    TitanFace();
    ~TitanFace() override;

    QString id() const override;
    QString name() const override;
    FaceCategory category() const override;
    QString tagline() const override;
    BackgroundPreset preferredPreviewBackground() const { return BackgroundPreset::charcoal; }
    QStringList galleryBadges() const;

    std::shared_ptr<kit::Layer> makeLayer(QSizeF size) override;
    std::unique_ptr<kit::View> makeView(QSizeF size) override;
    void update(const QDateTime &date) override;
    QImage snapshotImage(qreal width, qreal height, qreal scale) override;

    const std::shared_ptr<TitanState> &state() const { return m_state; }
    std::optional<QString> displayId() const { return m_displayId; }

private:
    QString m_tagline;
    QStringList m_badges;
    std::shared_ptr<TitanState> m_state;
    std::optional<QString> m_displayId;
};
