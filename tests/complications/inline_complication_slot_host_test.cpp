#include "complications/inline_complication_slot_host.h"

#include "complication_test_view_host.h"
#include "complications/complication_editing_state.h"
#include "complications/complication_slot_border.h"
#include "complications/face_environment_keys.h"
#include "kit/test_clock.h"
#include "kit/views/view_image.h"
#include "settings/user_settings.h"

#include <gtest/gtest.h>

#include <QImage>

#include <memory>

namespace {

const QString face = QStringLiteral("clima");
const QString slot = QStringLiteral("bottomDate");

std::unique_ptr<kit::View> contentOfSize(qreal width, qreal height)
{
    auto view = std::make_unique<kit::View>();
    view->addLayoutModifier(kit::FrameModifier { width, height });
    return view;
}

class HostScene
{
public:
    explicit HostScene(const InlineComplicationSlotHost::Layout &layout, QSizeF content = QSizeF(80, 10))
    {
        root->setFlipped(true);
        root->setFrame(QRectF(0, 0, 400, 300));
        auto made = std::make_unique<InlineComplicationSlotHost>(
            InlineComplicationSlotHost::Slot {
                slot, face, ComplicationType::dateCompact, QStringLiteral("Date") },
            layout, contentOfSize(content.width(), content.height()), state, UserSettings::shared());
        host = root->addSubview(std::move(made));
        root->setHost(&viewHost);
    }

    // The host's size when offered `width` (and any height), and the content's frame in the host once
    // laid out at that size.
    QSizeF sizeFor(std::optional<qreal> width = std::nullopt)
    {
        const QSizeF size = host->dimensions(kit::ProposedSize(width, std::nullopt)).size();
        host->setFrame(QRectF(QPointF(), size));
        root->layoutSubtreeIfNeeded();
        return size;
    }
    QRectF contentFrame() const { return host->content()->convertRectTo(host->content()->bounds(), nullptr); }

