#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kit {

// The identity a display reports in the base block of its EDID (VESA E-EDID 1.3/1.4). Only the
// 128-byte base block is read; extension blocks are ignored.
struct Edid
{
    // The manufacturer id as the 16-bit big-endian number of bytes 8-9 (three packed letters,
    // 0x10AC for "DEL").
    quint32 vendor = 0;
    // The product code, little-endian bytes 10-11.
    quint32 product = 0;
    // The serial number, little-endian bytes 12-15; 0 when the display has none.
    quint32 serial = 0;
    // The monitor name descriptor (tag 0xFC), trimmed; empty when the block has none.
    QString name;

    bool operator==(const Edid &) const = default;

    // The identity in `data`, or none when it is shorter than 128 bytes, lacks the fixed header or its
    // base block's checksum is wrong.
    static std::optional<Edid> parse(const QByteArray &data);
};

} // namespace kit
