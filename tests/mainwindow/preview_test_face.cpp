/*
 * Draws a fixed picture, a centred disc with a bar below, and notes the requests made of it in a
 * PreviewFaceLog. The registry entry's factory captures one shared log and hands it to every face
 * it makes, so a test can still read the counts and lists once the faces are gone. Rendering
 * itself is left to the base class, after the snapshot has been logged.
 */
#include "preview_test_face.h"

#include "kit/graphics/layer.h"
#include "kit/views/view.h"
#include "settings/user_settings.h"

PreviewTestFace::PreviewTestFace(
    QString id, std::shared_ptr<PreviewFaceLog> log, bool drawsWithView, UserSettings *settings)
    : m_id(std::move(id))
    , m_log(std::move(log))
    , m_drawsWithView(drawsWithView)
    , m_settings(settings)
{
    ++m_log->instances;
}

std::shared_ptr<kit::Layer> PreviewTestFace::makeLayer(QSizeF size)
{
    ++m_log->layers;
    auto root = std::make_shared<kit::Layer>();
    root->setFrame(QRectF(QPointF(), size));
    auto disc = std::make_shared<kit::Layer>();
    // The shorter side keeps the disc round in any shape: 200 x 100 gives a side of 60, placed at
    // x 70 and y 20.
    const qreal side = std::min(size.width(), size.height()) * 0.6;
    disc->setFrame(QRectF((size.width() - side) / 2, (size.height() - side) / 2, side, side));
    disc->setCornerRadius(side / 2);
    disc->setBackgroundColor(QColor(255, 255, 255, 230));
    root->addSublayer(disc);
    auto bar = std::make_shared<kit::Layer>();
    // Layers are y-up: the bar lies along the bottom edge.
    bar->setFrame(QRectF(size.width() * 0.1, size.height() * 0.08, size.width() * 0.8, size.height() * 0.08));
    bar->setBackgroundColor(QColor(0x1E, 0x90, 0xFF));
    root->addSublayer(bar);
    return root;
}

std::unique_ptr<kit::View> PreviewTestFace::makeView(QSizeF size)
{
    if (!m_drawsWithView)
        return nullptr;
    ++m_log->views;
    // The view's layer comes from makeLayer, so one view raises both the views and the layers
    // count.
    return std::make_unique<kit::View>(makeLayer(size));
}

void PreviewTestFace::update(const QDateTime &date)
{
    m_log->updates.append(date);
}

void PreviewTestFace::setActive(bool active)
{
    m_log->activations.append(active);
}

QImage PreviewTestFace::snapshotImage(qreal width, qreal height, qreal scale)
{
    ++m_log->snapshots;
    if (m_settings) {
        const std::optional<GalleryBackgroundOverride> top
            = m_settings->renderContextState().currentGalleryBackgroundOverride();
        // Without settings nothing is appended, so this list can be shorter than the snapshots
        // count.
        m_log->snapshotOverrideIsTransparent.append(top ? std::optional(top->isTransparent) : std::nullopt);
    }
    return ClockFace::snapshotImage(width, height, scale);
}

FaceRegistry::Entry previewTestFaceEntry(
    const QString &id, std::shared_ptr<PreviewFaceLog> log, bool drawsWithView, UserSettings *settings)
{
    return FaceRegistry::Entry { id, ScreenSaverCadence::seconds, [id, log, drawsWithView, settings] {
                                    return std::make_unique<PreviewTestFace>(
                                        id, log, drawsWithView, settings);
                                } };
}
