// The panel chrome: surface tones, the surface's geometry, the header row and its buttons.
#include "ui/tovira_panel_close_button.h"
#include "ui/tovira_panel_header.h"
#include "ui/tovira_panel_reset_button.h"
#include "ui/tovira_panel_surface.h"

#include "kit/accessibility_settings.h"
#include "kit/test_clock.h"
#include "ui/tovira_colors.h"
#include "ui_snapshot.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

using Name = kit::Appearance::Name;

// Replaces the opacity rather than multiplying it; the colour is taken by value, so the caller's
// stays as it was.
QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

// The rims in the table are resolved for dark, since the emphasized one follows the appearance;
// its light value is checked on its own further down.
TEST(ToviraSurfaceToneTest, WashesAndRims)
{
    const QColor teal(20, 160, 150);
    struct Case {
        const char *name;
        ToviraSurfaceTone tone;
        QColor start;
        QColor end;
        QColor rim;
    };
    const Case cases[] = {
        { "accent: a tenth of the colour to white", ToviraSurfaceTone::accent(teal), withAlpha(teal, 0.1),
            ToviraColors::whiteOverlay065(), withAlpha(teal, 0.2) },
        { "subtle: flat", ToviraSurfaceTone::subtle(), ToviraColors::whiteOverlay036(),
            ToviraColors::whiteOverlay036(), ToviraColors::whiteOverlay060() },
        { "standard", ToviraSurfaceTone::standard(), ToviraColors::whiteOverlay065(),
            ToviraColors::whiteOverlay036(), ToviraColors::whiteOverlay100() },
        { "emphasized: accent rim", ToviraSurfaceTone::emphasized(), ToviraColors::whiteOverlay082(),
            ToviraColors::whiteOverlay055(), ToviraColors::accentFill(Name::dark) },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.tone.gradientStart(), c.start) << c.name;
        EXPECT_EQ(c.tone.gradientEnd(), c.end) << c.name;
        EXPECT_EQ(c.tone.rim(Name::dark), c.rim) << c.name;
    }
    // A translucent accent keeps its own opacity, multiplied.
    const QColor halfTeal = withAlpha(teal, 0.5);
    // 0.5 of the colour times the wash's 0.1 gives 0.05. The tolerance is about one 8-bit step
    // (1/255), and a tone that replaced the opacity would give 0.1 and fail.
    EXPECT_NEAR(ToviraSurfaceTone::accent(halfTeal).gradientStart().alphaF(), 0.05, 0.004);
    EXPECT_EQ(ToviraSurfaceTone::emphasized().rim(Name::light), ToviraColors::accentFill(Name::light));
    EXPECT_EQ(ToviraSurfaceTone::accent(teal), ToviraSurfaceTone::accent(teal));
    EXPECT_NE(ToviraSurfaceTone::accent(teal), ToviraSurfaceTone::accent(Qt::red));
}

// Makes content of a fixed size in one flat colour, so that the surface's measures come out as
// plain sums and its pixels are easy to tell from the card's. The block has no parent when it is
// returned.
QWidget *block(QSize size, const QColor &colour = Qt::red)
{
    class Block : public QWidget
    {
    public:
        Block(QSize size, const QColor &colour)
            : m_colour(colour)
        {
            setFixedSize(size);
        }

    protected:
        void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_colour); }

    private:
        QColor m_colour;
    };
    return new Block(size, colour);
}

// The first two arguments are the paddings above and below: 16 and 0 around a 200 by 100 block
// give a card 200 by 116, with the block starting 16 below the card's top and at its left edge.
TEST(ToviraPanelSurfaceTest, InsetsContentOnlyAtTopAndBottomAndKeepsItsSizeWithoutShadow)
{
    const QMargins shadow = ToviraPanelSurface::shadowMargins();
    for (const bool showsShadow : { true, false }) {
        ToviraPanelSurface surface(16, 0, ToviraSurfaceTone::standard(), showsShadow, block({ 200, 100 }));
        surface.adjustSize();
        surface.show();
        // The card is exactly the content plus the paddings; the shadow's room is the same either way.
        EXPECT_EQ(surface.cardRect(), QRectF(shadow.left(), shadow.top(), 200, 116)) << showsShadow;
        EXPECT_EQ(surface.size(), QSize(200 + shadow.left() + shadow.right(), 116 + shadow.top() + shadow.bottom()));
        EXPECT_EQ(surface.content()->geometry(), QRect(shadow.left(), shadow.top() + 16, 200, 100));
    }
    ToviraPanelSurface flush(0, 0, ToviraSurfaceTone::subtle(), true, block({ 120, 40 }));
    flush.adjustSize();
    EXPECT_EQ(flush.cardRect().height(), 40);
}

