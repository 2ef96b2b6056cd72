#pragma once

#include "faces/core/clock_face.h"
#include "settings/background_preset.h"
#include "settings/complication_type.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class DepartureState;
class DepartureView;
class UserSettings;

// The flip clock "flip-type", the system's default face: hours and minutes on four split-flap panels
// with a two-dot colon, and above them the date label, the one complication slot "dateLabel".
//
// update() fills the face's DepartureState from the settings store and the render context the host
// pushed, publishing only values that changed; the face's views (DepartureView) draw the state. The
// face's display is taken from the render context by the first makeView or makeLayer and kept.
//
// Main thread only.
class DepartureFace final : public ClockFace
{
public:
    static QString faceId();
    static constexpr const char *dateSlotId = "dateLabel";
    // The kinds the date slot offers, allows and suggests, in order.
    static const QList<ComplicationType> &allowedDateKinds();
    // The date slot's kind on `displayId` (else the display on top of the render context).
    static ComplicationType resolveDateKind(const UserSettings &settings, const std::optional<QString> &displayId);
    // The scale the layout snaps to: the display's screen, else the main screen, else 2.
    static qreal displayScale(const std::optional<QString> &displayId);

    DepartureFace();
    ~DepartureFace() override;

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
    QList<ComplicationSlot> complicationSlots(QSizeF size) const override;
    std::optional<QRectF> contentBounds(QSizeF size) const override;

    const std::shared_ptr<DepartureState> &state() const { return m_state; }
    std::optional<QString> displayId() const { return m_displayId; }

private:
    std::unique_ptr<DepartureView> buildView() const;

    QString m_tagline;
    QStringList m_badges;
    std::shared_ptr<DepartureState> m_state;
    std::optional<QString> m_displayId;
};
