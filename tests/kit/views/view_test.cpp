// Views: the tree and its layers, flipped geometry and conversions, hit testing, layout passes, the host,
// appearance (shadows, opacity) and when view changes animate.
#include "kit/views/view.h"

#include "kit/graphics/layer_renderer.h"
#include "kit/test_clock.h"
#include "kit/views/stack_view.h"
#include "kit/views/view_host.h"
#include "kit/views/view_image.h"

#include <gtest/gtest.h>

#include <QDebug>

// Rectangles and points in failure messages.
template <class T> static void print(const T &value, std::ostream *os)
{
    QString text;
    // The temporary QDebug is destroyed at the end of this statement, which flushes its output
    // into `text` before the next line reads it.
    QDebug(&text).nospace() << value;
    *os << text.toStdString();
}
// GoogleTest finds PrintTo by argument-dependent lookup. The Qt types are in the global namespace,
// so these overloads must be there too, outside `kit`.
static void PrintTo(const QRectF &rect, std::ostream *os)
{
    print(rect, os);
}
static void PrintTo(const QPointF &point, std::ostream *os)
{
    print(point, os);
}

namespace kit {
namespace {

// The frame is in the coordinates of the superview the view will get, while `flipped` sets the
// direction of the view's own coordinates, which its subviews' frames use.
std::unique_ptr<View> viewWithFrame(const QRectF &frame, bool flipped = false)
{
    auto view = std::make_unique<View>();
    view->setFrame(frame);
    view->setFlipped(flipped);
    return view;
}

TEST(ViewTreeTest, SubviewLayersFollowTheSubviewsAboveTheViewsOwnSublayers)
{
    View root;
    auto own = std::make_shared<Layer>();
    root.layer()->addSublayer(own);
    View *a = root.addSubview(std::make_unique<View>());
    View *c = root.addSubview(std::make_unique<View>());
    // The index counts subviews, not sublayers: `a` is 0 and `c` is 1, so `b` lands between them
    // although `own` is also in the layer's list.
    View *b = root.insertSubview(std::make_unique<View>(), 1);
    // A negative index is clamped to the bottom of the subviews, which is still above the view's
    // own sublayer.
    View *bottom = root.insertSubview(std::make_unique<View>(), -5);
    using Layers = std::vector<std::shared_ptr<Layer>>;
    EXPECT_EQ(
        root.layer()->sublayers(), (Layers { own, bottom->layer(), a->layer(), b->layer(), c->layer() }));

    // Removal hands ownership to the caller. The raw pointer `b` stays usable below because
    // `taken`, and later `other`, keeps the view alive.
    std::unique_ptr<View> taken = b->removeFromSuperview();
    EXPECT_EQ(taken.get(), b);
    EXPECT_EQ(b->superview(), nullptr);
    EXPECT_EQ(b->layer()->superlayer(), nullptr);
    EXPECT_EQ(root.subviews().size(), 3u);
    // A null view is refused: nothing is inserted and null comes back, so the count stays at 3.
    EXPECT_EQ(root.insertSubview(nullptr, 0), nullptr);
    EXPECT_EQ(root.subviews().size(), 3u);

    // A view moved into another tree leaves nothing behind.
    View other;
    other.addSubview(std::move(taken));
    EXPECT_EQ(b->layer()->superlayer(), other.layer().get());
    EXPECT_TRUE(b->isDescendantOf(other));
    EXPECT_FALSE(b->isDescendantOf(root));
}

TEST(ViewGeometryTest, FramesAreDrawnInTheSuperviewsOrientation)
{
    // Every mix of orientations over three levels: the grandchild is drawn where the conversions put it.
    for (bool parentFlipped : { false, true }) {
        for (bool childFlipped : { false, true }) {
            SCOPED_TRACE(QStringLiteral("parent %1, child %2")
                             .arg(parentFlipped ? "flipped" : "y up", childFlipped ? "flipped" : "y up")
                             .toStdString());
            auto parent = viewWithFrame({ 0, 0, 200, 100 }, parentFlipped);
            View *child = parent->addSubview(viewWithFrame({ 10, 20, 60, 40 }, childFlipped));
            View *grandchild = child->addSubview(viewWithFrame({ 5, 5, 10, 10 }));
            grandchild->layer()->setBackgroundColor(Qt::red);
            EXPECT_EQ(child->layer()->frame(), QRectF(10, 20, 60, 40));
            EXPECT_EQ(child->bounds(), QRectF(0, 0, 60, 40));

            // Window space points up from the bottom of the 100-point-high image.
            const QRectF inWindow = grandchild->convertRectTo(grandchild->bounds(), nullptr);
            // In y-up space QRectF's bottom(), the larger y, is the upper edge on screen, so 100
            // minus it gives the image row. With both views flipped the rectangle spans y 65 to 75
            // and its image top is 25, the 20 + 5 of the two frames.
            const QRect onImage = QRectF(inWindow.left(), 100 - inWindow.bottom(), 10, 10).toRect();
            const QImage image = renderViewImage(*parent, 1, ProposedSize(QSizeF(200, 100)));
            EXPECT_EQ(image.pixelColor(onImage.center()), QColor(Qt::red));
            EXPECT_EQ(image.pixelColor(onImage.topLeft() - QPoint(1, 1)).alpha(), 0);
            // QRect's bottomRight() is the last pixel inside, so one step further is the first
            // pixel that must be clear.
            EXPECT_EQ(image.pixelColor(onImage.bottomRight() + QPoint(1, 1)).alpha(), 0);
            // The child's top edge is 20 points from the top in a flipped parent, 40 in a y-up one.
            EXPECT_EQ(inWindow.top(), (parentFlipped ? 80 - 40 : 20) + (childFlipped ? 40 - 15 : 5));
        }
    }
}

TEST(ViewGeometryTest, RectanglesConvertToTheWindowContentSpaceYDown)
{
    // Window content space runs down from the top-left corner of the root, as the image does.
    for (bool rootFlipped : { false, true }) {
        for (bool childFlipped : { false, true }) {
            SCOPED_TRACE(QStringLiteral("root %1, child %2")
                             .arg(rootFlipped ? "flipped" : "y up", childFlipped ? "flipped" : "y up")
                             .toStdString());
            auto root = viewWithFrame({ 0, 0, 200, 100 }, rootFlipped);
            View *child = root->addSubview(viewWithFrame({ 10, 20, 60, 40 }, childFlipped));
            View *grandchild = child->addSubview(viewWithFrame({ 5, 5, 10, 10 }));
            grandchild->layer()->setBackgroundColor(Qt::red);

            // This space already runs y down, so the result indexes image pixels directly, without
            // the 100 - y step that window space needs.
            const QRectF inContent = grandchild->convertRectToWindowContent(grandchild->bounds());
            EXPECT_EQ(inContent.size(), QSizeF(10, 10));
            const QImage image = renderViewImage(*root, 1, ProposedSize(QSizeF(200, 100)));
            EXPECT_EQ(image.pixelColor(inContent.toRect().center()), QColor(Qt::red));
            EXPECT_EQ(image.pixelColor(inContent.toRect().topLeft() - QPoint(1, 1)).alpha(), 0);
            EXPECT_EQ(image.pixelColor(inContent.toRect().bottomRight() + QPoint(1, 1)).alpha(), 0);
            // The root's whole bounds must cover the whole content area whichever way its own y
            // axis points.
            EXPECT_EQ(root->convertRectToWindowContent(root->bounds()), QRectF(0, 0, 200, 100));
        }
    }
}

// One mix of orientations with a pair of points that must map onto each other in both directions.
struct ConversionCase
{
    const char *name;
    bool parentFlipped;
    bool childFlipped;
    QPointF inChild;
    QPointF inWindow;
};

TEST(ViewGeometryTest, PointsConvertThroughEveryOrientation)
{
    // Window space points up. The parent fills a 200 x 100 window; the child sits at (10, 20, 30, 40)
    // in the parent's coordinates.
    const ConversionCase cases[] = {
        { "all y up", false, false, { 5, 5 }, { 15, 25 } },
        { "flipped parent", true, false, { 5, 5 }, { 15, 100 - 60 + 5 } },
        { "flipped child", false, true, { 5, 5 }, { 15, 20 + 40 - 5 } },
        { "both flipped", true, true, { 5, 5 }, { 15, 100 - 25 } },
    };
    for (const ConversionCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto parent = viewWithFrame({ 0, 0, 200, 100 }, c.parentFlipped);
        View *child = parent->addSubview(viewWithFrame({ 10, 20, 30, 40 }, c.childFlipped));
        View *sibling = parent->addSubview(viewWithFrame({ 100, 0, 50, 50 }));
        // A null view stands for window space. With only the parent flipped, the child spans y 20
        // to 60 from the top, so its lower edge is at window y 40 and a point 5 above that is at
        // 45.
        EXPECT_EQ(child->convertPointTo(c.inChild, nullptr), c.inWindow);
        EXPECT_EQ(child->convertPoint(c.inWindow, nullptr), c.inChild);
        // Goes from the window into the sibling and from there into the child, so the two views
        // must meet through their common parent and not only through window space.
        EXPECT_EQ(child->convertPoint(sibling->convertPoint(c.inWindow, nullptr), sibling), c.inChild);
        // The child's bounds in its parent's coordinates are its frame, whatever the two
        // orientations are.
        EXPECT_EQ(child->convertRectTo(child->bounds(), parent.get()), QRectF(10, 20, 30, 40));
    }
}

TEST(ViewGeometryTest, AutoresizingSubviewsFollowTheSuperviewsSize)
{
    for (bool flipped : { false, true }) {
        SCOPED_TRACE(flipped ? "flipped" : "y up");
        auto parent = viewWithFrame({ 0, 0, 100, 100 }, flipped);
        View *filling = parent->addSubview(viewWithFrame({ 0, 0, 100, 100 }));
        filling->setAutoresizingMask(Qt::Horizontal | Qt::Vertical);
        View *widening = parent->addSubview(viewWithFrame({ 10, 10, 20, 20 }));
        widening->setAutoresizingMask(Qt::Horizontal);
        View *still = parent->addSubview(viewWithFrame({ 10, 10, 20, 20 }));
        // The parent grows by 50 x 20. Each masked direction takes the full growth as size, with
        // the origin kept: the widening view goes from 20 to 70 wide, and its height stays 20
        // because only the horizontal direction is set.
        parent->setFrame({ 0, 0, 150, 120 });
        EXPECT_EQ(filling->frame(), QRectF(0, 0, 150, 120));
        EXPECT_EQ(widening->frame(), QRectF(10, 10, 70, 20));
        EXPECT_EQ(still->frame(), QRectF(10, 10, 20, 20));
    }
}

TEST(ViewGeometryTest, BadFramesAndAlphaAreRefused)
{
    View view;
    view.setFrame({ 1, 2, 3, 4 });
    const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
    // Each of these is rejected as a whole: the last valid frame stays, with no part of the bad
    // rectangle taken over.
    for (const QRectF &bad : { QRectF(nan, 0, 1, 1), QRectF(0, 0, -1, 5), QRectF(0, 0, unlimited, 5) })
        view.setFrame(bad);
    EXPECT_EQ(view.frame(), QRectF(1, 2, 3, 4));
    view.setAlphaValue(nan);
    EXPECT_EQ(view.alphaValue(), 1);
    // Finite values outside 0 to 1 are clamped, not ignored: 3 becomes 1, and -1 below becomes 0
    // on the layer.
    view.setAlphaValue(3);
    EXPECT_EQ(view.alphaValue(), 1);
    view.setAlphaValue(-1);
    EXPECT_EQ(view.layer()->opacity(), 0);
}

struct HitCase
{
    const char *name;
    QPointF point;
    // A key into the test's `names` map; "none" stands for a null result.
    const char *hit;
};

TEST(ViewHitTestTest, FindsTheDeepestVisibleViewOnTop)
{
    // root (0,0,200,100, flipped) holds `panel` (10,10,100,80) with `button` (10,10,30,20) inside it,
    // `cover` over the right half of the panel, `hidden` over the root's bottom-left corner, and
    // `overflow`, a child of the panel reaching outside it.
    auto root = viewWithFrame({ 0, 0, 200, 100 }, true);
    View *panel = root->addSubview(viewWithFrame({ 10, 10, 100, 80 }, true));
    View *button = panel->addSubview(viewWithFrame({ 10, 10, 30, 20 }, true));
    // In root coordinates this is x 100 to 150, y 10 to 20, while the panel ends at x 110. Only
    // the first 10 points of its width lie inside the panel.
    View *overflow = panel->addSubview(viewWithFrame({ 90, 0, 50, 10 }, true));
    // Added after the panel, so it is above the panel and everything in it. At (105, 15) it wins
    // over `overflow`, although that view is deeper in the tree.
    View *cover = root->addSubview(viewWithFrame({ 60, 10, 50, 80 }, true));
    View *hidden = root->addSubview(viewWithFrame({ 0, 80, 20, 20 }, true));
    hidden->setHidden(true);
    const std::map<std::string, const View *> names { { "root", root.get() }, { "panel", panel },
        { "button", button }, { "cover", cover }, { "overflow", overflow }, { "none", nullptr } };

    // Points in window space (y up: window y = 100 - root y).
    const HitCase cases[] = {
        { "inside the button", { 25, 100 - 25 }, "button" },
        { "in the panel beside the button", { 15, 100 - 60 }, "panel" },
        { "the cover is above the panel", { 70, 100 - 30 }, "cover" },
        { "a hidden view is not hit", { 5, 100 - 90 }, "root" },
        { "outside the root", { 250, 50 }, "none" },
        { "overflow inside the panel", { 105, 100 - 15 }, "cover" },
        { "overflow outside the panel is not hit", { 130, 100 - 15 }, "root" },
    };
    for (const HitCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A subview is searched only where its superview is hit: at x 130 the panel is missed, so
        // `overflow` is never considered and the root answers. A name missing from the map would
        // throw here.
        EXPECT_EQ(root->hitTest(c.point), names.at(c.hit));
    }
}

// Counts requests and notes leaving views without laying anything out, so tests decide when a pass
// runs. The scale of 2 differs from the 1 that a view without a host reports, which shows where a
// value came from.
class RecordingHost : public ViewHost
{
public:
    qreal backingScaleFactor() const override { return scale; }
    void viewTreeNeedsLayout() override { ++layoutRequests; }
    void viewWillLeaveTree(View &view) override { leaving.push_back(&view); }

