// Setting rows: layout of icon, title and control; a toggle row flips once wherever it is clicked; hover.
#include "ui/tovira_setting_row.h"
#include "ui/tovira_toggle.h"
#include "ui/tovira_toggle_setting_row.h"

#include "kit/test_clock.h"
#include "kit/widgets/cursor_stack.h"
#include "ui_snapshot.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEnterEvent>
#include <QImage>
#include <QPainter>

#include <memory>

namespace {

// Makes a control of a fixed 40 by 20, the size the long-title test expects back; it has no parent
// until a row takes it.
QWidget *fixedControl()
{
    auto *control = new QWidget;
    control->setFixedSize(40, 20);
    return control;
}

TEST(ToviraSettingRowTest, ARowWithoutAnIconStartsWithItsTitle)
{
    const struct
    {
        const char *name;
        ToviraSettingRowStyle style;
        int leading;
    } cases[] = {
        { "card", ToviraSettingRowStyle::card, 12 },
        { "plain", ToviraSettingRowStyle::plain, 0 },
    };
    for (const auto &c : cases) {
        ToviraSettingRow bare(std::nullopt, QStringLiteral("Seconds"), c.style, fixedControl());
        bare.resize(260, bare.sizeHint().height());
        bare.show();
        EXPECT_EQ(bare.iconWidget(), nullptr);
        EXPECT_EQ(bare.title()->x(), c.leading) << c.name;

        ToviraSettingRow withIcon(QStringLiteral("calendar"), QStringLiteral("Seconds"), c.style, fixedControl());
        withIcon.resize(260, withIcon.sizeHint().height());
        withIcon.show();
        EXPECT_EQ(withIcon.iconWidget()->x(), c.leading) << c.name;
        // The icon's 16 and a gap of 8 follow the leading inset: 12 + 16 + 8 = 36 in a card, 24 in
        // a plain row.
        EXPECT_EQ(withIcon.title()->x(), c.leading + 16 + 8) << c.name;
    }
}

// The row's own painting (its tile), none of its children, into a clear image; `opacity` below 1 keeps it off
// the shared picture.
QImage tileOf(ToviraSettingRow &row, qreal opacity = 1)
{
    QImage image(row.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setOpacity(opacity);
    // Empty flags leave out the window background too, so a pixel the tile does not cover stays
    // clear.
    row.render(&painter, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// The biggest gap in one channel of one pixel, 0 for equal pictures. Both images must have the
// same size, as b is read at a's coordinates.
int largestChannelDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (const int d :
                { qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q), qAlpha(p) - qAlpha(q) })
                largest = std::max(largest, std::abs(d));
        }
    }
    return largest;
}

TEST(ToviraSettingRowTest, CardsOfOneSizeShareOnePictureOfTheirTile)
{
    // The pictures outlive the rows that made them, so the count is brought to 0 here whatever ran
    // before.
    ToviraSettingRow::removeCachedCardPictures();
    ToviraSettingRow first(
        std::nullopt, QStringLiteral("Seconds"), ToviraSettingRowStyle::card, fixedControl());
    ToviraSettingRow second(
        QStringLiteral("calendar"), QStringLiteral("Date"), ToviraSettingRowStyle::card, fixedControl());
    ToviraSettingRow plain(
        std::nullopt, QStringLiteral("Seconds"), ToviraSettingRowStyle::plain, fixedControl());
    for (ToviraSettingRow *row : { &first, &second, &plain })
        row->resize(260, 44);

    // The first painting makes the picture. The second card differs in icon and title but takes
    // the same one, as the tile holds neither; the plain row adds none.
    const QImage shared = tileOf(first);
    EXPECT_EQ(ToviraSettingRow::cachedCardPictureCount(), 1);
    (void)tileOf(second);
    (void)tileOf(plain);
    EXPECT_EQ(ToviraSettingRow::cachedCardPictureCount(), 1) << "one size, one look: one picture";

    // Drawn in place (a painter that fades cannot take the picture), the tile looks the same.
    const QImage inPlace = tileOf(first, 0.999);
    // A fade of 0.999 shifts a full channel of 255 by about a quarter of a step; the 2 allows for
    // that and for rounding.
    EXPECT_LE(largestChannelDifference(shared, inPlace), 2);
    EXPECT_GT(qAlpha(shared.pixel(130, 22)), 0) << "the tile is filled";
    EXPECT_EQ(qAlpha(shared.pixel(0, 0)), 0) << "outside the rounded corner";

    // A new width needs its own picture, and the one for 260 stays, hence 2.
    first.resize(300, 44);
    (void)tileOf(first);
    EXPECT_EQ(ToviraSettingRow::cachedCardPictureCount(), 2);
    ToviraSettingRow::removeCachedCardPictures();
    EXPECT_EQ(ToviraSettingRow::cachedCardPictureCount(), 0);
}

