// Text in layouts: ideal size, wrapping, shrinking to fit one line, and what is drawn at the size given.
#include "kit/graphics/layer.h"
#include "kit/text/text_line.h"
#include "kit/views/scale_to_fit_view.h"
#include "kit/views/stack_view.h"
#include "kit/views/text_view.h"
#include "kit/views/view_image.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

const QString timeText = QStringLiteral("Wednesday 10:42");

AttributedString text(const QString &string, qreal size = 30)
{
    return AttributedString(string, { Font::systemFont(size) });
}

// Lays `view` out at its size for `offer` (width; height unlimited).
QSizeF layOut(View &view, qreal offer)
{
    const QSizeF size = view.dimensions({ offer, unlimited }).size();
    view.setFrame(QRectF(QPointF(), size));
    view.layoutSubtreeIfNeeded();
    return size;
}

TEST(TextLayoutTest, IdealSizeIsTheTextOnOneLine)
{
    TextView view(text(timeText));
    const TextLine line(text(timeText));
    const QSizeF ideal = view.dimensions({}).size();
    EXPECT_NEAR(ideal.width(), line.advanceWidth(), 1e-9);
    EXPECT_NEAR(ideal.height(), line.ascent() + line.descent() + line.leading(), 1e-9);
    EXPECT_EQ(view.dimensions({ 10000, 10 }).size(), ideal) << "more room than needed changes nothing";
    EXPECT_NEAR(view.dimensions({})[VerticalAlignment::firstTextBaseline], line.ascent(), 1e-9);

    // Empty text takes no width but keeps its line, so that it sits on a row's baseline.
    TextView empty(text(QString()));
    EXPECT_EQ(empty.dimensions({ 100, 100 }).width(), 0);
    EXPECT_NEAR(empty.dimensions({ 100, 100 }).height(), ideal.height(), 1e-9);
    EXPECT_NEAR(empty.dimensions({})[VerticalAlignment::firstTextBaseline], line.ascent(), 1e-9);
}

struct FitCase
{
    const char *name;
    int lineLimit;
    qreal minimumScale;
    // Offered width as a fraction of the ideal width.
    qreal offer;
    int lines;
    qreal scaleFrom;
    qreal scaleTo;
    bool truncated;
};

TEST(TextLayoutTest, NarrowOffersWrapShrinkOrCut)
{
    const FitCase cases[] = {
        { "no limit: wraps", 0, 1, 0.7, 2, 1, 1, false },
        { "one line: cut", 1, 1, 0.7, 1, 1, 1, true },
        { "one line: shrinks to fit", 1, 0.5, 0.7, 1, 0.6, 0.7, false },
        { "one line: shrinks to the minimum, then cut", 1, 0.5, 0.3, 1, 0.5, 0.5, true },
        { "two lines: wrap before shrinking", 2, 0.5, 0.7, 2, 1, 1, false },
    };
    for (const FitCase &c : cases) {
        SCOPED_TRACE(c.name);
        TextView view(text(timeText));
        view.setLineLimit(c.lineLimit);
        view.setMinimumScaleFactor(c.minimumScale);
        const qreal ideal = view.dimensions({}).width();
        const QSizeF size = layOut(view, c.offer * ideal);

        // What is drawn is what was measured: laid out at its own size the text neither shrinks nor
        // cuts any further.
        const TextBlock block = view.textBlock();
        EXPECT_LE(size.width(), c.offer * ideal + 1e-9);
        EXPECT_EQ(block.lineCount(), c.lines);
        EXPECT_GE(block.scaleFactor(), c.scaleFrom);
        EXPECT_LE(block.scaleFactor(), c.scaleTo);
        EXPECT_EQ(block.isTruncated(), c.truncated);
        EXPECT_NEAR(size.height(), block.size().height(), 1e-9);
    }
}

