// View: layout passes, measuring through layout modifiers, and placing subviews.
#include "kit/views/view.h"

#include "kit/log.h"
#include "kit/views/layout_modifier_p.h"
#include "kit/views/view_host.h"
#include "kit/views/view_p.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

// Measurements kept per view; a stack asks each subview for a handful of proposals per layout.
constexpr size_t maximumMeasurements = 24;
// Layout passes over a tree before giving up on layouts that keep changing each other.
constexpr int maximumLayoutPasses = 8;

// Roots whose layout was requested during an animation, held as plain pointers until
// viewsLaidOutInAnimation() takes them or forgetViewInAnimation() drops them.
std::vector<View *> &rootsToLayOutInAnimation()
{
    static std::vector<View *> roots;
    return roots;
}

// NaN and negative lengths become 0, while infinity is kept: (-5, inf) gives (0, inf).
QSizeF sanitized(QSizeF size)
{
    const auto length = [](qreal value) { return std::isnan(value) || value < 0 ? 0.0 : value; };
    return { length(size.width()), length(size.height()) };
}

} // namespace

void noteTreeNeedsLayoutInAnimation(View &root)
{
    auto &roots = rootsToLayOutInAnimation();
    if (std::find(roots.begin(), roots.end(), &root) == roots.end())
        roots.push_back(&root);
}

void forgetViewInAnimation(const View &view)
{
    auto &roots = rootsToLayOutInAnimation();
    roots.erase(std::remove(roots.begin(), roots.end(), &view), roots.end());
}

void viewsLaidOutInAnimation()
{
    auto &roots = rootsToLayOutInAnimation();
    // Each root is taken off before its layout runs, and the list is read afresh each time, since
    // a layout may note further roots.
    while (!roots.empty()) {
        View *root = roots.back();
        roots.pop_back();
        root->layoutSubtreeIfNeeded();
    }
}

// Leaves the cached measurements alone; a change that can affect the view's size needs
// invalidateSize() instead.
void View::setNeedsLayout()
{
    m_needsLayout = true;
    markSubtreeNeedsLayout();
}

// Flags every ancestor, which is the trail layoutPass() follows down to this view. The walk goes
// on past ancestors already flagged, because it also has to find the root and any pass in
// progress.
void View::markSubtreeNeedsLayout()
{
    bool inPass = m_inLayoutPass;
    View *root = this;
    while (root->m_superview) {
        root = root->m_superview;
        root->m_subtreeNeedsLayout = true;
        inPass = inPass || root->m_inLayoutPass;
    }
    // A layout pass running over this view picks the change up itself.
    if (inPass)
        return;
    if (isAnimatingViewChanges())
        noteTreeNeedsLayoutInAnimation(*root);
    if (root->m_host)
        root->m_host->viewTreeNeedsLayout();
}

void View::layoutSubtreeIfNeeded()
{
    // A call from inside this view's own pass returns at once; the loop below picks up what is
    // still flagged.
    if (m_inLayoutPass)
        return;
    m_inLayoutPass = true;
    // Repeats because a layout() may flag views the pass has already gone by. After the last pass,
    // flags still set stay set and a warning is logged.
    for (int pass = 0; pass < maximumLayoutPasses && (m_needsLayout || m_subtreeNeedsLayout); ++pass)
        layoutPass();
    m_inLayoutPass = false;
    if (m_needsLayout || m_subtreeNeedsLayout)
        qCWarning(Log::category("Views"))
            << "view layout did not settle after" << maximumLayoutPasses << "passes";
}

