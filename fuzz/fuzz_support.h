#pragma once

// What every fuzz driver shares: a headless application in a private scratch folder, quiet logs, and
// helpers to turn fuzz bytes into Qt values and to compare values that may hold NaN.

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>

namespace fuzz {

// Call from LLVMFuzzerInitialize: a QGuiApplication on the offscreen platform, XDG folders inside a
// scratch folder (on tmpfs when there is one, since drivers write files on every run), Qt's hash seed
// fixed so runs repeat, and log output dropped unless TOVIRA_FUZZ_VERBOSE is set.
void initialize(int *argc, char ***argv);

// The scratch folder: empty on start, removed at exit.
QString scratchDir();

// A file in the scratch folder holding exactly `bytes`; returns its path.
QString writeScratchFile(const QString &name, const QByteArray &bytes);

// Reports a broken invariant the sanitizers cannot see (a round trip that loses data) and aborts, so
// libFuzzer saves the input.
[[noreturn]] void fail(const char *what, const QString &detail = {});

// A double that is often one of the values code gets wrong: 0, -0, tiny, huge, NaN, the infinities.
double interestingDouble(FuzzedDataProvider &input);
// Text of up to `maxUnits` UTF-16 units: ASCII, characters from several scripts (emoji, CJK, Arabic,
// combining marks, newlines), or raw units that may be unpaired surrogates.
QString interestingString(FuzzedDataProvider &input, size_t maxUnits);

// Equal kinds and equal values, recursively through lists and maps; a NaN equals a NaN.
bool sameValue(const QVariant &a, const QVariant &b);

} // namespace fuzz
