#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <sstream>

// Readable failure messages for the Qt values these tests compare.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QColor &color, std::ostream *os)
{
    *os << "rgba(" << color.redF() << ", " << color.greenF() << ", " << color.blueF() << ", "
        << color.alphaF() << ")";
}

inline void PrintTo(const QRectF &rect, std::ostream *os)
{
    *os << "(" << rect.x() << ", " << rect.y() << ", " << rect.width() << ", " << rect.height() << ")";
}

// Expected colours are written as Qt parses them ("#RRGGBB"), independently of the code under test.
inline QColor qtColor(const char *hex)
{
    return QColor(QString::fromLatin1(hex));
}

// Components within `tolerance` (QColor keeps 16 bits per component).
inline ::testing::AssertionResult colorsNear(
    const QColor &actual, const QColor &expected, double tolerance = 1e-4)
{
    const double differences[] = { actual.redF() - expected.redF(), actual.greenF() - expected.greenF(),
        actual.blueF() - expected.blueF(), actual.alphaF() - expected.alphaF() };
    for (double difference : differences) {
        if (std::abs(difference) > tolerance) {
            ::testing::AssertionResult failure = ::testing::AssertionFailure();
            std::ostringstream text;
            PrintTo(actual, &text);
            text << " is not ";
            PrintTo(expected, &text);
            return failure << text.str();
        }
    }
    return ::testing::AssertionSuccess();
}

// The sRGB blend from + s × (to − from) of two opaque colours, worked out here from the formula.
inline QColor blendOf(const char *fromHex, const char *toHex, double s)
{
    const QColor from = qtColor(fromHex);
    const QColor to = qtColor(toHex);
    const auto mix = [s](double a, double b) { return a + s * (b - a); };
    return QColor::fromRgbF(float(mix(from.redF(), to.redF())), float(mix(from.greenF(), to.greenF())),
        float(mix(from.blueF(), to.blueF())));
}

inline ::testing::AssertionResult rectsNear(
    const QRectF &actual, const QRectF &expected, double tolerance = 1e-9)
{
    if (std::abs(actual.x() - expected.x()) <= tolerance && std::abs(actual.y() - expected.y()) <= tolerance
        && std::abs(actual.width() - expected.width()) <= tolerance
        && std::abs(actual.height() - expected.height()) <= tolerance)
        return ::testing::AssertionSuccess();
    std::ostringstream text;
    PrintTo(actual, &text);
    text << " is not ";
    PrintTo(expected, &text);
    return ::testing::AssertionFailure() << text.str();
}
