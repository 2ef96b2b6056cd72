#pragma once

namespace kit {

class View;

// Wraps changes of views' layers: no implicit animations, unless inside View::withAnimation(), whose
// duration and timing they then take.
class ViewLayerChanges
{
public:
    ViewLayerChanges();
    ~ViewLayerChanges();
    ViewLayerChanges(const ViewLayerChanges &) = delete;
    ViewLayerChanges &operator=(const ViewLayerChanges &) = delete;
};

// Whether View::withAnimation() is running its changes.
bool isAnimatingViewChanges();
// Inside View::withAnimation(): the root of a tree that needs layout, laid out before it returns.
void noteTreeNeedsLayoutInAnimation(View &root);
// A view going away: forgotten by the above.
void forgetViewInAnimation(const View &view);
// Lays out the trees noted above and forgets them.
void viewsLaidOutInAnimation();

} // namespace kit