TEST(ToviraSettingRowTest, TheControlKeepsItsSizeWhenTheTitleIsLong)
{
    for (const auto style : { ToviraSettingRowStyle::card, ToviraSettingRowStyle::plain }) {
        ToviraSettingRow row(std::nullopt,
            QStringLiteral("A very long title that cannot possibly fit beside the control on one line"), style,
            fixedControl());
        // A widget without height-for-width answers with a value that is not positive, in which
        // case the size hint decides.
        row.resize(200, row.heightForWidth(200) > 0 ? row.heightForWidth(200) : row.sizeHint().height());
        row.show();
        EXPECT_EQ(row.content()->size(), QSize(40, 20));
        EXPECT_LE(row.content()->geometry().right() + 1, 200);
        EXPECT_LE(row.title()->geometry().right(), row.content()->x());
    }
}

TEST(ToviraToggleSettingRowTest, AClickAnywhereFlipsTheValueExactlyOnce)
{
    // The clock is not advanced in this test, so the slide started by the last click is still
    // under way at the closing check.
    kit::TestClock clock;
    for (const auto style : { ToviraSettingRowStyle::card, ToviraSettingRowStyle::plain }) {
        bool value = false;
        int writes = 0;
        ToviraToggleSettingRow row(QStringLiteral("calendar"), QStringLiteral("Show date"), style, 4, 2,
            { [&] { return value; }, [&](const bool &v) {
                 value = v;
                 ++writes;
             } });
        row.resize(280, row.sizeHint().height());
        row.show();

        // The geometries are relative to the inner row; adding its pos() turns them into the outer
        // row's coordinates, where the clicks are sent.
        const QPoint icon = row.row()->iconWidget()->geometry().center() + row.row()->pos();
        const QPoint title = row.row()->title()->geometry().center() + row.row()->pos();
        const QPoint toggle = row.toggle()->geometry().center() + row.row()->pos();
        const QPoint corner(1, 1); // the outer padding, outside the row's own insets
        int expectedWrites = 0;
        // The switch itself is the delicate spot: were both it and the row to act, the value would
        // flip twice and end where it began. Starting from false, the four clicks go true, false,
        // true, false.
        for (const QPoint at : { icon, title, toggle, corner }) {
            const bool before = value;
            mouseClick(&row, at);
            ++expectedWrites;
            EXPECT_EQ(value, !before);
            EXPECT_EQ(writes, expectedWrites);
        }
        EXPECT_TRUE(row.toggle()->isAnimating()) << "the switch slides with the new value";
    }
}

TEST(ToviraToggleSettingRowTest, HoverShowsTheTileOrBandAndPointingHand)
{
    for (const auto style : { ToviraSettingRowStyle::card, ToviraSettingRowStyle::plain }) {
        bool value = true;
        ToviraToggleSettingRow row(std::nullopt, QStringLiteral("Dim"), style, 0, 0,
            { [&] { return value; }, [&](const bool &v) { value = v; } });
        row.resize(240, row.sizeHint().height());
        row.show();
        const QImage resting = renderInAppearance(row, kit::Appearance::Name::dark, 1);
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(&row, &enter);
        EXPECT_EQ(kit::CursorStack::depth(&row), 1);
        const QImage hovered = renderInAppearance(row, kit::Appearance::Name::dark, 1);
        // Taken at x = 6, which in a card lies left of the content that starts at 12, so the
        // lightness there is the tile's and not the text's.
        EXPECT_GT(hovered.pixelColor(6, row.height() / 2).lightness(),
            resting.pixelColor(6, row.height() / 2).lightness());
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&row, &leave);
        // Compared right after the leave and pixel for pixel, so the highlight has to be gone at
        // once, with no fade left running.
        EXPECT_EQ(renderInAppearance(row, kit::Appearance::Name::dark, 1), resting);
        EXPECT_EQ(kit::CursorStack::depth(), 0);
    }
}

} // namespace
