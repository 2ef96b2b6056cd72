#pragma once

#include "kit/views/view.h"

#include <QString>

#include <memory>

namespace kit {
class Layer;
}

// A view meant to blur and saturate whatever lies behind its window. The layer kit draws with has no
// backdrop layer or filters, so the view is what it is elsewhere when those are missing: a clear,
// layer-backed view. blurRadius (points) and saturationFactor are read once, when the view is created.
// Main thread only.
class BackdropBlurNSView : public kit::View
{
public:
    explicit BackdropBlurNSView(const QRectF &frame = {});

    // Always none here: there is no backdrop layer.
    std::shared_ptr<kit::Layer> backdropLayer() const { return nullptr; }
    qreal blurRadius() const { return m_blurRadius; }
    void setBlurRadius(qreal radius) { m_blurRadius = radius; }
    double saturationFactor() const { return m_saturationFactor; }
    void setSaturationFactor(double factor) { m_saturationFactor = factor; }

    // A filter of the named type; none, as kit has no filters.
    static std::shared_ptr<void> makeFilter(const QString &type);

private:
    void installBackdrop();

    qreal m_blurRadius = 20.0;
    double m_saturationFactor = 1.8;
};
