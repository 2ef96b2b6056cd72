/*
 * Drives the complication picker drawer the way a user does and checks what it stores, marks and
 * draws. A click on a card or on Reset writes a new config through the binding into the fixture's
 * observable, and the drawer shows its selection, subtitle and Reset state from that same config.
 * A change made from outside arrives only when the clock is drained. The layout tests size the
 * drawer by its background width, and the last test compares rendered drawers with approved
 * images.
 */
#include "editor/complication_picker_drawer.h"

#include "editor/complication_card_preview.h"
#include "kit/observable.h"
#include "picker_test_support.h"
#include "support/approved_image.h"
#include "ui_snapshot.h"

#include <QAbstractButton>
#include <QLayout>
#include <QCoreApplication>
#include <QScrollArea>

#include <gtest/gtest.h>

#include <memory>

namespace {

using T = ComplicationType;
using F = ComplicationFamily;

// The slot takes the small text family only and shows dateShort until something is assigned to it.
// Tests change single fields of this copy.
ComplicationSlot dateSlot()
{
    ComplicationSlot slot;
    slot.id = QStringLiteral("bottomDate");
    slot.supportedFamilies = { F::smallText };
    slot.defaultComplication = T::dateShort;
    slot.suggestedComplications = { T::weekday, T::moonPhase };
    return slot;
}

class DrawerTest : public ::testing::Test
{
protected:
    // The lambdas capture the fixture, so a drawer must not outlive it; the tests hold theirs in
    // locals, which go first.
    std::unique_ptr<ComplicationPickerDrawer> drawer(
        const ComplicationSlot &slot = dateSlot(), bool showsShadow = false, qreal backgroundWidth = 620)
    {
        auto result = std::make_unique<ComplicationPickerDrawer>(slot,
            ToviraBinding<ComplicationConfig> { [this] { return config.get(); },
                [this](const ComplicationConfig &next) {
                    // Each write counts, even one that stores what was shown already, which
                    // comparing configs could not reveal.
                    ++writes;
                    config.set(next);
                } },
            [this] { ++dismissals; }, showsShadow, 320, env.provider);
        resize(*result, backgroundWidth);
        return result;
    }

    // The widget is wider than its background by the shadow margins on both sides, so they are
    // added to get the background width a test asks for.
    static void resize(ComplicationPickerDrawer &drawer, qreal backgroundWidth)
    {
        const QMargins shadow = ComplicationPickerDrawer::shadowMargins();
        const int width = int(backgroundWidth) + shadow.left() + shadow.right();
        drawer.resize(width, drawer.heightForWidth(width));
        // Lays the children out now; otherwise their geometry would wait for an event that most
        // tests never process.
        drawer.layout()->activate();
    }

    static void click(QWidget *widget) { mouseClick(widget, widget->rect().center()); }

    // The cards that carry the selection mark.
    static QList<T> marked(const ComplicationPickerDrawer &drawer)
    {
        QList<T> result;
        for (const ComplicationCardPreview *card : drawer.cards()) {
            if (card->isSelected())
                result.append(card->type());
        }
        return result;
    }

