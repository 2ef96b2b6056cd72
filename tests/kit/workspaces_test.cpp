// The current workspace and its change announced by the source.
#include "kit/workspaces.h"

#include <gtest/gtest.h>

namespace {

TEST(WorkspacesTest, FollowsTheSource)
{
    auto source = std::make_unique<kit::FakeWorkspaceSource>();
    // Kept because the source moves into `workspaces`, which owns it afterwards.
    kit::FakeWorkspaceSource *fake = source.get();
    kit::Workspaces workspaces(std::move(source));
    int changes = 0;
    QObject::connect(&workspaces, &kit::Workspaces::currentChanged, [&] { ++changes; });
    // No workspace is known until the source reports one.
    EXPECT_EQ(workspaces.current(), std::nullopt);
    fake->setCurrentWorkspace(2);
    fake->setCurrentWorkspace(2);
    // Set twice to 2, but only the step from none to 2 is a change.
    EXPECT_EQ(workspaces.current(), 2u);
    EXPECT_EQ(changes, 1) << "the same workspace again is no change";
}

} // namespace
