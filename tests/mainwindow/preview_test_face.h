#pragma once

// A clock face for the preview tests: a layer (or view) face that draws a white disc and a coloured bar
// and records what the preview asks of it, with the render context it saw.
#include "faces/core/clock_face.h"
#include "faces/core/face_registry.h"

#include <QDateTime>
#include <QList>
#include <QSizeF>

#include <memory>
#include <optional>

class UserSettings;

struct PreviewFaceLog
{
    int instances = 0;
    int snapshots = 0;
    int layers = 0;
    int views = 0;
    QList<QDateTime> updates;
    QList<bool> activations;
    // The gallery background override on top of the stack at each snapshot (none: empty stack).
    QList<std::optional<bool>> snapshotOverrideIsTransparent;
};

class PreviewTestFace : public ClockFace
{
public:
    PreviewTestFace(
        QString id, std::shared_ptr<PreviewFaceLog> log, bool drawsWithView, UserSettings *settings);

    QString id() const override { return m_id; }
    QString name() const override { return m_id; }
    FaceCategory category() const override { return FaceCategory::numeric; }
    QString tagline() const override { return {}; }
    std::shared_ptr<kit::Layer> makeLayer(QSizeF size) override;
    std::unique_ptr<kit::View> makeView(QSizeF size) override;
    void update(const QDateTime &date) override;
    void setActive(bool active) override;
    QImage snapshotImage(qreal width, qreal height, qreal scale) override;

private:
    QString m_id;
    std::shared_ptr<PreviewFaceLog> m_log;
    bool m_drawsWithView;
    UserSettings *m_settings;
};

FaceRegistry::Entry previewTestFaceEntry(
    const QString &id, std::shared_ptr<PreviewFaceLog> log, bool drawsWithView, UserSettings *settings);
