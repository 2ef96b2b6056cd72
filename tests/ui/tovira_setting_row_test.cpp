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

#include <memory>

namespace {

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
        EXPECT_EQ(withIcon.title()->x(), c.leading + 16 + 8) << c.name;
    }
}

TEST(ToviraSettingRowTest, TheControlKeepsItsSizeWhenTheTitleIsLong)
{
    for (const auto style : { ToviraSettingRowStyle::card, ToviraSettingRowStyle::plain }) {
        ToviraSettingRow row(std::nullopt,
            QStringLiteral("A very long title that cannot possibly fit beside the control on one line"), style,
            fixedControl());
        row.resize(200, row.heightForWidth(200) > 0 ? row.heightForWidth(200) : row.sizeHint().height());
        row.show();
        EXPECT_EQ(row.content()->size(), QSize(40, 20));
        EXPECT_LE(row.content()->geometry().right() + 1, 200);
        EXPECT_LE(row.title()->geometry().right(), row.content()->x());
    }
}

TEST(ToviraToggleSettingRowTest, AClickAnywhereFlipsTheValueExactlyOnce)
{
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

        const QPoint icon = row.row()->iconWidget()->geometry().center() + row.row()->pos();
        const QPoint title = row.row()->title()->geometry().center() + row.row()->pos();
        const QPoint toggle = row.toggle()->geometry().center() + row.row()->pos();
        const QPoint corner(1, 1); // the outer padding, outside the row's own insets
        int expectedWrites = 0;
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
        EXPECT_GT(hovered.pixelColor(6, row.height() / 2).lightness(),
            resting.pixelColor(6, row.height() / 2).lightness());
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&row, &leave);
        EXPECT_EQ(renderInAppearance(row, kit::Appearance::Name::dark, 1), resting);
        EXPECT_EQ(kit::CursorStack::depth(), 0);
    }
}

} // namespace
