#pragma once

#include "kit/graphics/layer.h"

// The rim of a translucent material: two concentric hairlines. The rim's own border is the outer line and
// its `inner()` sublayer's border the inner one. The material view makes the rim its own bounds grown by
// the rim's border width on every side; the rim lays `inner()` out at its bounds shrunk by that width, so
// the outer line lies just outside the material and the inner line runs inward from its edge.
//
// storedCornerRadius() is the material's corner radius: the inner line follows it, the outer line follows
// it plus the rim's border width (applyCornerRadii()). The owner writes colours, widths and radius and then
// calls applyCornerRadii(). Main thread only.
class NSMaterialViewRimLayer : public kit::Layer
{
public:
    // Named "rim", border width 0.5 and continuous corners; `inner()` with border width 1 and continuous
    // corners; both colours clear, radius 0.
    NSMaterialViewRimLayer();

    QColor innerColor() const { return m_innerColor; }
    void setInnerColor(const QColor &color) { m_innerColor = color; }
    QColor outerColor() const { return m_outerColor; }
    void setOuterColor(const QColor &color) { m_outerColor = color; }
    qreal storedCornerRadius() const { return m_cornerRadius; }
    void setStoredCornerRadius(qreal radius) { m_cornerRadius = radius; }

    kit::Layer &inner() const { return *m_inner; }

    // inner() at the stored radius, the rim at the stored radius plus its border width.
    void applyCornerRadii();

protected:
    void layoutSublayers() override;
    std::unique_ptr<kit::Layer> makeCopy() const override;

private:
    NSMaterialViewRimLayer(const NSMaterialViewRimLayer &other, std::nullptr_t);

    QColor m_innerColor { Qt::transparent };
    QColor m_outerColor { Qt::transparent };
    qreal m_cornerRadius = 0;
    std::shared_ptr<kit::Layer> m_inner;
};
