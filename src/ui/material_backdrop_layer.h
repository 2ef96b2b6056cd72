#pragma once

#include "kit/graphics/layer.h"

#include <QImage>
#include <QVariantMap>

// The backdrop of a translucent material: draws a picture of what lies behind the material (made by the
// view: captured, blurred and recoloured by the filters below) and then its colour over it; within a
// window, over its colour made opaque, so that no unblurred pixel below shows through where the picture is
// missing or clear. Disabled, it draws nothing of its own.
//
// Filters, applied in this order: "colorSaturate" (inputAmount: 1 leaves the colours, 0 makes grey),
// "gaussianBlur" (inputRadius in points, standard deviation radius / 2; inputNormalizeEdges) and
// "colorBrightness" (inputAmount added to each colour channel). Their inputs are reached by the key paths
// "filters.<name>.<input>". Main thread only.
class NSMaterialViewBackdropLayer : public kit::Layer
{
public:
    static const QString saturationKeyPath; // "filters.colorSaturate.inputAmount"
    static const QString blurRadiusKeyPath; // "filters.gaussianBlur.inputRadius"
    static const QString brightnessKeyPath; // "filters.colorBrightness.inputAmount"

    NSMaterialViewBackdropLayer();

    // The filters' names in the order they apply.
    static QStringList filterNames();
    // A filter input by key path; invalid when never set.
    QVariant filterValue(const QString &keyPath) const { return m_filterValues.value(keyPath); }
    void setFilterValue(const QString &keyPath, const QVariant &value);
    const QVariantMap &filterValues() const { return m_filterValues; }

    // Drawn over the picture (the material's style background).
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    // The backdrop group: backdrops with the same name share one capture.
    QString groupName() const { return m_groupName; }
    void setGroupName(const QString &name) { m_groupName = name; }
    // Pixels of capture per point of the view's drawing (before the device's own ratio).
    qreal scale() const { return m_scale; }
    void setScale(qreal scale);
    qreal bleedAmount() const { return m_bleedAmount; }
    void setBleedAmount(qreal amount) { m_bleedAmount = amount; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Whether the backdrop is what lies behind the window (composited by the window system) rather than
    // what the window draws below the view; such a backdrop has no picture of its own.
    bool isWindowServerAware() const { return m_windowServerAware; }
    void setWindowServerAware(bool aware) { m_windowServerAware = aware; }
    bool allowsSubstituteColor() const { return m_allowsSubstituteColor; }
    void setAllowsSubstituteColor(bool allows) { m_allowsSubstituteColor = allows; }

    // `place` (points, in the capture's area) cut from `capture` (`pixelsPerPoint` pixels per
    // point) after the filters ran over it and its surroundings, so that the blur reaches in from outside.
    QImage filtered(const QImage &capture, const QRect &place, qreal pixelsPerPoint) const;

    // The filtered picture, covering the bounds; set while drawing, so it does not count as a change.
    const QImage &picture() const { return m_picture; }
    void setPicture(const QImage &picture) { m_picture = picture; }

protected:
    void draw(QPainter &painter, const RenderPass &pass) const override;
    std::unique_ptr<kit::Layer> makeCopy() const override;

private:
    NSMaterialViewBackdropLayer(const NSMaterialViewBackdropLayer &other, std::nullptr_t);

    QVariantMap m_filterValues;
    QColor m_color;
    QString m_groupName;
    qreal m_scale = 0.25;
    qreal m_bleedAmount = 0;
    bool m_enabled = true;
    bool m_windowServerAware = false;
    bool m_allowsSubstituteColor = false;
    QImage m_picture;
};
