#pragma once

#include "kit/graphics/layer.h"

#include <QPainter>

#include <memory>
#include <optional>

// The canvas of a face's snapshot view: a layer that paints one value (what the face's shape layers show
// live) with a paint function, y down from the top of its bounds, and draws again only when the value
// changes. Nothing is painted before the first value. Main thread only, like every layer.
template <typename Value> class FaceCanvasLayer final : public kit::Layer
{
public:
    using Paint = void (*)(QPainter &painter, const Value &value);

    explicit FaceCanvasLayer(Paint paint)
        : m_paint(paint)
    {
    }

    const std::optional<Value> &value() const { return m_value; }
    void setValue(const Value &value)
    {
        if (m_value == value)
            return;
        m_value = value;
        setNeedsDisplay();
    }

protected:
    FaceCanvasLayer(const FaceCanvasLayer &other, std::nullptr_t)
        : kit::Layer(other, nullptr)
        , m_paint(other.m_paint)
        , m_value(other.m_value)
    {
    }

    void draw(QPainter &painter, const RenderPass &pass) const override
    {
        if (!m_value)
            return;
        drawUpright(painter, pass, bounds(), [this](QPainter &p) { m_paint(p, *m_value); });
    }

    std::unique_ptr<kit::Layer> makeCopy() const override
    {
        return std::unique_ptr<kit::Layer>(new FaceCanvasLayer(*this, nullptr));
    }

private:
    Paint m_paint;
    std::optional<Value> m_value;
};
