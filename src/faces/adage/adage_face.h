#pragma once

#include "faces/core/clock_face.h"
#include "settings/background_preset.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class AdageState;

// The clock face "serif-quote": the time in large light serif numerals, a short rule, and the quote of
// the day in serif italic with its author, all on the left margin (AdageView draws it).
//
// update() fills the face's AdageState from the settings store, publishing only values that changed,
// and asks the quote provider for the day's quote once per day. The face's display is taken from the
// render context by the first makeView or makeLayer and kept. makeView starts the state's observation of
// day changes; setActive(false) stops it and setActive(true) starts it again.
//
// Main thread only.
class AdageFace final : public ClockFace
{
public:
    static QString faceId();

    AdageFace();
    ~AdageFace() override;

    QString id() const override;
    QString name() const override;
    FaceCategory category() const override;
    QString tagline() const override;
    BackgroundPreset preferredPreviewBackground() const { return BackgroundPreset::paper; }
    QStringList galleryBadges() const;

    std::shared_ptr<kit::Layer> makeLayer(QSizeF size) override;
    std::unique_ptr<kit::View> makeView(QSizeF size) override;
    void update(const QDateTime &date) override;
    void setActive(bool active) override;
    QImage snapshotImage(qreal width, qreal height, qreal scale) override;
    // Estimated from fixed measuring strings ("88:88", "PM", a quote of typical length) at the sizes the
    // view would use; none for a canvas without area.
    std::optional<QRectF> contentBounds(QSizeF size) const override;

    const std::shared_ptr<AdageState> &state() const { return m_state; }
    std::optional<QString> displayId() const { return m_displayId; }

    // The time size contentBounds() assumes for a box of `width` × `height`: AdageState::timeFontSize's
    // search, measuring "88:88" in the light serif.
    static qreal boundsTimeFontSize(qreal width, qreal height);

private:
    QString m_tagline;
    QStringList m_badges;
    std::shared_ptr<AdageState> m_state;
    std::optional<QString> m_displayId;
};
