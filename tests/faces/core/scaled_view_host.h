#pragma once

#include "kit/views/view_host.h"

// A host for view trees in tests: views in a hosted tree count as on screen, at `scale` pixels per point.
class ScaledViewHost final : public kit::ViewHost
{
public:
    explicit ScaledViewHost(qreal scale = 1)
        : m_scale(scale)
    {
    }
    qreal backingScaleFactor() const override { return m_scale; }
    void viewTreeNeedsLayout() override { }
    void viewWillLeaveTree(kit::View &) override { }

private:
    qreal m_scale;
};
