// Colour texts and gradient angles as they come back from the defaults: hex colours in every spelling,
// colours with out-of-range or non-finite components, and angles of every stored kind.

#include "fuzz_support.h"

#include "settings/color_functions.h"
#include "settings/user_settings_stored_values.h"

#include <QDateTime>

#include <cmath>

namespace {

// Accepts only '#' followed by six uppercase hex digits, so "#ff00aa" and "#FFF" both fail. The
// size is tested first, which keeps text[0] and the loop's indexes inside the string even when it
// is empty.
bool isCanonicalHex(const QString &text)
{
    if (text.size() != 7 || text[0] != u'#')
        return false;
    for (qsizetype i = 1; i < 7; ++i) {
        const QChar c = text[i];
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

// The two readers are held to different rules. colorFromHex must give a valid, opaque colour for
// any text, while colorFromStoredHex may refuse a text but must not return an unusable colour.
void checkColorText(const QString &text)
{
    const QColor color = colorFromHex(text);
    if (!color.isValid() || color.alpha() != 255)
        fuzz::fail("colorFromHex gave an invalid or translucent colour", text);
    const QString hex = hexString(color);
    if (!isCanonicalHex(hex))
        fuzz::fail("hexString is not #RRGGBB", text + QStringLiteral(" -> ") + hex);
    // Starts from hex rather than text, since the input may be spelled differently; only the
    // written form has to come back unchanged.
    if (hexString(colorFromHex(hex)) != hex)
        fuzz::fail("a colour text does not survive a round trip", hex);
    if (const std::optional<QColor> stored = colorFromStoredHex(text)) {
        if (!stored->isValid() || !isCanonicalHex(hexString(*stored)))
            fuzz::fail("colorFromStoredHex gave an unusable colour", text);
    }
    // A refusal becomes an invalid QColor here, which equals no valid colour, so a missing value
    // fails the comparison too.
    if (colorFromStoredHex(hex).value_or(QColor()) != colorFromHex(hex))
        fuzz::fail("a written colour text does not read back", hex);
}

void checkColorComponents(FuzzedDataProvider &input)
{
    const double r = fuzz::interestingDouble(input);
    const double g = fuzz::interestingDouble(input);
    const double b = fuzz::interestingDouble(input);
    const double a = fuzz::interestingDouble(input);
    // A red, green or blue outside 0…1 makes an extended-RGB colour and an alpha outside it an
    // invalid one; hexString still has to write #RRGGBB.
    const QColor color = QColor::fromRgbF(float(r), float(g), float(b), float(a));
    const QString hex = hexString(color);
    if (!isCanonicalHex(hex))
        fuzz::fail("hexString of a computed colour is not #RRGGBB", hex);
    const double luminance = colorLuminance(colorFromHex(hex));
    // Written as a negated range so that NaN fails: both comparisons are false for it, and "less
    // than 0 or greater than 1" would let it pass.
    if (!(luminance >= 0.0 && luminance <= 1.0))
        fuzz::fail("luminance outside 0…1", QString::number(luminance));
    (void)contrastingTextColor(color);
    const QColor blend = interpolateColor(color, colorFromHex(hex), fuzz::interestingDouble(input));
    (void)hexString(blend);
}

QVariant storedAngle(FuzzedDataProvider &input)
{
    switch (input.ConsumeIntegralInRange<int>(0, 7)) {
    case 0:
        return fuzz::interestingDouble(input);
    case 1:
        return QVariant::fromValue(input.ConsumeIntegral<qint64>());
    case 2:
        return input.ConsumeBool();
    case 3:
        return fuzz::interestingString(input, 32);
    case 4:
        // Seventeen significant digits are enough to read a finite double back exactly.
        return QString::number(fuzz::interestingDouble(input), 'g', 17);
    case 5:
        return QByteArray::fromStdString(input.ConsumeRandomLengthString(16));
    case 6:
        return QVariantList { fuzz::interestingDouble(input) };
    default:
        // An invalid QVariant, as a lookup without a stored value gives.
        return QVariant();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    // fromLatin1 maps each byte to one character, so this branch reaches U+0000 to U+00FF without
    // any decoding errors.
    checkColorText(input.ConsumeBool() ? fuzz::interestingString(input, 16)
                                       : QString::fromLatin1(input.ConsumeRandomLengthString(16)));
    checkColorComponents(input);
    const double angle = angleFromStoredValue(storedAngle(input));
    // Both ends are allowed, and NaN fails as it does for the luminance.
    if (!(angle >= 0.0 && angle <= 360.0))
        fuzz::fail("a stored angle outside 0…360", QString::number(angle));
    (void)backgroundPresetFromStoredString(fuzz::interestingString(input, 24));
    return 0;
}