    kit::TestClock clock;
    ComplicationEditingState state;
    TestViewHost viewHost;
    std::unique_ptr<kit::View> root = std::make_unique<kit::View>();
    InlineComplicationSlotHost *host = nullptr;
};

TEST(InlineComplicationSlotHostTest, APlaceholderGivesTheExactSizeAndAlignsTheContent)
{
    struct Case
    {
        const char *name;
        kit::Alignment alignment;
        qreal contentX;
    };
    const Case cases[] = {
        { "leading", kit::Alignment::leading(), 0 },
        { "centred", kit::Alignment::center(), 20 },
        { "trailing", kit::Alignment::trailing(), 40 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HostScene scene({ std::nullopt, c.alignment, QSizeF(120, 18) });
        EXPECT_EQ(scene.sizeFor(), QSizeF(120, 18));
        // Window space is y up from the root's bottom: the content sits 4 points below the host's top.
        EXPECT_EQ(scene.contentFrame(), QRectF(c.contentX, 300 - 4 - 10, 80, 10));
    }
}

TEST(InlineComplicationSlotHostTest, SuppressionHidesTheContentAndKeepsItsSpace)
{
    auto &stack = UserSettings::shared().renderContextState().complicationSuppressionRenderingContextStack();
    HostScene shown({ std::nullopt, kit::Alignment::center(), std::nullopt });
    EXPECT_FALSE(shown.host->content()->isHidden());
    const QSizeF size = shown.sizeFor();

    stack.push(true);
    HostScene suppressed({ std::nullopt, kit::Alignment::center(), std::nullopt });
    stack.pop();
    EXPECT_TRUE(suppressed.host->content()->isHidden());
    EXPECT_EQ(suppressed.sizeFor(), size);

    // Read again when asked: an empty stack shows the content.
    suppressed.host->updateSuppression();
    EXPECT_FALSE(suppressed.host->content()->isHidden());
}

// The hosts push suppression around every call into a face, so that snapshots and measurements keep the
// slot's frame without its content; a live slot built or read inside the push shows once the push is over.
TEST(InlineComplicationSlotHostTest, ASlotBuiltInsideThePushShowsOnTheNextTurnItsSnapshotDoesNot)
{
    kit::TestClock clock;
    ComplicationEditingState state;
    auto &stack = UserSettings::shared().renderContextState().complicationSuppressionRenderingContextStack();
    const auto redContent = [] {
        std::unique_ptr<kit::View> content = contentOfSize(40, 12);
        content->layer()->setBackgroundColor(Qt::red);
        return content;
    };
    const auto makeHost = [&] {
        return std::make_unique<InlineComplicationSlotHost>(
            InlineComplicationSlotHost::Slot { slot, face, ComplicationType::dateCompact, QStringLiteral("Date") },
            InlineComplicationSlotHost::Layout { std::nullopt, kit::Alignment::center(), std::nullopt }, redContent(),
            state, UserSettings::shared());
    };
    const auto redPixels = [](const QImage &image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == QColor(Qt::red) ? 1 : 0;
        return count;
    };

    stack.push(true);
    const std::unique_ptr<InlineComplicationSlotHost> live = makeHost();
    {
        // A snapshot inside the push, as a contrast sample or a measurement takes it.
        const std::unique_ptr<InlineComplicationSlotHost> snapshotted = makeHost();
        const QImage snapshot = kit::renderViewImage(*snapshotted, 1);
        EXPECT_EQ(snapshot.size(), QSize(40, 12)) << "the frame stays";
        EXPECT_EQ(redPixels(snapshot), 0) << "the content does not show";
    }
    // The snapshot's host is gone before its read comes: the read touches nothing.
    live->updateSuppression();
    EXPECT_TRUE(live->content()->isHidden());
    stack.pop();
    EXPECT_TRUE(live->content()->isHidden()) << "read again only on the next turn";
    clock.drain();
    EXPECT_FALSE(live->content()->isHidden());
    EXPECT_EQ(redPixels(kit::renderViewImage(*live, 1)), 40 * 12);

    // A push that outlives the turn (a caller's fault) keeps it hidden, and the queue does not keep turning.
    stack.push(true);
    const std::unique_ptr<InlineComplicationSlotHost> stuck = makeHost();
    clock.drain();
    EXPECT_TRUE(stuck->content()->isHidden());
    EXPECT_EQ(clock.pendingCount(), 0);
    stack.pop();
}

TEST(InlineComplicationSlotHostTest, OutsideEditingTheSlotTakesExactlyItsContentsSpace)
{
    HostScene scene({ std::nullopt, kit::Alignment::center(), std::nullopt }, QSizeF(40, 12));
    EXPECT_EQ(scene.sizeFor(), QSizeF(40, 12));
    EXPECT_EQ(scene.contentFrame(), QRectF(0, 300 - 12, 40, 12));
    // The border itself reaches 6 points beyond.
    EXPECT_EQ(scene.host->border()->frame(), QRectF(-6, -6, 52, 24));

    // Editing this face: the slot is at least 32 points high, less the outset.
    scene.state.faceId().set(face);
    scene.state.isEditing().set(true);
    scene.clock.drain();
    EXPECT_EQ(scene.sizeFor(), QSizeF(40, 20));
}

TEST(InlineComplicationSlotHostTest, TheWidthLimitHoldsTheSlot)
{
    HostScene unlimited({ std::nullopt, kit::Alignment::leading(), std::nullopt }, QSizeF(150, 12));
    EXPECT_EQ(unlimited.sizeFor(300).width(), 150);

    HostScene limited({ 100.0, kit::Alignment::leading(), std::nullopt }, QSizeF(150, 12));
    EXPECT_EQ(limited.sizeFor(300).width(), 100);
    EXPECT_EQ(limited.sizeFor(60).width(), 100);
    // A narrower content keeps its width inside the limit's frame, placed by the alignment.
    HostScene narrow({ 100.0, kit::Alignment::leading(), std::nullopt }, QSizeF(50, 12));
    EXPECT_EQ(narrow.sizeFor(300).width(), 100);
    EXPECT_EQ(narrow.contentFrame().left(), 0);
}

} // namespace
