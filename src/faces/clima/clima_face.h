#pragma once

#include "faces/core/clock_face.h"
#include "kit/published.h"
#include "settings/background_preset.h"
#include "settings/complication_type.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class ClimaView;
class UserSettings;
class WeatherProvider;

// What the Clima face shows, written by ClimaFace::update on every tick and read by ClimaView. Each
// published field is set only when its value differs, so a tick that changes nothing notifies no one and
// nothing redraws. Main thread only; an identity shared by the face and its views.
class ClimaState
{
public:
    ClimaState();
    ClimaState(const ClimaState &) = delete;
    ClimaState &operator=(const ClimaState &) = delete;

    // 0…23, or 1…12 in 12-hour form.
    kit::Published<int> displayHour { 0 };
    kit::Published<int> minute { 0 };
    kit::Published<int> second { 0 };
    kit::Published<bool> showsSeconds { false };
    // Hours and minutes, the seconds group, the bottom line.
    kit::Published<QColor> primaryColor { QColor(Qt::white) };
    kit::Published<QColor> secondaryColor { QColor(Qt::white) };
    kit::Published<QColor> dateColor { QColor(Qt::white) };
    // The palette's primary text colour; the top line draws it at alpha 0.8.
    kit::Published<QColor> textPrimary { QColor(Qt::white) };
    // Drawn over the wallpaper: every text gets the legibility shadow.
    kit::Published<bool> isTransparent { false };
    // The kinds of the two slots; none draws no line (outside editing).
    kit::Published<ComplicationType> topSummaryType { ComplicationType::weatherSummary };
    kit::Published<ComplicationType> bottomDateType { ComplicationType::dateCompact };
    // The leading and main value texts of each slot's kind.
    kit::Published<QString> topResolvedPrimary;
    kit::Published<QString> topResolvedSecondary;
    kit::Published<QString> bottomResolvedPrimary;
    kit::Published<QString> bottomResolvedSecondary;
    // The date of the last update, not published: the lines compute their date texts from it.
    QDateTime currentDate;
};

// Which of the face's two lines a line view draws.
enum class ClimaSlot {
    top,
    bottom,
};

// The weather face "pixel-weather": the time in large light digits in the middle of the canvas, the slot
// "topSummary" above it (the weather by default) and the slot "bottomDate" below it (the compact date),
// both drawn inline by the face's view (ClimaView).
//
// update() copies everything the view shows into the face's ClimaState, publishing only changed values,
// and asks the weather provider to refresh when due (never while drawn as a screen saver). The face's
// display is taken from the render context by the first makeView or makeLayer and kept. Main thread only.
class ClimaFace final : public ClockFace
{
public:
    static QString faceId();
    static constexpr const char *topSlotId = "topSummary";
    static constexpr const char *bottomSlotId = "bottomDate";
    // The kinds both slots allow, suggest and offer, in order.
    static const QList<ComplicationType> &allowedKinds();
    // The slot's kind on `displayId` (else the display on top of the render context), without the screen
    // saver's rule.
    static ComplicationType resolveTopKind(const UserSettings &settings, const std::optional<QString> &displayId);
    static ComplicationType resolveBottomKind(const UserSettings &settings, const std::optional<QString> &displayId);

    // Over the shared weather provider, taken at the first update that may refresh it: a face made only
    // for its name and slots (the registry's) starts no weather provider, so no location is asked.
    ClimaFace();
    // Over `weather`, which must outlive the face.
    explicit ClimaFace(WeatherProvider &weather);
    ~ClimaFace() override;

    QString id() const override;
    QString name() const override;
    FaceCategory category() const override;
    QString tagline() const override;
    bool needsLocation() const { return true; }
    BackgroundPreset preferredPreviewBackground() const { return BackgroundPreset::midnight; }
    QStringList galleryBadges() const;

    std::shared_ptr<kit::Layer> makeLayer(QSizeF size) override;
    std::unique_ptr<kit::View> makeView(QSizeF size) override;
    void update(const QDateTime &date) override;
    QImage snapshotImage(qreal width, qreal height, qreal scale) override;
    QList<ComplicationSlot> complicationSlots(QSizeF size) const override;

    const std::shared_ptr<ClimaState> &state() const { return m_state; }
    std::optional<QString> displayId() const { return m_displayId; }

private:
    std::unique_ptr<ClimaView> buildView() const;

    QString m_tagline;
    QStringList m_badges;
    WeatherProvider *m_weather = nullptr;
    std::shared_ptr<ClimaState> m_state;
    std::optional<QString> m_displayId;
};