TEST(ToviraPanelSurfaceTest, ShadowFallsBelowTheCardOnlyWhenAsked)
{
    for (const bool showsShadow : { true, false }) {
        // Painting with a transparent colour leaves the pixels as they are, so what is measured
        // comes from the surface alone.
        ToviraPanelSurface surface(0, 0, ToviraSurfaceTone::standard(), showsShadow, block({ 160, 80 }, Qt::transparent));
        surface.adjustSize();
        surface.show();
        QImage image(surface.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Leaving out DrawWindowBackground keeps the image clear where the surface paints nothing;
        // a filled background would make the zero alpha checks fail.
        surface.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        const QRectF card = surface.cardRect();
        // Just below the card's bottom edge, in the middle: the shadow (6 points down) or nothing.
        const int below = image.pixelColor(int(card.center().x()), int(card.bottom()) + 4).alpha();
        // The same 4 points outside the top edge. A shadow moved down must be stronger below than
        // here, whatever its blur spreads upward.
        const int above = image.pixelColor(int(card.center().x()), int(card.top()) - 4).alpha();
        if (showsShadow) {
            EXPECT_GT(below, 8);
            EXPECT_GT(below, above);
        } else {
            EXPECT_EQ(below, 0);
            EXPECT_EQ(above, 0);
        }
    }
}

TEST(ToviraPanelSurfaceTest, ContentIsNotClippedToTheRoundedCard)
{
    ToviraPanelSurface surface(0, 0, ToviraSurfaceTone::standard(), false, block({ 200, 100 }, Qt::blue));
    surface.adjustSize();
    surface.show();
    QImage image(surface.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    surface.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // The card's corner is cut away, yet the content square fills it.
    const QPointF corner = surface.cardRect().topLeft() + QPointF(1, 1);
    // The block reaches into the area the rounding cuts from the card, so blue here can come from
    // the block alone; rgb() leaves the alpha out of the comparison.
    EXPECT_EQ(image.pixelColor(corner.toPoint()).rgb(), QColor(Qt::blue).rgb());
}

TEST(ToviraPanelHeaderTest, RowLayout)
{
    struct Case {
        const char *name;
        std::optional<QString> subtitle;
        bool reset;
    };
    const Case cases[] = {
        { "title only, close alone", std::nullopt, false },
        { "subtitle, reset and close", QStringLiteral("Shown on every display"), true },
    };
    for (const Case &c : cases) {
        // The list's order is the order in the row: reset, when present, stands left of close,
        // which is why close is reached with last() and reset with first().
        QList<QWidget *> trailing;
        if (c.reset)
            trailing.append(new ToviraPanelResetButton([] {}));
        trailing.append(new ToviraPanelCloseButton([] {}));
        ToviraPanelHeader header(QStringLiteral("Background"), c.subtitle, QStringLiteral("calendar"), Qt::blue,
            Qt::white, QColor(255, 255, 255, 150), Qt::white, trailing);
        header.resize(360, header.sizeHint().height());
        header.show();
        QWidget *title = header.titleBlock();
        EXPECT_EQ(title->x(), 16) << c.name;
        // One line: as tall as the badge, which is taller than a 13-point line; two lines are taller.
        if (c.subtitle) {
            EXPECT_GT(title->height(), 24) << c.name;
        } else {
            EXPECT_EQ(title->height(), 24) << c.name;
        }
        QWidget *close = trailing.last();
        // QRect::right() is the last column inside, x + width - 1, so a button ending 16 short of
        // 360 has its right() at 343.
        EXPECT_EQ(close->geometry().right(), 360 - 16 - 1) << c.name;
        EXPECT_EQ(close->size(), QSize(28, 28)) << c.name;
        if (c.reset) {
            // right() is again the last column inside, so taking off 1 more leaves the free
            // columns between the two buttons, 12.
            EXPECT_EQ(close->x() - trailing.first()->geometry().right() - 1, 12) << c.name;
        }
    }
    // No trailing view: the title still sits at the leading edge.
    ToviraPanelHeader bare(QStringLiteral("Clock"), std::nullopt, QStringLiteral("calendar"), Qt::blue, Qt::white,
        Qt::gray, Qt::white, {});
    bare.resize(300, 30);
    bare.show();
    EXPECT_EQ(bare.titleBlock()->x(), 16);
}

TEST(ToviraPanelButtonsTest, HoverCrossFadeReversesFromWhereItIsAlsoUnderReduceMotion)
{
    kit::TestClock clock;
    for (const bool reduceMotion : { false, true }) {
        // The source is process-wide, so the fake stays in place until it is replaced; the test
        // ends by setting nullptr to keep it from reaching later tests.
        kit::AccessibilitySettings::setSource(std::make_unique<kit::FakeReduceMotionSource>(reduceMotion));
        ToviraPanelCloseButton close([] {});
        ToviraPanelResetButton reset([] {});
        for (ToviraPanelButton *button : { static_cast<ToviraPanelButton *>(&close), static_cast<ToviraPanelButton *>(&reset) }) {
            button->show();
            const auto fraction = [button] { return button->hoverFraction(); };
            EXPECT_EQ(fraction(), 0);
            hoverEnter(*button);
            // Half of the 0.18 seconds a full fade takes; time moves by advance() here, so the
            // reading does not depend on how fast the test runs.
            clock.advance(0.09);
            const qreal halfWay = fraction();
            // Ease-out: past half of the way at half of the time.
            EXPECT_GT(halfWay, 0.5) << reduceMotion;
            EXPECT_LT(halfWay, 1) << reduceMotion;
            hoverLeave(*button);
            // Turns back from where it was, not from 1.
            clock.advance(0.001);
            EXPECT_NEAR(fraction(), halfWay, 0.02) << reduceMotion;
            // Together with the millisecond before, this is more than a full fade, so the fraction
            // must have landed on exactly 0.
            clock.advance(0.18);
            EXPECT_EQ(fraction(), 0) << reduceMotion;
        }
    }
    kit::AccessibilitySettings::setSource(nullptr);
}

TEST(ToviraPanelButtonsTest, ClicksRunTheActionOnceAndResetIsLocalized)
{
    int closed = 0;
    int resets = 0;
    ToviraPanelCloseButton close([&] { ++closed; });
    ToviraPanelResetButton reset([&] { ++resets; });
    close.show();
    reset.show();
    // The first click is at the centre of the 28 by 28 close button, the second near the reset
    // button's corner, so reset has to react away from its middle too.
    mouseClick(&close, { 14, 14 });
    mouseClick(&reset, { 5, 5 });
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(reset.accessibleName(), QStringLiteral("Reset"));
    EXPECT_TRUE(close.accessibleName().isEmpty());
}

} // namespace
