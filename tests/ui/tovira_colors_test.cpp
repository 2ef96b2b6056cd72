// The colour tokens: exact values, the accent resolved by appearance at paint time.
#include "ui/tovira_colors.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>

namespace {

using Name = kit::Appearance::Name;

TEST(ToviraColorsTest, TokensHaveTheirExactValues)
{
    EXPECT_EQ(ToviraColors::accentDark(), QColor(242, 166, 77));
    EXPECT_EQ(ToviraColors::accentLight(), QColor(173, 97, 27));
    EXPECT_EQ(ToviraColors::accent(Name::dark), QColor(242, 166, 77));
    EXPECT_EQ(ToviraColors::accent(Name::light), QColor(173, 97, 27));
    // Qt keeps a colour's alpha in 16 bits, so 0.18 comes back almost exactly; rounded to 8 bits
    // it would be 46/255, about 0.1804, and miss this tolerance.
    EXPECT_NEAR(ToviraColors::accentFill(Name::dark).alphaF(), 0.18f, 1e-4);
    // rgb() reports the colour as opaque, so this compares the three channels and leaves the
    // opacity out.
    EXPECT_EQ(ToviraColors::accentFill(Name::dark).rgb(), QColor(242, 166, 77).rgb());
    EXPECT_EQ(ToviraColors::accentFill(Name::light).rgb(), QColor(173, 97, 27).rgb());
    EXPECT_EQ(ToviraColors::shadow().rgb(), QColor(Qt::black).rgb());
    EXPECT_NEAR(ToviraColors::shadow().alphaF(), 0.16f, 1e-4);

    // Neighbouring tokens differ by as little as 0.003: in 8 bits 0.065 and 0.068 would both
    // become 17/255, so the fine tolerance is what tells them apart.
    const struct
    {
        QColor token;
        float opacity;
    } whites[] = {
        { ToviraColors::whiteOverlay036(), 0.036f },
        { ToviraColors::whiteOverlay045(), 0.045f },
        { ToviraColors::whiteOverlay055(), 0.055f },
        { ToviraColors::whiteOverlay060(), 0.06f },
        { ToviraColors::whiteOverlay065(), 0.065f },
        { ToviraColors::whiteOverlay068(), 0.068f },
        { ToviraColors::whiteOverlay082(), 0.082f },
        { ToviraColors::whiteOverlay100(), 0.1f },
    };
    for (const auto &white : whites) {
        EXPECT_EQ(white.token.rgb(), QColor(Qt::white).rgb());
        EXPECT_NEAR(white.token.alphaF(), white.opacity, 1e-4);
    }
}

// Lookup starts at the widget and climbs to its parent: the child takes the window's dark, then
// its own light, and std::nullopt takes its own away so that the window's dark shows through
// again.
TEST(ToviraColorsTest, AWidgetsAccentFollowsItsNearestOwnAppearance)
{
    QWidget window;
    auto *child = new QWidget(&window);
    ToviraColors::setAppearance(&window, Name::dark);
    EXPECT_EQ(ToviraColors::accent(child), ToviraColors::accentDark());
    ToviraColors::setAppearance(child, Name::light);
    EXPECT_EQ(ToviraColors::accent(child), ToviraColors::accentLight());
    EXPECT_EQ(ToviraColors::accentFill(&window), ToviraColors::accentFill(Name::dark));
    ToviraColors::setAppearance(child, std::nullopt);
    EXPECT_EQ(ToviraColors::accent(child), ToviraColors::accentDark());
}

TEST(ToviraColorsTest, AnOwnAppearanceGoesWithItsWidget)
{
    const Name system = kit::Appearance::shared().name();
    // The opposite of the system's, so an entry left behind by the deleted widget would show up as
    // a wrong answer below.
    const Name other = system == Name::dark ? Name::light : Name::dark;
    // A widget made after one is deleted often takes its address.
    auto *gone = new QWidget;
    ToviraColors::setAppearance(gone, other);
    delete gone;
    const auto fresh = std::make_unique<QWidget>();
    EXPECT_EQ(ToviraColors::appearanceOf(fresh.get()), system);
    // With no appearance set on it or its parent, the lookup ends at the system's.
    const auto child = std::make_unique<QWidget>(fresh.get());
    EXPECT_EQ(ToviraColors::appearanceOf(child.get()), system);
}

} // namespace
