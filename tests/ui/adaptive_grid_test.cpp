#include "ui/adaptive_grid.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <cmath>
#include <limits>

namespace {

constexpr qreal inf = std::numeric_limits<qreal>::infinity();

TEST(AdaptiveGridTest, ColumnsAndCellWidthsAcrossWidths)
{
    struct Case {
        const char *name;
        qreal width;
        int columns;
        qreal cellWidth;
    };
    // The gallery's grid: minimum 280, spacing 20.
    const Case cases[] = {
        { "900 fits three", 900, 3, (900 - 40) / 3.0 },
        { "exactly two minimum columns", 580, 2, 280 },
        { "a point short of two", 579, 1, 579 },
        { "exactly three minimum columns", 880, 3, 280 },
        { "below the minimum: one column takes it all", 200, 1, 200 },
        { "zero", 0, 1, 0 },
        { "negative", -50, 1, -50 },
        { "infinite", inf, 1, inf },
        { "not a number", std::nan(""), 1, std::nan("") },
    };
    for (const Case &c : cases) {
        const int columns = AdaptiveGrid::columnCount(c.width, 280, 20);
        EXPECT_EQ(columns, c.columns) << c.name;
        const qreal cell = AdaptiveGrid::cellWidth(c.width, columns, 20);
        if (std::isnan(c.cellWidth)) {
            EXPECT_TRUE(std::isnan(cell)) << c.name;
        } else {
            EXPECT_DOUBLE_EQ(cell, c.cellWidth) << c.name;
        }
    }
    // Values the gallery never passes still give a column.
    EXPECT_EQ(AdaptiveGrid::columnCount(500, 0, 0), 1);
    EXPECT_EQ(AdaptiveGrid::columnCount(500, -30, 10), 1);
    EXPECT_EQ(AdaptiveGrid::columnCount(1e300, 1e-300, 0), INT_MAX);
}

// Children of the given heights, each as wide as its cell.
AdaptiveGrid::Arrangement arrangeHeights(qreal width, const QList<qreal> &heights, qreal minimum = 280)
{
    return AdaptiveGrid::arrange(width, minimum, 20, 28, int(heights.size()),
        [&](int i, qreal cell) { return QSizeF(cell, heights.at(i)); });
}

TEST(AdaptiveGridTest, RowsTakeTheirTallestChildAndAreSpacedApart)
{
    // Seven children in three columns: rows of 3, 3 and 1.
    const auto a = arrangeHeights(900, { 100, 140, 90, 50, 60, 70, 200 });
    EXPECT_EQ(a.columns, 3);
    EXPECT_EQ(a.rowHeights, (QList<qreal> { 140, 70, 200 }));
    EXPECT_DOUBLE_EQ(a.size.height(), 140 + 70 + 200 + 2 * 28);
    EXPECT_DOUBLE_EQ(a.size.width(), 900);
    const qreal cell = (900 - 40) / 3.0;
    // Top-leading in their cells: shorter children are not stretched.
    EXPECT_EQ(a.frames.at(0), QRectF(0, 0, cell, 100));
    EXPECT_EQ(a.frames.at(2), QRectF(2 * (cell + 20), 0, cell, 90));
    EXPECT_EQ(a.frames.at(4), QRectF(cell + 20, 168, cell, 60));
    // The last row's only child sits in the first column.
    EXPECT_EQ(a.frames.at(6), QRectF(0, 168 + 70 + 28, cell, 200));
}

TEST(AdaptiveGridTest, OpenWidthsAndEdgeProposals)
{
    struct Case {
        const char *name;
        qreal width;
        qreal expectedWidth;
        qreal offered;
    };
    const Case cases[] = {
        { "open width: one column of the minimum", AdaptiveGrid::openWidth, 280, 280 },
        { "infinite width: one infinite column", inf, inf, inf },
        { "zero width: offered zero", 0, 0, 0 },
        { "negative width: offered as it is", -10, -10, -10 },
    };
    for (const Case &c : cases) {
        QList<qreal> offers;
        const auto a = AdaptiveGrid::arrange(c.width, 280, 20, 28, 2, [&](int, qreal cell) {
            offers.append(cell);
            return QSizeF(std::max(cell, 0.0), 10);
        });
        EXPECT_EQ(a.columns, 1) << c.name;
        EXPECT_EQ(a.size.width(), c.expectedWidth) << c.name;
        EXPECT_DOUBLE_EQ(a.size.height(), 10 + 28 + 10) << c.name;
        EXPECT_EQ(offers, (QList<qreal> { c.offered, c.offered })) << c.name;
        EXPECT_EQ(a.frames.at(0).topLeft(), QPointF(0, 0)) << c.name;
    }
}

TEST(AdaptiveGridTest, NoChildrenIsEmpty)
{
    for (const qreal width : { AdaptiveGrid::openWidth, 0.0, 900.0, inf }) {
        const auto a = arrangeHeights(width, {});
        EXPECT_EQ(a.size, QSizeF(0, 0));
        EXPECT_TRUE(a.frames.isEmpty());
    }
}

TEST(AdaptiveGridTest, NarrowChildSitsAtTheLeadingEdgeOfItsCell)
{
    const auto a = AdaptiveGrid::arrange(600, 280, 20, 28, 2, [](int i, qreal cell) {
        return QSizeF(i == 1 ? 100 : cell, 40);
    });
    EXPECT_EQ(a.frames.at(1), QRectF(310, 0, 100, 40));
}

// A widget whose height follows its width: a card with a 4:3 picture. Its height policy is fixed, as the
// gallery's cards' is: the grid gives it the height it asks for at any width, not its size hint's.
class Card : public QWidget
{
public:
    Card()
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width * 3 / 4; }
    QSize sizeHint() const override { return { 280, 210 }; }
};