    PickerTestEnvironment env;
    kit::Observable<ComplicationConfig> config;
    int writes = 0;
    int dismissals = 0;
};

TEST_F(DrawerTest, ClicksStoreThroughTheBindingAndTheCloseButtonDismisses)
{
    // The entry belongs to another slot and has to survive every write this drawer makes.
    config.set(ComplicationConfig { { { QStringLiteral("topDate"), T::moonPhase } } });
    auto picker = drawer();
    EXPECT_EQ(picker->subtitle(), QStringLiteral("Date"));
    // Nothing is stored for bottomDate, so the default is marked, and for the same reason Reset is
    // disabled.
    EXPECT_EQ(marked(*picker), QList<T> { T::dateShort });
    EXPECT_FALSE(picker->resetButton()->isEnabled());

    // Picking the kind already shown stores it, and Reset becomes available.
    click(picker->card(T::dateShort));
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(config.get().slotAssignments.value(QStringLiteral("bottomDate")), T::dateShort);
    EXPECT_TRUE(picker->resetButton()->isEnabled());

    click(picker->card(T::weekday));
    EXPECT_EQ(config.get().slotAssignments.value(QStringLiteral("bottomDate")), T::weekday);
    EXPECT_EQ(picker->subtitle(), QStringLiteral("Weekday"));
    EXPECT_EQ(marked(*picker), QList<T> { T::weekday });

    // "None" is stored as such; the drawer stays as it is otherwise.
    click(picker->card(T::none));
    // The fallback is dateShort so that a missing entry fails the check; only a stored none gives
    // none.
    EXPECT_EQ(config.get().slotAssignments.value(QStringLiteral("bottomDate"), T::dateShort), T::none);
    EXPECT_EQ(picker->subtitle(), QStringLiteral("None"));
    EXPECT_EQ(marked(*picker), QList<T> { T::none });
    EXPECT_EQ(dismissals, 0);

    click(picker->resetButton());
    // Three card clicks and one Reset make four writes.
    EXPECT_EQ(writes, 4);
    // Reset removes the slot's entry instead of storing the default, and leaves topDate alone.
    EXPECT_EQ(config.get().slotAssignments,
        (QHash<QString, T> { { QStringLiteral("topDate"), T::moonPhase } }));
    EXPECT_EQ(marked(*picker), QList<T> { T::dateShort });
    EXPECT_FALSE(picker->resetButton()->isEnabled());

    // A disabled Reset takes no click.
    click(picker->resetButton());
    EXPECT_EQ(writes, 4);

    click(picker->closeButton());
    EXPECT_EQ(dismissals, 1);
    EXPECT_EQ(writes, 4);
}

TEST_F(DrawerTest, AChangeMadeElsewhereShowsOnTheNextTurn)
{
    auto picker = drawer();
    config.set(ComplicationConfig { { { QStringLiteral("bottomDate"), T::sunset } } });
    // The store has changed already, but the drawer still shows the old mark until the clock runs
    // the next turn.
    EXPECT_EQ(marked(*picker), QList<T> { T::dateShort });
    env.clock.drain();
    EXPECT_EQ(marked(*picker), QList<T> { T::sunset });
    EXPECT_EQ(picker->subtitle(), QStringLiteral("Sunset"));
    EXPECT_TRUE(picker->resetButton()->isEnabled());
}

TEST_F(DrawerTest, ASlotThatAdmitsNothingStillOffersNone)
{
    ComplicationSlot slot = dateSlot();
    // Neither kind fits a slot that takes only small text, so no card is left but the one for
    // none.
    slot.availableComplications = QList<T> { T::playingNow, T::dateFull };
    auto picker = drawer(slot);
    ASSERT_EQ(picker->cards().size(), 1);
    EXPECT_EQ(picker->cards().first()->type(), T::none);
    EXPECT_EQ(picker->cardGrids().size(), 1);
    // The slot still shows its default, dateShort, but that kind has no card here, so no card is
    // marked while the subtitle names it.
    EXPECT_TRUE(marked(*picker).isEmpty());
    EXPECT_EQ(picker->subtitle(), QStringLiteral("Date"));
}

TEST_F(DrawerTest, GridColumnsKeepTheCellBoundsAndSpacingAtEveryWidth)
{
    auto picker = drawer();
    // The widths cover both outcomes: 540 and 620 give three columns, 700 and 760 give four.
    for (const qreal width : { 540.0, 620.0, 700.0, 760.0 }) {
        SCOPED_TRACE(width);
        resize(*picker, width);
        picker->show();
        QCoreApplication::processEvents();
        // The date section: the seven small date kinds.
        QWidget *grid = picker->cardGrids().at(2);
        QList<QRect> frames;
        for (const QObject *child : grid->children()) {
            if (const auto *card = qobject_cast<const ComplicationCardPreview *>(child))
                frames.append(card->geometry());
        }
        ASSERT_EQ(frames.size(), 7);
        EXPECT_EQ(frames.first().left(), 16);
        int columns = 0;
        for (int i = 0; i < frames.size(); ++i) {
            // The lower bound is one less than the minimum cell width of 148, which leaves room
            // for rounding to whole pixels.
            EXPECT_GE(frames[i].width(), 147);
            EXPECT_LE(frames[i].width(), 172);
            EXPECT_EQ(frames[i].height(), 110);
            // Cards with the same top as the first make up row one, so their number is the column
            // count.
            if (frames[i].top() == frames.first().top())
                ++columns;
            if (i > 0 && frames[i].top() == frames[i - 1].top()) {
                // QRect::right() is left + width - 1, hence the extra 1: a card at 16 that is 150
                // wide has right 165, and a neighbour at 180 gives 180 - 165 - 1 = 14.
                EXPECT_NEAR(frames[i].left() - frames[i - 1].right() - 1, 14, 1);
            }
        }
        const int rowTwo = columns;
        // With at most four columns for seven cards, a second row exists and its first card has
        // the index of the column count.
        EXPECT_NEAR(frames[rowTwo].top() - frames[0].bottom() - 1, 14, 1);
        // As many columns as fit at the minimum width.
        const qreal inner = picker->backgroundRect().width() - 32;
        // n columns need n * 148 + (n - 1) * 14 points, so n is (inner + 14) / 162 rounded down:
        // at 620 wide, inner is 588 and 602 / 162 gives 3.
        EXPECT_EQ(columns, int((inner + 14) / (148 + 14)));
    }
}

TEST_F(DrawerTest, TheCardAreaScrollsWithinTheVisibleHeight)
{
    auto picker = drawer();
    // 320 is the visible height that drawer() passes in. It is an upper limit: longer content
    // scrolls, and the short list below makes the area smaller.
    EXPECT_EQ(picker->scrollArea()->height(), 320);
    EXPECT_GT(picker->scrollArea()->widget()->height(), 320);
    EXPECT_EQ(picker->scrollArea()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    ComplicationSlot few = dateSlot();
    few.availableComplications = QList<T> { T::dateShort };
    auto small = drawer(few);
    EXPECT_LT(small->scrollArea()->height(), 320);
}

TEST_F(DrawerTest, ResetLooksDisabledWhileThereIsNothingToReset)
{
    auto picker = drawer();
    QWidget &reset = *picker->resetButton();
    // The picture has to be taken before the click, because the same button is enabled afterwards.
    const QImage disabled = renderInAppearance(reset, kit::Appearance::Name::dark, 1);
    click(picker->card(T::weekday));
    const QImage enabled = renderInAppearance(reset, kit::Appearance::Name::dark, 1);
    EXPECT_NE(disabled, enabled);
    // The label is brighter when Reset applies.
    const auto brightest = [](const QImage &image) {
        int best = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                best = std::max(best, qGray(image.pixel(x, y)));
        }
        return best;
    };
    // The margin of 60 grey levels asks for a difference the eye can see, not just a few changed
    // pixels.
    EXPECT_GT(brightest(enabled), brightest(disabled) + 60);
}

TEST_F(DrawerTest, TheShadowChangesNeitherSizeNorPlace)
{
    auto flat = drawer(dateSlot(), false);
    auto raised = drawer(dateSlot(), true);
    // The margins for the shadow are kept even when it is not drawn, so switching it on moves
    // nothing.
    EXPECT_EQ(flat->size(), raised->size());
    EXPECT_EQ(flat->cards().last()->mapTo(flat.get(), QPoint()), raised->cards().last()->mapTo(raised.get(), QPoint()));
    // Samples one pixel 8 points below the middle of the background's lower edge, over white: it
    // stays white without a shadow and darkens with one.
    const auto below = [](ComplicationPickerDrawer &drawer) {
        QImage image(drawer.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        drawer.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        const QRectF background = drawer.backgroundRect();
        return image.pixelColor(int(background.center().x()), int(background.bottom()) + 8);
    };
    EXPECT_EQ(below(*flat), QColor(Qt::white));
    EXPECT_LT(below(*raised).lightness(), 250);
}

TEST_F(DrawerTest, ApprovedLooks)
{
    // A topDate slot: its named forms, a weather section, a selected card and a hovered one.
    ComplicationSlot topDate;
    topDate.id = QStringLiteral("topDate");
    topDate.supportedFamilies = { F::smallText, F::mediumText, F::largeText };
    topDate.defaultComplication = T::dateDayNumber;
    topDate.availableComplications
        = QList<T> { T::dateDayNumber, T::dateNumericShort, T::dateNumericFull, T::weatherTemperature };
    env.play(QStringLiteral("Blue Hour"), QColor(200, 90, 40));
    env.clock.drain();
    auto picker = drawer(topDate, true);
    hoverEnter(*picker->card(T::weatherTemperature));
    // The hover fade has to be over before the picture is taken, or the image would depend on the
    // moment.
    env.clock.advance(0.5);
    for (const qreal scale : { 1.0, 2.0 }) {
        EXPECT_TRUE(matchesApprovedImage(renderInAppearance(*picker, kit::Appearance::Name::dark, scale),
            approvedUiImage(QStringLiteral("picker-drawer@%1x.png").arg(int(scale)))));
    }

    // A row of cards: selected, hovered and resting, one- and two-line values, titles lined up.
    ComplicationSlot row = dateSlot();
    row.supportedFamilies = { F::smallText, F::mediumText, F::largeText };
    row.availableComplications = QList<T> { T::dateShort, T::dateFull, T::weekNumber, T::dateNumericShort };
    // At 760 wide the grid has four columns (742 / 162), so the four kinds stand in one row.
    auto cards = drawer(row, false, 760);
    hoverEnter(*cards->card(T::weekNumber));
    env.clock.advance(0.5);
    QWidget *grid = cards->cardGrids().at(1);
    for (const qreal scale : { 1.0, 2.0 }) {
        const QImage all = renderInAppearance(*cards, kit::Appearance::Name::dark, scale);
        // The grid's rect is moved into the drawer's coordinates and widened by 10 points above
        // and 20 below, to take in what is drawn past the cards' edges.
        const QRect area = QRect(grid->mapTo(cards.get(), QPoint(0, 0)), grid->size()).adjusted(0, -10, 0, 20);
        // The area is in points and the image in pixels, so position and size are both multiplied:
        // at scale 2, the 30 extra points of height become 60 pixels.
        const QImage image = all.copy(QRectF(QRectF(area).topLeft() * scale, QRectF(area).size() * scale).toRect());
        EXPECT_TRUE(matchesApprovedImage(image, approvedUiImage(QStringLiteral("picker-cards@%1x.png").arg(int(scale)))));
    }
}

} // namespace