void View::layoutPass()
{
    if (m_needsLayout) {
        // Cleared before layout(), so that a request made during it survives for the next pass.
        m_needsLayout = false;
        layout();
    }
    if (!m_subtreeNeedsLayout)
        return;
    m_subtreeNeedsLayout = false;
    // A copy, since layout() of a subview may change m_subviews during the walk.
    std::vector<View *> subviews;
    subviews.reserve(m_subviews.size());
    for (const auto &subview : m_subviews)
        subviews.push_back(subview.get());
    for (View *subview : subviews) {
        // layout() of a subview may remove others.
        const bool present = std::any_of(m_subviews.begin(), m_subviews.end(),
            [subview](const std::unique_ptr<View> &view) { return view.get() == subview; });
        // `present` comes first: a subview that was removed may be destroyed and must not be
        // dereferenced.
        if (present && (subview->m_needsLayout || subview->m_subtreeNeedsLayout))
            subview->layoutPass();
    }
}

void View::layout() { }

QSizeF View::sizeThatFits(const ProposedSize &proposal) const
{
    return proposal.replacingUnspecified(m_frame.size());
}

std::optional<qreal> View::firstTextBaseline(QSizeF) const
{
    return std::nullopt;
}

void View::setLayoutModifiers(const QList<LayoutModifier> &modifiers)
{
    m_modifiers = modifiers;
    invalidateSize();
}

View &View::addLayoutModifier(const LayoutModifier &modifier)
{
    m_modifiers.append(modifier);
    invalidateSize();
    return *this;
}

ViewDimensions View::dimensions(const ProposedSize &proposal) const
{
    return dimensionsAt(int(m_modifiers.size()), proposal);
}

// Level 0 is the view's own size and level n wraps level n-1 in m_modifiers[n-1]. With two
// modifiers, dimensions() asks for level 2, which proposes through m_modifiers[1], then
// m_modifiers[0], then sizeThatFits(); the last modifier added is the outermost.
ViewDimensions View::dimensionsAt(int level, const ProposedSize &proposal) const
{
    for (const Measurement &measurement : m_measurements)
        if (measurement.level == level && measurement.proposal == proposal)
            return measurement.dimensions;
    ViewDimensions result;
    if (level == 0) {
        const QSizeF size = sanitized(sizeThatFits(proposal));
        result = ViewDimensions(size);
        result.setExplicitValue(VerticalAlignment::firstTextBaseline, firstTextBaseline(size));
    } else {
        const LayoutModifier &modifier = m_modifiers[level - 1];
        const ViewDimensions content = dimensionsAt(level - 1, layout::contentProposal(modifier, proposal));
        result = layout::dimensions(modifier, proposal, content);
    }
    // Drops the oldest entry when full. All levels share the limit, so a view with modifiers fills
    // it with fewer proposals.
    if (m_measurements.size() >= maximumMeasurements)
        m_measurements.erase(m_measurements.begin());
    m_measurements.push_back({ level, proposal, result });
    return result;
}

// The ancestors lose their measurements too, as their sizes may have been worked out from this
// one. They are also flagged for their own layout(), not just for a walk through them.
void View::invalidateSize()
{
    for (View *view = this; view; view = view->m_superview) {
        view->m_measurements.clear();
        view->m_needsLayout = true;
    }
    markSubtreeNeedsLayout();
}

// Peels the modifiers from the outermost inward, each placing its content in the rectangle left by
// the one before. What remains is the frame of the view itself.
QRectF View::frameInModifiedRect(const QRectF &rect) const
{
    QRectF placed = rect;
    for (int level = int(m_modifiers.size()); level >= 1; --level) {
        const LayoutModifier &modifier = m_modifiers[level - 1];
        const ViewDimensions content
            = dimensionsAt(level - 1, layout::contentProposal(modifier, ProposedSize(placed.size())));
        placed = layout::contentRect(modifier, placed, content);
    }
    return placed;
}

void View::placeSubview(View &subview, const QRectF &rect)
{
    QRectF placed = subview.frameInModifiedRect(rect);
    // `rect` is measured from the top, so an unflipped view mirrors it: at height 100, a rectangle
    // from 10 to 30 gets its top moved to 70 and spans 70 to 90.
    if (!m_flipped)
        placed.moveTop(m_frame.height() - placed.bottom());
    subview.setFrame(placed);
}

} // namespace kit
