/*
 * Reads the render context for a face's display and date, and makes its blank layer.
 */
#include "faces/core/hosted_face_helpers.h"

#include "kit/graphics/layer.h"
#include "settings/user_settings.h"

#include <QRectF>

void adoptRenderingDisplayId(std::optional<QString> &faceDisplayId)
{
    // A face keeps its first display even under another one later; while it has none, each call
    // asks again.
    if (!faceDisplayId)
        faceDisplayId = UserSettings::shared().renderContextState().currentRenderingDisplayId();
}

std::shared_ptr<kit::Layer> makeClearFaceLayer(std::optional<QString> &faceDisplayId, QSizeF size)
{
    adoptRenderingDisplayId(faceDisplayId);
    auto layer = std::make_shared<kit::Layer>();
    layer->setFrame(QRectF(QPointF(), size));
    layer->setBackgroundColor(Qt::transparent);
    return layer;
}

QDateTime faceRenderDate(const QDateTime &fallback)
{
    return UserSettings::shared().renderContextState().currentRenderingDate(fallback);
}
