// The shared layout: stacks, overlays, frames, padding, offsets, spacers and baseline rows.
#include "kit/views/overlay_view.h"
#include "kit/views/spacer_view.h"
#include "kit/views/stack_view.h"
#include "kit/views/text_view.h"

#include <gtest/gtest.h>

#include <QDebug>

// Rectangles and sizes in failure messages.
template <class T> static void print(const T &value, std::ostream *os)
{
    // The temporary QDebug is destroyed at the end of its statement, so the string is complete
    // before it is read.
    QString text;
    QDebug(&text).nospace() << value;
    *os << text.toStdString();
}
// Has to be in the global namespace, where QRectF is declared, for GoogleTest to find it by
// argument-dependent lookup.
static void PrintTo(const QRectF &rect, std::ostream *os)
{
    print(rect, os);
}
static void PrintTo(const QSizeF &size, std::ostream *os)
{
    print(size, os);
}

namespace kit {
namespace {

// One size whatever it is offered, like an image.
class FixedView : public View
{
public:
    explicit FixedView(QSizeF size)
        : m_size(size)
    {
    }
    QSizeF sizeThatFits(const ProposedSize &) const override { return m_size; }

private:
    QSizeF m_size;
};

std::unique_ptr<View> fixed(qreal width, qreal height)
{
    return std::make_unique<FixedView>(QSizeF(width, height));
}

// Sizes `root` for `proposal` and lays it out; returns its size.
QSizeF layOut(View &root, const ProposedSize &proposal = ProposedSize::ideal())
{
    // The order matters: measure, give the root that size, then lay out its subviews inside it.
    // Subview frames mean nothing before the last step. The root starts at 0,0, so the frames
    // expected in the tables count from its corner.
    const QSizeF size = root.dimensions(proposal).size();
    root.setFrame(QRectF(QPointF(), size));
    root.layoutSubtreeIfNeeded();
    return size;
}

// Frames come in the order the subviews were added, each in the parent's coordinates.
std::vector<QRectF> framesOf(const View &view)
{
    std::vector<QRectF> frames;
    for (const auto &subview : view.subviews())
        frames.push_back(subview->frame());
    return frames;
}

TextAttributes font(qreal size)
{
    return { Font::systemFont(size) };
}

// One line of the stack table. Children are fixed sizes, and frames holds one expected rectangle
// per child in the same order.
struct StackCase
{
    const char *name;
    Axis axis;
    // A row is aligned vertically and a column horizontally, so a case holds one kind or the
    // other.
    std::variant<VerticalAlignment, HorizontalAlignment> alignment;
    qreal spacing;
    std::vector<QSizeF> children;
    // An empty proposal offers no length in either direction and so asks for the ideal size.
    ProposedSize proposal;
    QSizeF size;
    std::vector<QRectF> frames;
};

TEST(StackLayoutTest, LinesUpFixedViewsAlongAndAcross)
{
    using V = VerticalAlignment;
    using H = HorizontalAlignment;
    // In the centred row the width is 20 + 10 + 30 = 60 and the height that of the tallest child,
    // 30, so the 10-point child sits at (30 - 10) / 2 = 10. With a spacing of -5 the second child
    // starts at 15 and the width is 45. An empty stack has no size, whatever it is offered.
    const StackCase cases[] = {
        { "row centred", Axis::horizontal, V::center, 10, { { 20, 10 }, { 30, 30 } }, {}, { 60, 30 },
            { { 0, 10, 20, 10 }, { 30, 0, 30, 30 } } },
        { "row on top edges", Axis::horizontal, V::top, 10, { { 20, 10 }, { 30, 30 } }, {}, { 60, 30 },
            { { 0, 0, 20, 10 }, { 30, 0, 30, 30 } } },
        { "row on bottom edges", Axis::horizontal, V::bottom, 10, { { 20, 10 }, { 30, 30 } }, {}, { 60, 30 },
            { { 0, 20, 20, 10 }, { 30, 0, 30, 30 } } },
        { "column on leading edges", Axis::vertical, H::leading, 5, { { 20, 10 }, { 30, 30 } }, {},
            { 30, 45 }, { { 0, 0, 20, 10 }, { 0, 15, 30, 30 } } },
        { "column on trailing edges", Axis::vertical, H::trailing, 5, { { 20, 10 }, { 30, 30 } }, {},
            { 30, 45 }, { { 10, 0, 20, 10 }, { 0, 15, 30, 30 } } },
        { "an offer does not stretch fixed views", Axis::horizontal, V::center, 0, { { 20, 10 }, { 30, 30 } },
            { 200, 100 }, { 50, 30 }, { { 0, 10, 20, 10 }, { 20, 0, 30, 30 } } },
        { "negative spacing overlaps", Axis::horizontal, V::top, -5, { { 20, 10 }, { 30, 30 } }, {},
            { 45, 30 }, { { 0, 0, 20, 10 }, { 15, 0, 30, 30 } } },
        { "empty", Axis::vertical, H::center, 10, {}, { 100, 100 }, { 0, 0 }, {} },
    };
    for (const StackCase &c : cases) {
        SCOPED_TRACE(c.name);
        StackView stack(c.axis, c.spacing);
        // Picks the setAlignment overload for whichever alignment type the case holds.
        std::visit([&](auto alignment) { stack.setAlignment(alignment); }, c.alignment);
        for (QSizeF child : c.children)
            stack.addSubview(fixed(child.width(), child.height()));
        // Also performs the layout, so it must come before the frames are read.
        EXPECT_EQ(layOut(stack, c.proposal), c.size);
        EXPECT_EQ(framesOf(stack), c.frames);
    }
}

TEST(StackLayoutTest, GivesTheLeastFlexibleViewsTheirShareFirst)
{
    // A view that can grow to 40 points is served before one that can grow without limit, so the
    // unlimited one gets all that is left rather than half.
    auto row = StackView::horizontal(VerticalAlignment::center, 0);
    // Added first but served last: the order of serving follows flexibility, not position.
    row->addSubview(std::make_unique<View>());
    row->addSubview(std::make_unique<View>())->addLayoutModifier(FlexibleFrameModifier { .maxWidth = 40 });
    EXPECT_EQ(layOut(*row, { 200, 10 }), QSizeF(200, 10));
    // The capped view takes its 40 points and the plain one the remaining 200 - 40 = 160.
    EXPECT_EQ(framesOf(*row), (std::vector<QRectF> { { 0, 0, 160, 10 }, { 160, 0, 40, 10 } }));

    // Equally flexible views share what the spacing leaves.
    auto column = StackView::vertical(HorizontalAlignment::center, 6);
    for (int i = 0; i < 3; ++i)
        column->addSubview(std::make_unique<View>());
    // Two gaps of 6 leave 288 of the 300 points, 96 for each view, so the views start at 0, 102
    // and 204.
    layOut(*column, { 10, 300 });
    EXPECT_EQ(framesOf(*column),
        (std::vector<QRectF> { { 0, 0, 10, 96 }, { 0, 102, 10, 96 }, { 0, 204, 10, 96 } }));
}

TEST(StackLayoutTest, SpacerTakesWhatIsLeftButNotLessThanItsMinimum)
{
    struct Case
    {
        const char *name;
        // A negative offer stands for no offer at all, which asks for the ideal size.
        qreal offer;
        qreal minLength;
        QSizeF size;
        QRectF spacer;
        QRectF last;
    };
    // Of 200 points the fixed views use 50 and the spacer gets 150. Offered 40, the row still
    // needs 20 + 10 + 30 = 60 and overflows the offer. The spacer has no height of its own, so
    // bottom alignment puts it at y = 30, the row's lower edge.
    const Case cases[] = {
        { "room to spare", 200, 0, { 200, 30 }, { 20, 30, 150, 0 }, { 170, 0, 30, 30 } },
        { "no room: the minimum", 40, 10, { 60, 30 }, { 20, 30, 10, 0 }, { 30, 0, 30, 30 } },
        { "ideal: the minimum", -1, 4, { 54, 30 }, { 20, 30, 4, 0 }, { 24, 0, 30, 30 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto row = StackView::horizontal(VerticalAlignment::bottom, 0);
        row->addSubview(fixed(20, 10));
        row->addSubview(std::make_unique<SpacerView>(c.minLength));
        row->addSubview(fixed(30, 30));
        // The height of 100 is not taken up: the row stays as tall as its tallest child, 30.
        const ProposedSize offer = c.offer < 0 ? ProposedSize() : ProposedSize(c.offer, 100);
        EXPECT_EQ(layOut(*row, offer), c.size);
        EXPECT_EQ(row->subviews()[1]->frame(), c.spacer);
        EXPECT_EQ(row->subviews()[2]->frame(), c.last);
    }
}

TEST(StackLayoutTest, HiddenAndTransparentViewsKeepTheirPlace)
{
    auto row = StackView::horizontal(VerticalAlignment::center, 0);
    row->addSubview(fixed(20, 10))->setAlphaValue(0);
    row->addSubview(fixed(20, 10))->setHidden(true);
    View *last = row->addSubview(fixed(20, 10));
    // All three views count, 3 × 20 = 60, and the last starts at 40 as if the others were showing.
    EXPECT_EQ(layOut(*row).width(), 60);
    EXPECT_EQ(last->frame().left(), 40);
}

TEST(StackLayoutTest, ContentChangesMoveTheNeighbours)
{
    auto row = StackView::horizontal(VerticalAlignment::center, 0);
    TextView *hours = row->addSubview(std::make_unique<TextView>(QStringLiteral("1"), font(20)));
    View *minutes = row->addSubview(std::make_unique<TextView>(QStringLiteral(":05"), font(20)));
    // Like a window's content: a fixed frame with room to spare, the row centred in it.
    row->setFrame({ 0, 0, 500, 100 });
    // The frame was set directly instead of through layOut, so the row keeps its 500 points when
    // its text grows and only the subviews move.
    row->layoutSubtreeIfNeeded();
    const qreal before = minutes->frame().left();

    hours->setText(QStringLiteral("11"));
    // Changing the text marks the parent row too, but frames stay as they were until the next
    // layout.
    EXPECT_TRUE(row->needsLayout());
    row->layoutSubtreeIfNeeded();
    // The row stays centred, so a digit 10 points wide would move its start 5 to the left and the
    // minutes 5 to the right.
    EXPECT_GT(minutes->frame().left(), before);
    // With a spacing of 0 the two texts touch, so there is neither a gap nor an overlap.
    EXPECT_EQ(minutes->frame().left(), hours->frame().right());
}

// The first text baselines of views lined up on them, in the stack's layout space.
qreal baselineIn(const View &view)
{
    // The guide is measured from the view's own top edge, hence the added frame position. The view
    // is measured at the size it was given, since another width could wrap the text differently.
    return view.frame().top()
        + view.dimensions(ProposedSize(view.frame().size()))[VerticalAlignment::firstTextBaseline];
}

TEST(StackLayoutTest, RowOnTheFirstTextBaselineSetsTextsOfAnySizeOnOneLine)
{
    auto row = StackView::horizontal(VerticalAlignment::firstTextBaseline, 0);
    View *digits = row->addSubview(std::make_unique<TextView>(QStringLiteral("12"), font(40)));
    View *colon = row->addSubview(std::make_unique<TextView>(QStringLiteral(":"), font(20)));
    // A column's baseline is its first text's: its second line hangs below the row's.
    auto column = StackView::vertical(HorizontalAlignment::leading, 0);
    View *period = column->addSubview(std::make_unique<TextView>(QStringLiteral("PM"), font(12)));
    column->addSubview(std::make_unique<TextView>(QStringLiteral("CET"), font(12)));
    // The row owns the column from here on; the pointer to the text inside it stays valid because
    // the column itself is not copied.
    View *stacked = row->addSubview(std::move(column));
    // An icon whose baseline guide is 3 points below its centre.
    View *icon = row->addSubview(fixed(10, 10));
    // For this 10-point icon the guide is 5 + 3 = 8 points below its top.
    icon->addLayoutModifier(AlignmentGuideModifier { VerticalAlignment::firstTextBaseline,
        [](const ViewDimensions &d) { return d[VerticalAlignment::center] + 3; } });
    const QSizeF size = layOut(*row);

    const qreal baseline = baselineIn(*digits);
    // Rules out baselines of zero, with which the comparisons below would prove nothing.
    EXPECT_GT(baseline, 20);
    EXPECT_NEAR(baselineIn(*colon), baseline, 1e-9);
    // This text's frame is in the column's coordinates, so the column's own top is added.
    EXPECT_NEAR(stacked->frame().top() + baselineIn(*period), baseline, 1e-9);
    EXPECT_NEAR(icon->frame().center().y(), baseline - 3, 1e-9);
    // The row passes its baseline on to whatever contains it. A missing value becomes -1 and fails
    // the check.
    EXPECT_NEAR(row->firstTextBaseline(size).value_or(-1), baseline, 1e-9);
    EXPECT_GT(stacked->frame().bottom(), digits->frame().bottom()) << "the column's second line hangs lower";

    // Centred instead, the small text no longer sits on the big one's baseline.
    row->setAlignment(VerticalAlignment::center);
    // The new alignment shows in the frames only after another layout.
    layOut(*row);
    EXPECT_GT(std::abs(baselineIn(*colon) - baselineIn(*digits)), 1);
}

struct FrameCase
{
    const char *name;
    // Applied from the inside out: the first modifier wraps the view and each later one wraps the
    // result.
    QList<LayoutModifier> modifiers;
    ProposedSize proposal;
    QSizeF size;
    // The rectangle of the bare 20 by 10 view inside its modifiers, in the root's coordinates.
    QRectF child;
};

TEST(FrameLayoutTest, ModifiersSizeAndPlaceTheView)
{
    // Centring in 100 by 50 gives x = (100 - 20) / 2 = 40 and y = (50 - 10) / 2 = 20. A flexible
    // frame with a maximum follows the offer within its limits: 1000 is cut to 760 and 100 raised
    // to 540. With only a minimum, the view's own 20 points are raised to 100 and the offer of 300
    // is not taken. Order counts: padding inside a frame keeps the total at 100, while padding
    // around it makes 120 and moves the view from 40 to 50.
    const FrameCase cases[] = {
        { "fixed, centred", { FrameModifier { 100, 50, Alignment::center() } }, {}, { 100, 50 },
            { 40, 20, 20, 10 } },
        { "fixed, top leading", { FrameModifier { 100, 50, Alignment::topLeading() } }, {}, { 100, 50 },
            { 0, 0, 20, 10 } },
        { "fixed, bottom trailing", { FrameModifier { 100, 50, Alignment::bottomTrailing() } }, {},
            { 100, 50 }, { 80, 40, 20, 10 } },
        { "fixed width only", { FrameModifier { 100, std::nullopt, Alignment::leading() } }, { 300, 300 },
            { 100, 10 }, { 0, 0, 20, 10 } },
        { "unlimited width takes the offer", { FlexibleFrameModifier { .maxWidth = unlimited } }, { 300, 80 },
            { 300, 10 }, { 140, 0, 20, 10 } },
        { "unlimited both ways, top leading",
            { FlexibleFrameModifier {
                .maxWidth = unlimited, .maxHeight = unlimited, .alignment = Alignment::topLeading() } },
            { 300, 80 }, { 300, 80 }, { 0, 0, 20, 10 } },
        { "unlimited width asked for its ideal", { FlexibleFrameModifier { .maxWidth = unlimited } }, {},
            { 20, 10 }, { 0, 0, 20, 10 } },
        { "a minimum widens", { FlexibleFrameModifier { .minWidth = 100 } }, { 300, 80 }, { 100, 10 },
            { 40, 0, 20, 10 } },
        { "a maximum caps the offer", { FlexibleFrameModifier { .maxWidth = 50 } }, { 300, 80 }, { 50, 10 },
            { 15, 0, 20, 10 } },
        { "min, ideal, max: ideal",
            { FlexibleFrameModifier { .minWidth = 540, .idealWidth = 620, .maxWidth = 760 } }, {},
            { 620, 10 }, { 300, 0, 20, 10 } },
        { "min, ideal, max: large offer",
            { FlexibleFrameModifier { .minWidth = 540, .idealWidth = 620, .maxWidth = 760 } }, { 1000, 10 },
            { 760, 10 }, { 370, 0, 20, 10 } },
        { "min, ideal, max: small offer",
            { FlexibleFrameModifier { .minWidth = 540, .idealWidth = 620, .maxWidth = 760 } }, { 100, 10 },
            { 540, 10 }, { 260, 0, 20, 10 } },
        { "padding", { PaddingModifier { { 10, 5, 10, 5 } } }, {}, { 40, 20 }, { 10, 5, 20, 10 } },
        { "negative padding", { PaddingModifier { { -3, -3, -3, -3 } } }, {}, { 14, 4 }, { -3, -3, 20, 10 } },
        { "offset", { OffsetModifier { { 5, 7 } } }, {}, { 20, 10 }, { 5, 7, 20, 10 } },
        { "padding, then a frame around it",
            { PaddingModifier { { 10, 10, 10, 10 } }, FrameModifier { 100, 100, Alignment::center() } }, {},
            { 100, 100 }, { 40, 45, 20, 10 } },
        { "a frame, then padding around it",
            { FrameModifier { 100, 100, Alignment::center() }, PaddingModifier { { 10, 10, 10, 10 } } }, {},
            { 120, 120 }, { 50, 55, 20, 10 } },
        { "offset inside a frame",
            { OffsetModifier { { 0, -5 } }, FrameModifier { 40, 40, Alignment::top() } }, {}, { 40, 40 },
            { 10, -5, 20, 10 } },
    };
    for (const FrameCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The overlay's only subview decides its size, so the root's size is that of the view with
        // its modifiers.
        OverlayView root;
        View *child = root.addSubview(fixed(20, 10));
        child->setLayoutModifiers(c.modifiers);
        EXPECT_EQ(layOut(root, c.proposal), c.size);
        EXPECT_EQ(child->frame(), c.child);
    }
}

TEST(FrameLayoutTest, OffsetMovesTheViewButNotItsNeighbours)
{
    auto row = StackView::horizontal(VerticalAlignment::top, 0);
    row->addSubview(fixed(20, 10))->addLayoutModifier(OffsetModifier { { 4, 6 } });
    View *next = row->addSubview(fixed(20, 10));
    // The offset view reaches to 24 by 16, yet the row measures 40 by 10 and the next view starts
    // at 20: an offset changes where a view is placed, not the room it takes.
    EXPECT_EQ(layOut(*row), QSizeF(40, 10));
    EXPECT_EQ(row->subviews()[0]->frame(), QRectF(4, 6, 20, 10));
    EXPECT_EQ(next->frame(), QRectF(20, 0, 20, 10));
}

TEST(FrameLayoutTest, FixedSizeKeepsTheIdealLengthWhateverIsOffered)
{
    const QString sentence = QStringLiteral("The quick brown fox jumps");
    TextView free(sentence, font(20));
    // With nothing offered, the sentence is measured without a width to wrap to.
    const QSizeF ideal = free.dimensions({}).size();
    // The contrast for the next check: without the modifier, the same text gives way to a narrow
    // offer.
    EXPECT_LE(free.dimensions({ 60, 500 }).width(), 60);

    TextView fixedText(sentence, font(20));
    fixedText.addLayoutModifier(FixedSizeModifier {});
    EXPECT_EQ(fixedText.dimensions({ 60, 500 }).size(), ideal);

    // Fixed across only: wraps to the offered width, as tall as it needs.
    TextView tall(sentence, font(20));
    tall.addLayoutModifier(FixedSizeModifier { .horizontal = false, .vertical = true });
    // The offered height of 1 is ignored because the vertical direction is fixed, while the width
    // of 120 still applies.
    const QSizeF wrapped = tall.dimensions({ 120, 1 }).size();
    EXPECT_LE(wrapped.width(), 120);
    // More than twice the unwrapped height, so the text did wrap and was not cut to the offer.
    EXPECT_GT(wrapped.height(), ideal.height() * 2);
}

struct OverlayCase
{
    const char *name;
    Alignment alignment;
    // When true, the first subview alone sets the overlay's size and the others may stick out;
    // otherwise the overlay covers the largest width and height.
    bool sizedByFirst;
    QSizeF size;
    std::vector<QRectF> frames;
};

TEST(OverlayLayoutTest, LinesUpSubviewsOverOneAnother)
{
    // Together the views need 50 by 40, the width of one and the height of the other. Sized by the
    // first, the overlay is only 20 high, so the 40-point view starts at (20 - 40) / 2 = -10 when
    // centred and at 20 - 40 = -20 on the bottom edge.
    const OverlayCase cases[] = {
        { "centred", Alignment::center(), false, { 50, 40 }, { { 0, 10, 50, 20 }, { 15, 0, 20, 40 } } },
        { "top leading", Alignment::topLeading(), false, { 50, 40 }, { { 0, 0, 50, 20 }, { 0, 0, 20, 40 } } },
        { "bottom trailing", Alignment::bottomTrailing(), false, { 50, 40 },
            { { 0, 20, 50, 20 }, { 30, 0, 20, 40 } } },
        { "sized by the first, centred", Alignment::center(), true, { 50, 20 },
            { { 0, 0, 50, 20 }, { 15, -10, 20, 40 } } },
        { "sized by the first, bottom", Alignment::bottom(), true, { 50, 20 },
            { { 0, 0, 50, 20 }, { 15, -20, 20, 40 } } },
    };
    for (const OverlayCase &c : cases) {
        SCOPED_TRACE(c.name);
        OverlayView overlay(c.alignment);
        overlay.setSizedByFirstSubview(c.sizedByFirst);
        overlay.addSubview(fixed(50, 20));
        overlay.addSubview(fixed(20, 40));
        EXPECT_EQ(layOut(overlay, { 300, 300 }), c.size);
        EXPECT_EQ(framesOf(overlay), c.frames);
    }
}

TEST(OverlayLayoutTest, ContentOverAViewIsOfferedThatViewsSize)
{
    OverlayView overlay(Alignment::topLeading());
    overlay.setSizedByFirstSubview(true);
    overlay.addSubview(fixed(50, 20));
    // A plain view fills what it is offered, so its frame shows the offer: the first view's 50 by
    // 20, not the 300 by 300 given to the overlay.
    View *cover = overlay.addSubview(std::make_unique<View>());
    EXPECT_EQ(layOut(overlay, { 300, 300 }), QSizeF(50, 20));
    EXPECT_EQ(cover->frame(), QRectF(0, 0, 50, 20));
}

TEST(StackLayoutTest, UnflippedContainersPlaceSubviewsFromTheBottom)
{
    // A custom y-up view laying out a stack: the stack's layout-space rectangle turns into a y-up frame.
    class Host : public View
    {
    public:
        // The rectangle is given from the top left corner. There must be a subview before layout
        // runs, since front() on an empty list is undefined.
        void layout() override { placeSubview(*subviews().front(), QRectF(10, 20, 30, 40)); }
    };
    Host host;
    // Turning the rectangle over needs the host's height, so the frame is set before the layout.
    host.setFrame({ 0, 0, 100, 100 });
    View *child = host.addSubview(std::make_unique<View>());
    host.layoutSubtreeIfNeeded();
    // The rectangle ends 20 + 40 = 60 points below the top of a 100-point host, so its lower edge
    // is at y = 40 counted from the bottom.
    EXPECT_EQ(child->frame(), QRectF(10, 40, 30, 40));
}

} // namespace
} // namespace kit
