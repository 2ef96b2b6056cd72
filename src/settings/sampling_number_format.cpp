#include "settings/sampling_number_format.h"

#include <charconv>
#include <cmath>

double roundedToThousandth(double value)
{
    return std::round(value * 1000.0) / 1000.0;
}

QString formattedThousandths(double value)
{
    // std::to_chars formats as printf does in the "C" locale, unlike snprintf, which follows the process
    // locale that QCoreApplication takes from the environment.
    char buffer[400];
    const std::to_chars_result result
        = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    if (result.ec != std::errc())
        return QString();
    return QString::fromLatin1(buffer, result.ptr - buffer);
}
