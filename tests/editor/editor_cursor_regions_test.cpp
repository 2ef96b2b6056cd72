#include "editor/editor_cursor_regions.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

void hoverAt(QWidget &widget, QPointF at)
{
    QMouseEvent event(
        QEvent::MouseMove, at, at, widget.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

EditorCursorRegion region(const char *id, QRectF rect, Qt::CursorShape shape)
{
    return { QString::fromUtf8(id), rect, QCursor(shape) };
}

class EditorCursorRegionsTest : public ::testing::Test
{
protected:
    EditorCursorRegionsTest() { host.resize(200, 100); }

    QWidget host;
    EditorCursorRegions *cursors = new EditorCursorRegions(&host);
};

TEST_F(EditorCursorRegionsTest, AnUpdateBeforeTheHostShowsWaitsUntilItIsShown)
{
    cursors->update({ region("move", QRectF(0, 0, 50, 50), Qt::OpenHandCursor) }, std::nullopt);
    EXPECT_TRUE(cursors->isPending());
    EXPECT_TRUE(cursors->installedRegions().isEmpty());

    host.show();
    EXPECT_FALSE(cursors->isPending());
    ASSERT_EQ(cursors->installedRegions().size(), 1);
    hoverAt(host, QPointF(10, 10));
    EXPECT_EQ(host.cursor().shape(), Qt::OpenHandCursor);
}

TEST_F(EditorCursorRegionsTest, AnUpdateWithoutASizeWaitsForTheFirstResize)
{
    host.resize(0, 0);
    host.show();
    cursors->update({ region("move", QRectF(0, 0, 50, 50), Qt::OpenHandCursor) }, std::nullopt);
    EXPECT_TRUE(cursors->isPending());
    host.resize(200, 100);
    EXPECT_FALSE(cursors->isPending());
    EXPECT_EQ(cursors->installedRegions().size(), 1);
}

TEST_F(EditorCursorRegionsTest, RegionsAreClippedToTheBoundsAndEmptyOnesSkipped)
{
    host.show();
    cursors->update({ region("partly outside", QRectF(150, 50, 100, 100), Qt::SizeHorCursor),
                        region("wholly outside", QRectF(300, 0, 10, 10), Qt::SizeVerCursor),
                        region("empty", QRectF(10, 10, 0, 20), Qt::WaitCursor) },
        std::nullopt);
    const QList<EditorCursorRegion> installed = cursors->installedRegions();
    ASSERT_EQ(installed.size(), 1);
    EXPECT_EQ(installed[0].id, QStringLiteral("partly outside"));
    EXPECT_EQ(installed[0].rect, QRectF(150, 50, 50, 50));
}

TEST_F(EditorCursorRegionsTest, TheLaterOfOverlappingRegionsWinsAndOutsideUnsetsTheCursor)
{
    host.show();
    cursors->update({ region("move", QRectF(0, 0, 200, 100), Qt::OpenHandCursor),
                        region("resize-topLeft", QRectF(0, 0, 30, 30), Qt::SizeFDiagCursor) },
        std::nullopt);
    hoverAt(host, QPointF(10, 10));
    EXPECT_EQ(host.cursor().shape(), Qt::SizeFDiagCursor);
    hoverAt(host, QPointF(100, 50));
    EXPECT_EQ(host.cursor().shape(), Qt::OpenHandCursor);

    cursors->update({ region("resize-topLeft", QRectF(0, 0, 30, 30), Qt::SizeFDiagCursor) }, std::nullopt);
    // Applied at once at the last pointer location, without a move.
    EXPECT_EQ(host.cursor().shape(), Qt::ArrowCursor);
    // The maximum edges are outside.
    hoverAt(host, QPointF(30, 10));
    EXPECT_EQ(host.cursor().shape(), Qt::ArrowCursor);
    hoverAt(host, QPointF(29.5, 10));
    EXPECT_EQ(host.cursor().shape(), Qt::SizeFDiagCursor);
}

TEST_F(EditorCursorRegionsTest, AForcedCursorCoversEverythingAtOnceAndClearingItRestoresTheRegions)
{
    // Even before the host shows.
    cursors->update(
        { region("move", QRectF(0, 0, 50, 50), Qt::OpenHandCursor) }, QCursor(Qt::ClosedHandCursor));
    EXPECT_EQ(host.cursor().shape(), Qt::ClosedHandCursor);

    host.show();
    ASSERT_EQ(cursors->installedRegions().size(), 1);
    EXPECT_EQ(cursors->installedRegions()[0].rect, QRectF(0, 0, 200, 100));
    EXPECT_EQ(host.cursor().shape(), Qt::ClosedHandCursor);
    hoverAt(host, QPointF(150, 80));
    EXPECT_EQ(host.cursor().shape(), Qt::ClosedHandCursor);

    cursors->update({ region("move", QRectF(0, 0, 50, 50), Qt::OpenHandCursor) }, std::nullopt);
    EXPECT_EQ(host.cursor().shape(), Qt::ArrowCursor);
    hoverAt(host, QPointF(10, 10));
    EXPECT_EQ(host.cursor().shape(), Qt::OpenHandCursor);
}

} // namespace
