#pragma once

// A clock face for the desktop-window tests: a layer face that paints one opaque rectangle and records
// what hosts ask of it.
#include "complications/complication_slot.h"
#include "faces/core/clock_face.h"
#include "faces/core/face_registry.h"

#include <QDateTime>
#include <QList>
#include <QRectF>
#include <QSizeF>

#include <memory>
#include <optional>

class UserSettings;

// What every instance of one face identifier was asked, shared by the instances.
struct TestFaceLog
{
    int instances = 0;
    int updates = 0;
    QDateTime lastUpdate;
    QList<bool> activations;
    QList<QSizeF> snapshotSizes;
    // The top of the render-context stacks during each update: the display, and whether complications
    // were suppressed.
    QList<std::optional<QString>> updateDisplays;
    QList<bool> updateSuppressed;
};

struct TestFaceOptions
{
    // Where the face paints (unit rect, origin top-left).
    QRectF paintedRect { 0.25, 0.25, 0.5, 0.25 };
    std::optional<QRectF> declaredBounds {};
    // A full-canvas backdrop of alpha 20 under the painted rect.
    bool faintBackdrop = false;
    // Drawn by a view rather than a layer.
    bool drawsWithView = false;
    // The store whose render context updates record (the one the host pushes on); none: nothing recorded.
    UserSettings *settings = nullptr;
    // The complication slots the face declares, whatever the canvas.
    QList<ComplicationSlot> slotList {};
    // The rect takes the clock's colour (from `settings`) when one is chosen, as a real face's content.
    bool paintsInContentColor = false;
    // The first slot shows a patch whose colour names the kind assigned to it there (from `settings`);
    // nothing while the slot has no assignment.
    bool drawsSlotAssignment = false;
};

class TestFace : public ClockFace
{
public:
    TestFace(QString id, std::shared_ptr<TestFaceLog> log, TestFaceOptions options);

    QString id() const override { return m_id; }
    QString name() const override { return m_id; }
    FaceCategory category() const override { return FaceCategory::numeric; }
    QString tagline() const override { return {}; }
    std::shared_ptr<kit::Layer> makeLayer(QSizeF size) override;
    std::unique_ptr<kit::View> makeView(QSizeF size) override;
    void update(const QDateTime &date) override;
    void setActive(bool active) override;
    QImage snapshotImage(qreal width, qreal height, qreal scale) override;
    std::optional<QRectF> contentBounds(QSizeF size) const override;
    QList<ComplicationSlot> complicationSlots(QSizeF) const override { return m_options.slotList; }

private:
    QString m_id;
    std::shared_ptr<TestFaceLog> m_log;
    TestFaceOptions m_options;
    std::weak_ptr<kit::Layer> m_painted;
    std::weak_ptr<kit::Layer> m_slotPatch;
};

// A registry entry making TestFaces of `id` that report to `log`.
FaceRegistry::Entry testFaceEntry(
    const QString &id, std::shared_ptr<TestFaceLog> log, TestFaceOptions options = {});