    qreal scale = 2;
    int layoutRequests = 0;
    std::vector<View *> leaving;
};

class CountingView : public View
{
public:
    // Replaces the layout without placing subviews, so a child's frame changes only when the test
    // sets it.
    void layout() override { ++layouts; }
    int layouts = 0;
    int moves = 0;
    int rescales = 0;

protected:
    void viewDidMoveToHost() override { ++moves; }
    void viewDidChangeBackingProperties() override { ++rescales; }
};

TEST(ViewLayoutTest, LaysOutAfterResizeOrRequestOnlyOnce)
{
    // Declared before the root so that it is destroyed after it; the root refers to the host
    // without owning it.
    RecordingHost host;
    CountingView root;
    root.setHost(&host);
    root.setFrame({ 0, 0, 100, 100 });
    CountingView *child = root.addSubview(std::make_unique<CountingView>());
    EXPECT_GT(host.layoutRequests, 0);
    root.layoutSubtreeIfNeeded();
    // Setting the host, resizing and adding a subview all come before the pass, yet they add up to
    // a single layout.
    EXPECT_EQ(root.layouts, 1);

    const int requests = host.layoutRequests;
    child->setFrame({ 0, 0, 10, 10 });
    child->setFrame({ 5, 0, 10, 10 }); // moved, not resized
    root.layoutSubtreeIfNeeded();
    // The second pass finds nothing marked and must do nothing. The child's count of 1 therefore
    // covers all the passes so far, including its later move.
    root.layoutSubtreeIfNeeded();
    EXPECT_EQ(child->layouts, 1);
    EXPECT_EQ(root.layouts, 1) << "a subview's resize does not lay the superview out";
    EXPECT_GT(host.layoutRequests, requests);

    // A request marks the view even when its size is unchanged. The pass that serves it clears the
    // mark, or the view would be laid out again every time.
    child->setNeedsLayout();
    EXPECT_TRUE(child->needsLayout());
    root.layoutSubtreeIfNeeded();
    EXPECT_EQ(child->layouts, 2);
    EXPECT_FALSE(child->needsLayout());
}

// A view that notes where it sits in the window each time it hears it moved there.
class MoveListeningView : public View
{
public:
    // Notices are opt-in: a view that has not asked, or has withdrawn, is not told.
    void listen(bool wants) { setWantsMovedInWindowNotices(wants); }
    QList<QRectF> heard;

protected:
    // Converts at the moment of the notice, so the recorded rectangle is right only if the frames
    // of all its ancestors are already up to date by then.
    void viewDidMoveInWindow() override { heard.append(convertRectToWindowContent(bounds())); }
};

// Lays its only subview out at a fixed inset that it changes on request.
class InsetLayoutView : public View
{
public:
    qreal inset = 10;
    // front() needs a subview to exist, so no layout pass may run while this view is empty. The
    // test below runs none between taking the middle view out and putting it back.
    void layout() override { subviews().front()->setFrame(bounds().adjusted(inset, inset, -inset, -inset)); }
};

TEST(ViewGeometryTest, MovesInTheWindowAreHeardByListenersInTheSamePass)
{
    auto root = viewWithFrame(QRectF(0, 0, 400, 300), true);
    auto *container = root->addSubview(std::make_unique<InsetLayoutView>());
    container->setFlipped(true);
    container->addSubview(viewWithFrame(QRectF(), true));
    auto *listener = container->subviews().front()->addSubview(std::make_unique<MoveListeningView>());
    listener->setFrame(QRectF(5, 5, 20, 10));
    listener->listen(true);
    container->setFrame(QRectF(0, 0, 200, 100));
    root->layoutSubtreeIfNeeded();
    ASSERT_FALSE(listener->heard.isEmpty());
    // Container 0, inset 10 and the listener's own offset 5 add up to 15 on both axes. Only the
    // last notice is compared, as setting up may cause earlier ones.
    EXPECT_EQ(listener->heard.last(), QRectF(15, 15, 20, 10));

    // The container's layout moves the middle view: the listener hears its new place within that pass.
    listener->heard.clear();
    container->inset = 30;
    container->setNeedsLayout();
    root->layoutSubtreeIfNeeded();
    ASSERT_EQ(listener->heard.size(), 1);
    EXPECT_EQ(listener->heard.first(), QRectF(35, 35, 20, 10));

    // An ancestor's move alone, a flip above it, and an unchanged frame.
    listener->heard.clear();
    container->setFrame(QRectF(50, 0, 200, 100));
    container->setFrame(QRectF(50, 0, 200, 100));
    // The first call moves the container by 50, to 50 + 30 + 5 = 85, and tells the listener
    // without a layout pass. The repeated frame changes nothing and must add no notice.
    ASSERT_EQ(listener->heard.size(), 1);
    EXPECT_EQ(listener->heard.first(), QRectF(85, 35, 20, 10));
    listener->heard.clear();
    container->setFlipped(false);
    // Only the count is checked, as the place stays the same: the middle view spans y 30 to 70 of
    // the container's 100, which is symmetric, so the flip leaves it where it was. The notice
    // comes from the flip itself.
    EXPECT_EQ(listener->heard.size(), 1);

    // Taken out of the tree or no longer listening, it hears nothing.
    listener->heard.clear();
    // `middle` owns the removed branch, which keeps `listener` valid while it is outside the tree.
    std::unique_ptr<View> middle = container->subviews().front()->removeFromSuperview();
    container->setFrame(QRectF(60, 0, 200, 100));
    EXPECT_TRUE(listener->heard.isEmpty());
    container->addSubview(std::move(middle));
    container->setFrame(QRectF(70, 0, 200, 100));
    // The one notice is for the move to 70; being put back adds none. The list is not cleared
    // afterwards, so the same count after listen(false) means silence.
    EXPECT_EQ(listener->heard.size(), 1);
    listener->listen(false);
    container->setFrame(QRectF(80, 0, 200, 100));
    EXPECT_EQ(listener->heard.size(), 1);
}

TEST(ViewLayoutTest, ViewsLearnOfTheirHostAndItsScale)
{
    RecordingHost host;
    CountingView root;
    CountingView *child = root.addSubview(std::make_unique<CountingView>());
    EXPECT_EQ(child->backingScaleFactor(), 1);

    root.setHost(&host);
    EXPECT_EQ(child->host(), &host);
    EXPECT_EQ(child->backingScaleFactor(), 2);
    // Setting the host on the root reaches the whole subtree: the child hears of the host and, as
    // its scale goes from 1 to 2, of the new scale.
    EXPECT_EQ(child->moves, 1);
    EXPECT_EQ(child->rescales, 1);

    host.scale = 3;
    // Changing the host's number tells nobody by itself; this call passes the news down the tree.
    root.backingPropertiesDidChange();
    EXPECT_EQ(child->rescales, 2);

    std::unique_ptr<View> removed = child->removeFromSuperview();
    // Only the top of the removed branch is expected here, and losing the host counts as a second
    // move for the child.
    EXPECT_EQ(host.leaving, std::vector<View *> { child });
    EXPECT_EQ(child->host(), nullptr);
    EXPECT_EQ(child->moves, 2);

    root.setHost(nullptr);
    EXPECT_EQ(host.leaving.back(), &root);
}

TEST(ViewAppearanceTest, ShadowsStackOutsideTheViewsLayer)
{
    auto root = viewWithFrame({ 0, 0, 100, 100 }, true);
    View *card = root->addSubview(viewWithFrame({ 30, 30, 20, 20 }, true));
    card->layer()->setBackgroundColor(Qt::white);
    card->setAlphaValue(0.5);
    const View::Shadow below { QColor(0, 0, 0), 0, { 0, 10 } };
    const View::Shadow right { QColor(255, 0, 0), 0, { 10, 0 } };
    // Shadows go from the inside out: the first is on the layer directly around the card's own,
    // the last on the outermost one.
    card->setShadows({ below, right });

    // The outer shadow layer is in the tree, at the card's frame, with the card's opacity.
    const auto &outer = card->outerLayer();
    ASSERT_NE(outer, card->layer());
    EXPECT_EQ(outer->superlayer(), root->layer().get());
    EXPECT_EQ(outer->frame(), QRectF(30, 30, 20, 20));
    // Opacity sits on the outermost layer so that the card and its shadows fade as one; the card's
    // own layer stays at 1, or it would be faded twice.
    EXPECT_EQ(outer->opacity(), 0.5);
    EXPECT_EQ(card->layer()->opacity(), 1);
    EXPECT_EQ(outer->shadowOffset(), QSizeF(10, 0));
    EXPECT_EQ(card->layer()->superlayer()->shadowOffset(), QSizeF(0, 10)) << "y down, as the root";

    // The second shadow is cast by the card together with the first: below and to the right of the
    // card, where only the first shadow's shadow falls, it is red. The same under a y-up superview.
    card->setAlphaValue(1);
    for (bool flipped : { true, false }) {
        SCOPED_TRACE(flipped ? "flipped root" : "y-up root");
        root->setFlipped(flipped);
        const QImage image = renderViewImage(*root, 1, ProposedSize(QSizeF(100, 100)));
        const QRectF inWindow = card->convertRectTo(card->bounds(), nullptr);
        // The flip moves the card in the window, so the corner is worked out anew: image row 30
        // under the flipped root, 50 under the y-up one.
        const QPoint topLeft = QPointF(inWindow.left(), 100 - inWindow.bottom()).toPoint();
        const auto at = [&](int x, int y) { return image.pixelColor(topLeft + QPoint(x, y)); };
        EXPECT_EQ(at(10, 10), QColor(Qt::white));
        // From the card's corner, black covers x 0 to 20, y 10 to 30. Red is card plus black
        // shifted right by 10: x 10 to 30, y 0 to 30. Here both overlap and black, the inner one,
        // is on top; at (25, 25) and (25, 5) only red is left.
        EXPECT_EQ(at(10, 25), QColor(Qt::black));
        EXPECT_EQ(at(25, 25), QColor(Qt::red));
        EXPECT_EQ(at(25, 5), QColor(Qt::red));
        EXPECT_EQ(at(5, -5).alpha(), 0);
    }

    // Fewer shadows: one shadow layer, still in the same place among the root's sublayers.
    card->setShadows({ below });
    // The outermost layer is asked for again after each change because the number of shadows
    // decides which layer it is; with none it is the card's own.
    EXPECT_EQ(card->outerLayer()->superlayer(), root->layer().get());
    EXPECT_EQ(card->layer()->superlayer(), card->outerLayer().get());
    card->setShadows({});
    EXPECT_EQ(card->outerLayer(), card->layer());
    EXPECT_EQ(card->layer()->superlayer(), root->layer().get());
}

TEST(ViewAppearanceTest, ViewChangesTakeEffectAtOnceUnlessAnimated)
{
    TestClock clock;
    auto root = viewWithFrame({ 0, 0, 100, 100 });
    View *child = root->addSubview(viewWithFrame({ 0, 0, 10, 10 }));
    LayerRenderer renderer(root->layer(), { 100, 100 });
    renderer.dirtyRegion(); // on screen: layer changes would animate implicitly
    clock.drain();

    child->setFrame({ 50, 50, 20, 20 });
    child->setAlphaValue(0.5);
    EXPECT_TRUE(child->layer()->animationKeys().isEmpty());

    View::withAnimation(0.3, TimingFunction(), [&] {
        child->setAlphaValue(1);
        // The size stays 20 x 20 and only the origin changes, so the move shows up as a "position"
        // animation.
        child->setFrame({ 0, 0, 20, 20 });
    });
    const QStringList keys = child->layer()->animationKeys();
    EXPECT_TRUE(keys.contains(QStringLiteral("opacity")));
    EXPECT_TRUE(keys.contains(QStringLiteral("position")));
    EXPECT_EQ(child->layer()->animation(QStringLiteral("opacity"))->duration(), 0.3);

    // Layout that animated changes call for runs inside the animation: the moves animate too.
    auto stack = StackView::horizontal(VerticalAlignment::top, 0);
    stack->addSubview(viewWithFrame({}))->addLayoutModifier(FrameModifier { 10, 10 });
    View *second = stack->addSubview(viewWithFrame({}));
    second->addLayoutModifier(FrameModifier { 10, 10 });
    StackView *row = root->addSubview(std::move(stack));
    row->setFrame({ 0, 0, 100, 10 });
    root->layoutSubtreeIfNeeded();
    // Puts the row's layers on screen too, as was done for the first child, before their changes
    // are expected to animate.
    renderer.dirtyRegion();
    const qreal before = second->frame().left();
    // No layout pass is requested after the block, yet the new frame is read straight away:
    // withAnimation must have laid the tree out before returning.
    View::withAnimation(0.3, TimingFunction(), [&] { row->setSpacing(20); });
    EXPECT_GT(second->frame().left(), before);
    EXPECT_TRUE(second->layer()->animationKeys().contains(QStringLiteral("position")));
    clock.drain();
}

} // namespace
} // namespace kit
