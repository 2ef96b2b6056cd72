/*
 * Checks that categories get a "tovira." prefix and that one name yields one object, compared by
 * address.
 */
#include "kit/log.h"

#include <gtest/gtest.h>

TEST(LogTest, CategoryIsNamedAfterTheSubsystemAndSharedByName)
{
    const QLoggingCategory &first = kit::Log::category("Background");
    EXPECT_STREQ(first.categoryName(), "tovira.Background");
    EXPECT_EQ(&first, &kit::Log::category("Background"));
    EXPECT_NE(&first, &kit::Log::category("WallpaperWindow"));
}
