#pragma once

#include "kit/views/view_host.h"

// A host for view trees in tests: a border counts as on screen once its tree has a host.
class TestViewHost final : public kit::ViewHost
{
public:
    qreal backingScaleFactor() const override { return 1; }
    void viewTreeNeedsLayout() override { }
    void viewWillLeaveTree(kit::View &) override { }
};
