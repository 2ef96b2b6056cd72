/*
 * Checks the colour helpers of the faces: raising a colour's alpha to a minimum, and converting a
 * colour to sRGB. Expected colours are compared with a tolerance after the alpha change, but
 * exactly where a conversion should leave the colour as it is.
 */
#include "faces/core/face_color_functions.h"

#include "settings/settings_test_support.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

QColor rgba(double r, double g, double b, double a)
{
    return QColor::fromRgbF(float(r), float(g), float(b), float(a));
}

TEST(FaceColorFunctionsTest, WithMinimumAlphaRaisesTheAlphaToTheMinimum)
{
    struct Case
    {
        const char *name;
        QColor color;
        qreal minimum;
        QColor expected;
    };
    // A minimum of 3 is limited to 1, and a NaN minimum leaves the alpha at 0.2. The HSV row has
    // hue 0 at full saturation and value, which is pure red.
    const Case cases[] = {
        { "above the minimum kept", rgba(0.2, 0.4, 0.6, 0.6), 0.5, rgba(0.2, 0.4, 0.6, 0.6) },
        { "at the minimum kept", rgba(0.2, 0.4, 0.6, 0.5), 0.5, rgba(0.2, 0.4, 0.6, 0.5) },
        { "below the minimum raised", rgba(0.2, 0.4, 0.6, 0.2), 0.5, rgba(0.2, 0.4, 0.6, 0.5) },
        { "clear raised", rgba(1, 1, 1, 0), 0.82, rgba(1, 1, 1, 0.82) },
        { "minimum above 1 means opaque", rgba(0.2, 0.4, 0.6, 0.2), 3, rgba(0.2, 0.4, 0.6, 1) },
        { "NaN minimum raises nothing", rgba(0.2, 0.4, 0.6, 0.2), std::numeric_limits<qreal>::quiet_NaN(),
            rgba(0.2, 0.4, 0.6, 0.2) },
        { "HSV converted to sRGB", QColor::fromHsvF(0, 1, 1, 0.1f), 0.5, rgba(1, 0, 0, 0.5) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QColor result = withMinimumAlpha(c.color, c.minimum);
        EXPECT_TRUE(colorsNear(result, c.expected));
        // The result has to be in RGB form even when the input was HSV.
        EXPECT_EQ(result.spec(), QColor::Rgb);
    }
}

TEST(FaceColorFunctionsTest, AnInvalidColourCannotBeConverted)
{
    EXPECT_EQ(srgbColor(QColor()), std::nullopt);
    // An invalid colour stays invalid instead of turning into black with the minimum alpha.
    EXPECT_FALSE(withMinimumAlpha(QColor(), 0.5).isValid());
    // Extended-range colours are sRGB already and keep their components beyond 0…1.
    const QColor extended = QColor::fromRgbF(1.5f, 0, 0);
    EXPECT_EQ(srgbColor(extended), extended);
}

} // namespace
