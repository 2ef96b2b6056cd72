// The stored multi-display document and the records inside it, read from any JSON text.
//
// Invariant: a document that decodes encodes, and decodes again to the same document.

#include "fuzz_support.h"

#include "settings/multi_display_settings_envelope.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<MultiDisplaySettingsEnvelope> envelope = MultiDisplaySettingsEnvelope::fromJsonData(bytes);
    if (!envelope)
        return 0;
    const std::optional<QByteArray> written = envelope->toJsonData();
    if (!written)
        fuzz::fail("a document that decoded cannot be encoded", QString::fromUtf8(bytes));
    const std::optional<MultiDisplaySettingsEnvelope> again = MultiDisplaySettingsEnvelope::fromJsonData(*written);
    if (!again)
        fuzz::fail("a written document does not decode", QString::fromUtf8(*written));
    if (!(*again == *envelope))
        fuzz::fail("a document changes when written and read", QString::fromUtf8(*written));
    return 0;
}
