// The cursor stack: pushes undone by their holders' pops, in any order, and by a holder's destruction.
#include "kit/widgets/cursor_stack.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QObject>

#include <memory>

namespace {

Qt::CursorShape shownShape()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor == nullptr ? Qt::BlankCursor : cursor->shape(); // BlankCursor: no override shown
}

TEST(CursorStackTest, EachPopUndoesItsHoldersPushInAnyOrder)
{
    QObject first;
    QObject second;
    kit::CursorStack::push(&first, Qt::PointingHandCursor);
    kit::CursorStack::push(&second, Qt::IBeamCursor);
    EXPECT_EQ(shownShape(), Qt::IBeamCursor);

    kit::CursorStack::pop(&first); // not the top: the second holder's cursor stays
    EXPECT_EQ(shownShape(), Qt::IBeamCursor);
    EXPECT_EQ(kit::CursorStack::depth(), 1);

    kit::CursorStack::pop(&first); // holds nothing: changes nothing
    EXPECT_EQ(kit::CursorStack::depth(), 1);

    kit::CursorStack::pop(&second);
    EXPECT_EQ(kit::CursorStack::depth(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "back to what it was";
}

TEST(CursorStackTest, ADestroyedHolderLetsGo)
{
    QObject below;
    kit::CursorStack::push(&below, Qt::WaitCursor);
    {
        auto holder = std::make_unique<QObject>();
        kit::CursorStack::push(holder.get(), Qt::PointingHandCursor);
        kit::CursorStack::push(holder.get(), Qt::PointingHandCursor);
        EXPECT_EQ(kit::CursorStack::depth(holder.get()), 2);
    }
    EXPECT_EQ(kit::CursorStack::depth(), 1);
    EXPECT_EQ(shownShape(), Qt::WaitCursor);
    kit::CursorStack::pop(&below);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
