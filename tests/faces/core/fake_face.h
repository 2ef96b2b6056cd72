#pragma once

#include "faces/core/clock_face.h"
#include "kit/graphics/layer.h"

#include <QColor>

// A layer-drawn face for the framework's tests: a root layer filled with one colour, recording the
// sizes it was asked to build.
class FakeFace : public ClockFace
{
public:
    explicit FakeFace(QString id, FaceCategory category = FaceCategory::numeric)
        : m_id(std::move(id))
        , m_category(category)
    {
    }

    QString id() const override { return m_id; }
    QString name() const override { return QStringLiteral("Fake"); }
    FaceCategory category() const override { return m_category; }
    QString tagline() const override { return QStringLiteral("A face for tests"); }

    std::shared_ptr<kit::Layer> makeLayer(QSizeF size) override
    {
        layerSizes.append(size);
        auto layer = std::make_shared<kit::Layer>();
        layer->setFrame(QRectF(QPointF(0, 0), size));
        layer->setBackgroundColor(fill);
        return layer;
    }
    void update(const QDateTime &date) override { lastUpdate = date; }

    QColor fill = Qt::red;
    QList<QSizeF> layerSizes;
    QDateTime lastUpdate;

private:
    QString m_id;
    FaceCategory m_category;
};
