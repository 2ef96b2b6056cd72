#include "ui/material_rim_layer.h"

namespace {

std::shared_ptr<kit::Layer> makeInner()
{
    auto inner = std::make_shared<kit::Layer>();
    // The rim follows the material's frame: its inner line never animates into place.
    kit::Layer::Actions none;
    for (const char *key : { "position", "onOrderIn", "onOrderOut", "sublayers", "contents", "bounds" })
        none.insert(QString::fromLatin1(key), std::nullopt);
    inner->setActions(none);
    inner->setCornerCurve(kit::CornerCurve::continuous);
    inner->setBorderWidth(1.0);
    inner->setBorderColor(Qt::transparent);
    return inner;
}

} // namespace

NSMaterialViewRimLayer::NSMaterialViewRimLayer()
    : m_inner(makeInner())
{
    setName(QStringLiteral("rim"));
    setBorderWidth(0.5);
    setBorderColor(Qt::transparent);
    setCornerCurve(kit::CornerCurve::continuous);
    addSublayer(m_inner);
    applyCornerRadii();
}

// A presentation copy: the values of `other` (Layer's copy), and an inner line of its own made like the
// original's. The stored radius keeps its initial 0, as on the platform.
NSMaterialViewRimLayer::NSMaterialViewRimLayer(const NSMaterialViewRimLayer &other, std::nullptr_t)
    : kit::Layer(other, nullptr)
    , m_innerColor(other.m_innerColor)
    , m_outerColor(other.m_outerColor)
    , m_inner(makeInner())
{
    m_inner->setCornerCurve(other.m_inner->cornerCurve());
    m_inner->setBorderWidth(other.m_inner->borderWidth());
    m_inner->setFrame(other.m_inner->frame());
    applyCornerRadii();
}

std::unique_ptr<kit::Layer> NSMaterialViewRimLayer::makeCopy() const
{
    return std::unique_ptr<kit::Layer>(new NSMaterialViewRimLayer(*this, nullptr));
}

void NSMaterialViewRimLayer::applyCornerRadii()
{
    m_inner->setCornerRadius(m_cornerRadius);
    setCornerRadius(m_cornerRadius + borderWidth());
}

void NSMaterialViewRimLayer::layoutSublayers()
{
    const qreal inset = borderWidth();
    m_inner->setFrame(bounds().adjusted(inset, inset, -inset, -inset));
}
