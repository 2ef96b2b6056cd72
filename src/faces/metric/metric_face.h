#pragma once

#include "faces/core/clock_face.h"
#include "settings/background_preset.h"

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class MetricState;
class MetricView;

// The face "kilo-time": the local calendar day as a decimal number from 000.00 to 999.99, with the date
// slot "dateHeader" above it (MetricView). update() only publishes the date; the face's views evaluate
// it. The face's display is taken from the render context by the first makeView or makeLayer and kept.
// Main thread only.
class MetricFace final : public ClockFace
{
public:
    static constexpr const char *dateSlotId = "dateHeader";

    static QString faceId();

    MetricFace();
    ~MetricFace() override;

    QString id() const override;
    QString name() const override;
    FaceCategory category() const override;
    QString tagline() const override;
    BackgroundPreset preferredPreviewBackground() const { return BackgroundPreset::midnight; }
    QStringList galleryBadges() const;

    std::shared_ptr<kit::Layer> makeLayer(QSizeF size) override;
    std::unique_ptr<kit::View> makeView(QSizeF size) override;
    void update(const QDateTime &date) override;
    void setActive(bool active) override;
    QImage snapshotImage(qreal width, qreal height, qreal scale) override;
    // The one slot "dateHeader", whatever the size.
    QList<ComplicationSlot> complicationSlots(QSizeF size) const override;

    const std::shared_ptr<MetricState> &state() const { return m_state; }
    std::optional<QString> displayId() const { return m_displayId; }

private:
    std::unique_ptr<MetricView> buildView() const;

    QString m_tagline;
    QStringList m_badges;
    std::shared_ptr<MetricState> m_state;
    std::optional<QString> m_displayId;
};
