// EDID base blocks as a display reports them: any bytes, and the same bytes with the fixed header and
// checksum mended so that the descriptors behind them are read too.

#include "fuzz_support.h"

#include "kit/platform/edid.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)kit::Edid::parse(bytes);
    if (bytes.size() < 128)
        return 0;

    static const char header[] = { 0, char(0xff), char(0xff), char(0xff), char(0xff), char(0xff), char(0xff), 0 };
    bytes.replace(0, 8, QByteArray(header, 8));
    quint8 sum = 0;
    for (int i = 0; i < 127; ++i)
        sum = quint8(sum + quint8(bytes[i]));
    bytes[127] = char(quint8(256 - sum));
    const std::optional<kit::Edid> edid = kit::Edid::parse(bytes);
    if (!edid)
        fuzz::fail("a block with a valid header and checksum did not parse");
    if (edid->name != edid->name.trimmed())
        fuzz::fail("the monitor name is not trimmed", edid->name);
    return 0;
}
