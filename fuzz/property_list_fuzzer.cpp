// Property lists from untrusted files, in both formats: the bytes as they come (XML or whatever they
// start with), and the same bytes behind the binary magic, so that the binary reader sees every input.

#include "fuzz_support.h"

#include "kit/media/property_list.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::initialize(argc, argv);
    return 0;
}

namespace {

void check(const kit::PropertyList::Result &result)
{
    if (result.isValid() != result.value.isValid())
        fuzz::fail("a result that is valid without a value, or refused with one", result.error);
    if (!result.format)
        fuzz::fail("a result without the format that was read");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    check(kit::PropertyList::read(bytes));
    if (!bytes.startsWith("bplist00"))
        check(kit::PropertyList::readBinary(QByteArrayLiteral("bplist00") + bytes));
    return 0;
}
