#pragma once

#include <QtGlobal>

namespace kit {

class View;

// What shows a tree of views: a window (kit::LayerWindow) or anything else that draws the root view's
// layer. Set on the root with View::setHost(). Main thread only.
class ViewHost
{
public:
    virtual ~ViewHost() = default;

    // Device pixels per point where the tree is shown.
    virtual qreal backingScaleFactor() const = 0;
    // Some view of the tree needs layout: the host lays the tree out (View::layoutSubtreeIfNeeded)
    // before it next draws. Called synchronously, possibly many times per turn; coalesce.
    virtual void viewTreeNeedsLayout() = 0;
    // `view` and its subviews are about to leave the tree (removed or destroyed): forget them.
    virtual void viewWillLeaveTree(View &view) = 0;
};

} // namespace kit
