/*
 * Pins the face categories to a table: their order, their raw values in both directions, and their
 * title and subtitle in English. A new, renamed or moved category has to be changed in the table
 * as well.
 */
#include "faces/core/face_category.h"

#include <gtest/gtest.h>

namespace {

TEST(FaceCategoryTest, CategoriesInGalleryOrderWithTheirEnglishTexts)
{
    struct Row
    {
        FaceCategory category;
        const char *raw;
        const char *title;
        const char *subtitle;
    };
    const Row rows[] = {
        { FaceCategory::numeric, "numeric", "Numeric", "Digit-driven layouts" },
        { FaceCategory::analog, "analog", "Analog", "Classic hands" },
        { FaceCategory::data, "data", "Data", "Information-rich faces" },
        { FaceCategory::abstract, "abstract", "Abstract", "Shapes & motion" },
        { FaceCategory::matrix, "matrix", "Matrix", "Grid & pixel displays" },
        { FaceCategory::spectrum, "spectrum", "Spectrum", "Time-mapped color" },
    };
    const QList<FaceCategory> &cases = allCases<FaceCategory>();
    // Stops on a different count, because the loop uses the index of a case to read the table.
    ASSERT_EQ(cases.size(), std::size(rows));
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const Row &row = rows[i];
        SCOPED_TRACE(row.raw);
        EXPECT_EQ(cases[i], row.category);
        EXPECT_EQ(rawValue(row.category), row.raw);
        EXPECT_EQ(fromRawValue<FaceCategory>(QString::fromLatin1(row.raw)), row.category);
        // The tests run in English, the source language of the texts.
        EXPECT_EQ(displayName(row.category), row.title);
        EXPECT_EQ(detailText(row.category), row.subtitle);
    }
}

TEST(FaceCategoryTest, OnlyExactRawValuesMakeACategory)
{
    // The lookup neither ignores case nor trims: a capital letter, a trailing space, another
    // spelling and an empty text each give no category.
    for (const char *text : { "Numeric", "NUMERIC", "numeric ", "analogue", "" })
        EXPECT_FALSE(fromRawValue<FaceCategory>(QString::fromLatin1(text)).has_value()) << text;
}

} // namespace
