/*
 * Checks that a byte array begins with a valid EDID base block and decodes the display's identity
 * from it. parse() tests length, header and checksum first, and the helpers rely on the length
 * test because they index without a check of their own.
 */
#include "kit/platform/edid.h"

namespace kit {

namespace {

constexpr int BlockSize = 128;
constexpr unsigned char Header[] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
constexpr int FirstDescriptor = 54;
constexpr int DescriptorSize = 18;
constexpr int DescriptorCount = 4;
constexpr unsigned char MonitorNameTag = 0xFC;

quint32 byteAt(const QByteArray &data, int index)
{
    // Without the cast, a signed char holding 0xFF would widen to 0xFFFFFFFF and spoil the sum and
    // the shifts.
    return static_cast<quint8>(data.at(index));
}

QString monitorName(const QByteArray &data)
{
    for (int i = 0; i < DescriptorCount; ++i) {
        // The descriptors start at bytes 54, 72, 90 and 108; the last ends at 125, inside the
        // block.
        const int at = FirstDescriptor + i * DescriptorSize;
        // A display descriptor starts with a zero pixel clock; byte 3 is its tag.
        if (byteAt(data, at) != 0 || byteAt(data, at + 1) != 0 || byteAt(data, at + 3) != MonitorNameTag)
            continue;
        // A name that fills all 13 bytes has no newline to cut at.
        QByteArray text = data.mid(at + 5, 13);
        const int end = text.indexOf('\n');
        if (end >= 0)
            text.truncate(end);
        return QString::fromLatin1(text).trimmed();
    }
    return {};
}

} // namespace

std::optional<Edid> Edid::parse(const QByteArray &data)
{
    if (data.size() < BlockSize)
        return std::nullopt;
    for (int i = 0; i < int(sizeof Header); ++i) {
        if (byteAt(data, i) != Header[i])
            return std::nullopt;
    }
    quint32 sum = 0;
    for (int i = 0; i < BlockSize; ++i)
        sum += byteAt(data, i);
    // The block's bytes must add up to a multiple of 256: 4608 passes, 4609 does not.
    if (sum % 256 != 0)
        return std::nullopt;

    Edid edid;
    edid.vendor = byteAt(data, 8) << 8 | byteAt(data, 9);
    edid.product = byteAt(data, 10) | byteAt(data, 11) << 8;
    edid.serial = byteAt(data, 12) | byteAt(data, 13) << 8 | byteAt(data, 14) << 16 | byteAt(data, 15) << 24;
    edid.name = monitorName(data);
    return edid;
}

} // namespace kit
