// The multi-display diagnostics log as stored in the defaults (a JSON array of events), read back when
// the recorder starts and then recorded on.
//
// Invariants: every event read writes and reads back unchanged; after a record the stored log holds the
// events read (the newest maxEventCount) and the new one.

#include "fuzz_support.h"

#include "kit/defaults.h"
#include "kit/test_clock.h"
#include "settings/multi_display_diagnostics.h"

#include <QDir>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    kit::TestClock clock;
    QDir folder(fuzz::scratchDir() + QStringLiteral("/diagnostics"));
    folder.removeRecursively();
    folder.mkpath(QStringLiteral("."));
    kit::Defaults defaults(folder.filePath(QStringLiteral("settings.json")));
    const QString key = MultiDisplayDiagnostics::eventsKey;
    defaults.set(key, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));

    const QList<MultiDisplayDiagnosticEvent> loaded = MultiDisplayDiagnostics::loadEvents(defaults, key);
    for (const MultiDisplayDiagnosticEvent &event : loaded) {
        const std::optional<QJsonObject> json = event.toJson();
        if (!json)
            fuzz::fail("an event read cannot be written", event.event);
        if (MultiDisplayDiagnosticEvent::fromJson(*json) != event)
            fuzz::fail("an event changes when written and read", event.event);
    }

    MultiDisplayDiagnostics diagnostics(defaults);
    if (diagnostics.events() != loaded)
        fuzz::fail("the recorder reads other events than loadEvents");
    diagnostics.recordSync(2, 1, 1, 2);
    const QList<MultiDisplayDiagnosticEvent> stored = MultiDisplayDiagnostics::loadEvents(defaults, key);
    QList<MultiDisplayDiagnosticEvent> expected = loaded;
    expected.append(diagnostics.events().last());
    while (expected.size() > MultiDisplayDiagnostics::maxEventCount)
        expected.removeFirst();
    if (stored != expected)
        fuzz::fail("the stored log is not the events read and the one recorded");
    return 0;
}