TEST(AdaptiveGridTest, LaysOutWidgetsWithHeightForWidth)
{
    QWidget gallery;
    auto *grid = new AdaptiveGrid(280, 20, 28, &gallery);
    QList<Card *> cards;
    for (int i = 0; i < 4; ++i) {
        cards.append(new Card);
        grid->addWidget(cards.last());
    }
    auto *fixed = new QWidget;
    fixed->setFixedSize(50, 30);
    grid->addWidget(fixed);
    auto *hidden = new QWidget;
    grid->addWidget(hidden);
    hidden->hide();

    EXPECT_TRUE(grid->hasHeightForWidth());
    // 900 wide: three columns of 286 ⅔, whose rounded edges give them 287, 286 and 287 pixels; each card is
    // measured at the width it gets (287: 215 tall); the fixed widget keeps its size in the second row; the
    // hidden one takes no cell.
    EXPECT_EQ(grid->heightForWidth(900), 215 + 28 + 215);
    // With an open width: one column of the minimum width.
    EXPECT_EQ(grid->sizeHint(), QSize(280, 4 * 210 + 30 + 4 * 28));
    gallery.resize(900, grid->heightForWidth(900));
    gallery.show();
    grid->activate();
    grid->setGeometry(gallery.rect());
    EXPECT_EQ(cards.at(0)->geometry(), QRect(0, 0, 287, 215));
    EXPECT_EQ(cards.at(1)->geometry(), QRect(307, 0, 286, 214));
    EXPECT_EQ(cards.at(2)->geometry().right(), 899);
    EXPECT_EQ(cards.at(3)->geometry(), QRect(0, 243, 287, 215));
    EXPECT_EQ(fixed->geometry(), QRect(307, 243, 50, 30));
    for (const Card *card : cards)
        EXPECT_EQ(card->height(), card->heightForWidth(card->width()));

    // Narrower than two columns: one column takes the whole width.
    EXPECT_EQ(grid->heightForWidth(400), 4 * 300 + 30 + 4 * 28);
}

} // namespace
