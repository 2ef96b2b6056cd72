#pragma once

#include "kit/views/screen_info.h"

#include <QString>
#include <QUuid>

#include <optional>

// How a display identifier is made from a screen's numbers (see DisplayDescriptor).
namespace DisplayIdentifier {

struct Numbers
{
    std::optional<QUuid> uuid; // none on Linux
    quint32 vendor = 0;
    quint32 model = 0;
    quint32 serial = 0;
    quint32 unit = 0;
    quint32 displayNumber = 0;
};

// The numbers of `screen`: its EDID's, the unit number of its connector, its display number.
Numbers numbers(const kit::ScreenInfo &screen);

// The lower-case UUID; else "vendor-model-serial-unit" when any of them is not zero; else the display
// number.
QString make(const Numbers &numbers);

// The 32-bit FNV-1a hash of the connector name's UTF-8 bytes: the same for the same name in every
// process, unlike qHash, which is seeded per process. 0 for an empty name.
quint32 unitNumber(const QString &connectorName);

} // namespace DisplayIdentifier
