/*
 * Builds registry entries whose faces show just what a test puts in their spec. An entry keeps a
 * copy of the spec and a share of the log, and each call of its make function creates a new face
 * from them, so snapshots of all faces made from one entry add up in one counter. The strings in
 * the spec are plain pointers and must outlive the entry and its faces.
 */
#include "gallery_test_face.h"

#include "kit/graphics/layer.h"

#include <QPainter>

namespace {

class GalleryTestFace : public ClockFace
{
public:
    GalleryTestFace(GalleryFaceSpec spec, std::shared_ptr<GalleryFaceLog> log)
        : m_spec(std::move(spec))
        , m_log(std::move(log))
    {
    }

    QString id() const override { return QString::fromUtf8(m_spec.id); }
    QString name() const override { return QString::fromUtf8(m_spec.name); }
    FaceCategory category() const override { return m_spec.category; }
    QString tagline() const override { return QString::fromUtf8(m_spec.tagline); }
    std::optional<QString> introducedInVersion() const override { return m_spec.introducedInVersion; }

    std::shared_ptr<kit::Layer> makeLayer(QSizeF size) override
    {
        auto root = std::make_shared<kit::Layer>();
        root->setFrame(QRectF(QPointF(), size));
        root->setBackgroundColor(m_spec.color);
        return root;
    }
    void update(const QDateTime &) override { }

    QImage snapshotImage(qreal width, qreal height, qreal scale) override
    {
        // The log is optional; without one the face draws but counts nothing.
        if (m_log)
            ++m_log->snapshots;
        // The image is sized in device pixels, while the painter works in logical units through
        // the pixel ratio. For 200 × 100 at scale 2 it has 400 × 200 pixels, and the circle is 60
        // units across with its corner at (70, 20).
        QImage image((QSizeF(width, height) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(m_spec.color);
        painter.setPen(Qt::NoPen);
        const qreal side = std::min(width, height) * 0.6;
        painter.drawEllipse(QRectF((width - side) / 2, (height - side) / 2, side, side));
        return image;
    }

private:
    GalleryFaceSpec m_spec;
    std::shared_ptr<GalleryFaceLog> m_log;
};

} // namespace

FaceRegistry::Entry galleryTestFaceEntry(const GalleryFaceSpec &spec, std::shared_ptr<GalleryFaceLog> log)
{
    FaceRegistry::Entry entry;
    entry.id = QString::fromUtf8(spec.id);
    entry.make = [spec, log] { return std::make_unique<GalleryTestFace>(spec, log); };
    return entry;
}
