// Translation files (Qt Linguist .ts XML) as the clock reads them from its resources at run time.

#include "fuzz_support.h"

#include "kit/localization_p.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeScratchFile(
        QStringLiteral("tovira_fuzz.ts"), QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    kit::localization_detail::TsTranslator translator;
    // A failed load must leave the translator empty, so that a broken file cannot supply some of
    // its texts.
    if (!translator.loadTs(path)) {
        if (!translator.isEmpty())
            fuzz::fail("a file that did not load left messages behind");
        // Returning 0 lets libFuzzer keep the input in its corpus; -1 would reject it.
        return 0;
    }
    (void)translator.fileLanguage();
    // Covers an empty source and one with a placeholder; the results are dropped, since any text
    // is acceptable.
    for (const char *source : { "Monday", "Settings", "", "%1 min" })
        (void)translator.translate(kit::localization_detail::context, source, nullptr);
    (void)translator.translate(kit::localization_detail::context, "Monday", "weekday");
    return 0;
}