TEST(TextLayoutTest, ShrinkingRowOfTextsFitsItsOffer)
{
    // Every text of a row may shrink: the row fits a narrow offer on one line.
    auto row = StackView::horizontal(VerticalAlignment::firstTextBaseline, 0);
    for (const char *part : { "10", ":", "42", " PM" }) {
        auto view = std::make_unique<TextView>(text(QString::fromLatin1(part)));
        view->setLineLimit(1);
        view->setMinimumScaleFactor(0.5);
        row->addSubview(std::move(view));
    }
    const qreal ideal = row->dimensions({}).width();
    const QSizeF size = layOut(*row, ideal * 0.8);
    EXPECT_LE(size.width(), ideal * 0.8 + 1e-6);
    for (const auto &subview : row->subviews()) {
        const TextBlock block = static_cast<const TextView &>(*subview).textBlock();
        EXPECT_EQ(block.lineCount(), 1);
        EXPECT_FALSE(block.isTruncated());
    }
}

// A whole line of any views shrinks as one: to the offer, but not below the minimum scale.
TEST(TextLayoutTest, AScaleToFitLineShrinksAsOneDownToItsMinimum)
{
    struct Case
    {
        const char *name;
        qreal offer; // of the ideal width
        qreal scale;
        qreal width; // of the ideal width
    };
    const Case cases[] = {
        { "room enough", 1.2, 1, 1 },
        { "shrinks to fit", 0.7, 0.7, 0.7 },
        { "at the minimum", 0.5, 0.5, 0.5 },
        { "below the minimum: overflows", 0.3, 0.5, 0.5 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto row = StackView::horizontal(VerticalAlignment::firstTextBaseline, 0);
        for (const char *part : { "Wednesday", " 10:42", " PM" })
            row->addSubview(std::make_unique<TextView>(text(QString::fromLatin1(part))));
        ScaleToFitView line(std::move(row), 0.5);
        const ViewDimensions ideal = line.content().dimensions({});
        const QSizeF size = layOut(line, c.offer * ideal.width());
        EXPECT_NEAR(line.scaleFactor(), c.scale, 1e-9);
        EXPECT_NEAR(size.width(), c.width * ideal.width(), 1e-6);
        EXPECT_NEAR(size.height(), c.scale * ideal.height(), 1e-6);
        EXPECT_NEAR(
            line.dimensions({ c.offer * ideal.width(), unlimited })[VerticalAlignment::firstTextBaseline],
            c.scale * *ideal.explicitValue(VerticalAlignment::firstTextBaseline), 1e-6);
        // The texts keep their own layout: one line each, unscaled, not cut.
        for (const auto &subview : line.content().subviews()) {
            const TextBlock block = static_cast<const TextView &>(*subview).textBlock();
            EXPECT_EQ(block.lineCount(), 1);
            EXPECT_EQ(block.scaleFactor(), 1);
            EXPECT_FALSE(block.isTruncated());
        }
    }
}

TEST(TextLayoutTest, AScaleToFitLineDrawsWithinItsSize)
{
    auto row = StackView::horizontal(VerticalAlignment::firstTextBaseline, 0);
    row->addSubview(std::make_unique<TextView>(text(timeText)));
    ScaleToFitView line(std::move(row), 0.5);
    const qreal ideal = line.content().dimensions({}).width();
    const QImage image = renderViewImage(line, 1, ProposedSize(ideal * 0.6, unlimited));
    ASSERT_FALSE(image.isNull());
    EXPECT_LE(image.width(), std::ceil(ideal * 0.6) + 1);
    // Ink reaches both halves of the shrunk line: the whole text is there, scaled, not cut.
    int left = 0;
    int right = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                (x < image.width() / 2 ? left : right)++;
        }
    }
    EXPECT_GT(left, 10);
    EXPECT_GT(right, 10);
}

TEST(TextLayoutTest, ChangingTheTextMeasuresAgain)
{
    TextView view(text(QStringLiteral("1")));
    const qreal one = view.dimensions({}).width();
    view.setText(QStringLiteral("111"));
    EXPECT_GT(view.dimensions({}).width(), 2 * one);
    EXPECT_EQ(view.string().attributesAt(0).font, Font::systemFont(30)) << "the attributes stay";
}

TEST(TextLayoutTest, OutOfRangeScaleFactorIsRefused)
{
    TextView view(text(timeText));
    view.setMinimumScaleFactor(0.5);
    for (qreal bad : { 0.0, -1.0, 1.5, std::numeric_limits<qreal>::quiet_NaN() }) {
        view.setMinimumScaleFactor(bad);
        EXPECT_EQ(view.minimumScaleFactor(), 0.5) << bad;
    }
}

} // namespace
} // namespace kit
