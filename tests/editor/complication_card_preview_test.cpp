/*
 * Checks the complication card at three levels: the static functions that give accent, line limit
 * and look, the live card fading between looks, and the pixels it draws. The cards read their
 * content from the fixture's provider, and time moves only as a test advances or drains the
 * fixture's clock. A changed reading therefore reaches an existing card only after the provider
 * publishes and the clock is drained, and a changed look only after the fade has had its time.
 */
#include "editor/complication_card_preview.h"

#include "kit/text/text_block.h"
#include "picker_test_support.h"
#include "ui_snapshot.h"

#include <QCoreApplication>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace {

using T = ComplicationType;
using Look = ComplicationCardPreview::Look;

class CardTest : public ::testing::Test
{
protected:
    // Text wrapping and the pixel checks depend on the size, so the card gets a fixed one, 160 x
    // 110 unless a test asks for another width.
    std::unique_ptr<ComplicationCardPreview> card(T type, bool selected = false, int width = 160)
    {
        auto result = std::make_unique<ComplicationCardPreview>(
            type, shortDisplayName(type), selected, [] {}, env.provider, 110, 36);
        result->resize(width, 110);
        return result;
    }

    // The card alone over the drawer's dark backdrop.
    static QImage render(ComplicationCardPreview &card)
    {
        QImage image(card.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(30, 30, 32));
        // Passing DrawChildren without DrawWindowBackground keeps Qt from painting the widget's
        // window background over the backdrop.
        card.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    // Lets every fade run to its end.
    void settle() { env.clock.advance(0.5); }

    PickerTestEnvironment env;
};

TEST_F(CardTest, AccentsAndLineLimitsFollowTheKind)
{
    struct Case
    {
        T type;
        QColor accent;
        int lines;
    };
    const Case cases[] = {
        { T::weatherTemperature, QColor::fromRgbF(0.33f, 0.70f, 0.98f), 1 },
        { T::weatherSummary, QColor::fromRgbF(0.33f, 0.70f, 0.98f), 2 },
        { T::dateFull, QColor::fromRgbF(0.48f, 0.62f, 0.98f), 2 },
        { T::dateNumericShort, QColor::fromRgbF(0.48f, 0.62f, 0.98f), 1 },
        { T::batteryStatus, QColor::fromRgbF(0.67f, 0.72f, 0.80f), 2 },
        { T::playingNow, QColor::fromRgbF(0.99f, 0.54f, 0.33f), 2 },
        { T::sunset, QColor::fromRgbF(0.67f, 0.54f, 0.98f), 1 },
        { T::sunriseSunset, QColor::fromRgbF(0.67f, 0.54f, 0.98f), 2 },
        { T::none, QColor(Qt::white), 1 },
    };
    // Both functions are static, so the table needs no card.
    for (const Case &c : cases) {
        SCOPED_TRACE(rawValue(c.type).toStdString());
        EXPECT_EQ(ComplicationCardPreview::accentColor(c.type), c.accent);
        EXPECT_EQ(ComplicationCardPreview::valueLineLimit(c.type), c.lines);
    }
}

TEST_F(CardTest, TheThreeLooksAndSelectionWinningOverHover)
{
    const QColor accent = ComplicationCardPreview::accentColor(T::weekday);
    const Look selected = ComplicationCardPreview::look(T::weekday, true, false);
    const Look hovered = ComplicationCardPreview::look(T::weekday, false, true);
    const Look resting = ComplicationCardPreview::look(T::weekday, false, false);
    // With both flags set, the whole look has to equal the selected one, not a mix of the two.
    EXPECT_EQ(ComplicationCardPreview::look(T::weekday, true, true), selected);
    EXPECT_DOUBLE_EQ(selected.fillAccentOpacity, 0.22);
    EXPECT_EQ(selected.border.rgb(), accent.rgb());
    // QColor stores alpha as a rounded integer, so it is compared within a tolerance.
    EXPECT_NEAR(selected.border.alphaF(), 0.78, 0.01);
    EXPECT_DOUBLE_EQ(selected.borderWidth, 1.2);
    EXPECT_EQ(selected.shadowColor.rgb(), accent.rgb());
    EXPECT_DOUBLE_EQ(selected.badgeOpacity, 1);
    EXPECT_DOUBLE_EQ(hovered.fillAccentOpacity, 0.16);
    EXPECT_EQ(hovered.border, QColor::fromRgbF(1, 1, 1, 0.18f));
    EXPECT_DOUBLE_EQ(hovered.shadowRadius, 8);
    EXPECT_DOUBLE_EQ(hovered.badgeOpacity, 0);
    EXPECT_DOUBLE_EQ(resting.fillAccentOpacity, 0.11);
    EXPECT_DOUBLE_EQ(resting.titleOpacity, 0.6);

    // On screen: hover and selection fade in 0.15 s and rest there.
    auto plain = card(T::weekday);
    EXPECT_EQ(plain->currentLook(), resting);
    hoverEnter(*plain);
    // A third of the 0.15 s fade has passed, so the fill has to lie strictly between the resting
    // 0.11 and the hovered 0.16.
    env.clock.advance(0.05);
    EXPECT_TRUE(plain->isFading());
    EXPECT_GT(plain->currentLook().fillAccentOpacity, resting.fillAccentOpacity);
    EXPECT_LT(plain->currentLook().fillAccentOpacity, hovered.fillAccentOpacity);
    settle();
    EXPECT_FALSE(plain->isFading());
    EXPECT_EQ(plain->currentLook(), hovered);
    // The pointer has not left the card, so this goes from hovered to selected and hovered at
    // once.
    plain->setSelected(true);
    settle();
    EXPECT_EQ(plain->currentLook(), selected);

    // A selected card under the pointer is drawn exactly as one without it; each state differs.
    auto alone = card(T::weekday, true);
    EXPECT_EQ(render(*plain), render(*alone));
    auto hoveredOnly = card(T::weekday);
    hoverEnter(*hoveredOnly);
    settle();
    EXPECT_NE(render(*hoveredOnly), render(*alone));
    EXPECT_NE(render(*hoveredOnly), render(*card(T::weekday)));
}

TEST_F(CardTest, LongValuesWrapForTwoLineKindsAndAreShortenedForTheOthersAfterShrinking)
{
    // Both readings are set before the cards are built, since a card keeps the content it has
    // until the next publish.
    env.weatherReading.temperatureText = QStringLiteral("21°C feels like 23°C in the shade of the old oak");
    env.weatherReading.windText = QStringLiteral("12 km/h from the north-north-west, gusting");
    auto oneLine = card(T::weatherTemperature);
    auto twoLines = card(T::weatherFull);
    const kit::TextBlock single = oneLine->valueBlock();
    EXPECT_EQ(single.lineCount(), 1);
    EXPECT_TRUE(single.isTruncated());
    // 0.88 is as far as the text shrinks; what still does not fit on the one line is cut off.
    EXPECT_NEAR(single.scaleFactor(), 0.88, 0.01);
    const kit::TextBlock wrapped = twoLines->valueBlock();
    EXPECT_EQ(wrapped.lineCount(), 2);
    EXPECT_GE(wrapped.scaleFactor(), 0.88);

    env.weatherReading.temperatureText = QStringLiteral("21°C");
    auto fits = card(T::weatherTemperature);
    EXPECT_EQ(fits->valueBlock().lineCount(), 1);
    EXPECT_FALSE(fits->valueBlock().isTruncated());
    // Text that fits is not scaled at all, so the factor is exactly 1.
    EXPECT_EQ(fits->valueBlock().scaleFactor(), 1);
}

TEST_F(CardTest, ThePlayingNowTileFollowsEachPublishedSnapshotAndNothingElse)
{
    auto media = card(T::playingNow);
    auto weather = card(T::weatherTemperature);
    EXPECT_FALSE(media->content().artwork);
    EXPECT_EQ(media->content().symbolName, QStringLiteral("stop.circle.fill"));
    EXPECT_EQ(media->content().valueText, QStringLiteral("Not Playing"));

    env.play(QStringLiteral("Blue Hour"), QColor(200, 40, 40));
    // The provider tells before it stores: the cards read it on the next turn.
    EXPECT_FALSE(media->content().artwork);
    // Draining runs the turn on which the cards read the provider again.
    env.clock.drain();
    ASSERT_TRUE(media->content().artwork);
    EXPECT_TRUE(media->content().symbolName.isEmpty());
    EXPECT_EQ(media->content().valueText, QStringLiteral("The Band\nBlue Hour"));
    const QImage shown = render(*media);
    // The pixel (34, 28) lies in the artwork tile, and the bounds ask only for a clearly red one,
    // not for the exact (200, 40, 40).
    const QColor tile = shown.pixelColor(14 + 20, 8 + 20);
    EXPECT_GT(tile.red(), 150);
    EXPECT_LT(tile.green(), 80);

    // The weather changing alone leaves every card as it was until the next publish.
    env.weatherReading.temperatureText = QStringLiteral("25°C");
    env.clock.advance(60);
    EXPECT_EQ(weather->content().valueText, QStringLiteral("21°C"));

    env.stop();
    env.clock.drain();
    EXPECT_FALSE(media->content().artwork);
    EXPECT_EQ(media->content().symbolName, QStringLiteral("stop.circle.fill"));
    // The weather card picks up 25°C now because stopping the player published a snapshot, not
    // because the temperature changed.
    EXPECT_EQ(weather->content().valueText, QStringLiteral("25°C"));
}

TEST_F(CardTest, APublishRepaintsOnlyTheCardsWhoseContentChanged)
{
    QWidget window;
    window.resize(400, 130);
    // The window is the parent of both cards and deletes them.
    auto *media = new ComplicationCardPreview(T::playingNow, QStringLiteral("Playing Now"), false, [] {},
        env.provider, 110, 36, &window);
    auto *weather = new ComplicationCardPreview(T::weatherTemperature, QStringLiteral("Temperature"), false, [] {},
        env.provider, 110, 36, &window);
    media->setGeometry(10, 10, 160, 110);
    weather->setGeometry(200, 10, 160, 110);
    window.show();
    // The first paint of both cards has to be over before the counters go in, or it would be
    // counted as a repaint.
    QCoreApplication::processEvents();

    struct PaintCounter : QObject
    {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints;
            // Returning false passes the event on, so the card still paints itself.
            return false;
        }
    } mediaPaints, weatherPaints;
    media->installEventFilter(&mediaPaints);
    weather->installEventFilter(&weatherPaints);

    env.play(QStringLiteral("Blue Hour"), std::nullopt);
    env.clock.drain();
    // A repaint is delivered as an event, so the loop has to run once more after the drain before
    // the counts mean anything.
    QCoreApplication::processEvents();
    EXPECT_GT(mediaPaints.paints, 0);
    // The weather card heard the same publish, but its content came out equal, so it must not
    // repaint.
    EXPECT_EQ(weatherPaints.paints, 0);
}

} // namespace
