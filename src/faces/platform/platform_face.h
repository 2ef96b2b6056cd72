#pragma once

#include "faces/core/clock_face.h"
#include "settings/background_preset.h"

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class PlatformState;

// The face "metro-timetable": large, left-aligned monospaced rolling digits in the manner of a station
// departure board, "AM"/"PM" in 12-hour mode, a colon that blinks while seconds are shown, and under a
// thin rule the date label slot "dateLabel". The face draws through its views (PlatformView), which all
// observe the one PlatformState; update() only publishes the date into it. Its layer is a clear
// placeholder. The display is taken from the render context by the first makeView or makeLayer and
// kept. Main thread only.
class PlatformFace final : public ClockFace
{
public:
    static QString faceId();

    PlatformFace();
    ~PlatformFace() override;

    QString id() const override;
    QString name() const override;
    FaceCategory category() const override;
    QString tagline() const override;
    BackgroundPreset preferredPreviewBackground() const { return BackgroundPreset::charcoal; }
    QStringList galleryBadges() const;

    std::shared_ptr<kit::Layer> makeLayer(QSizeF size) override;
    std::unique_ptr<kit::View> makeView(QSizeF size) override;
    void update(const QDateTime &date) override;
    void setActive(bool active) override;
    QImage snapshotImage(qreal width, qreal height, qreal scale) override;
    // The one slot, the same for every canvas size.
    QList<ComplicationSlot> complicationSlots(QSizeF size) const override;

    const std::shared_ptr<PlatformState> &state() const { return m_state; }
    std::optional<QString> displayId() const { return m_displayId; }

private:
    QString m_tagline;
    QStringList m_badges;
    std::shared_ptr<PlatformState> m_state;
    std::optional<QString> m_displayId;
};
