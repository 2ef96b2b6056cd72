// Cost of the user-defaults store: typed reads, a write of a few keys, and the write and load of a
// 200-entry dictionary (the size of a large settings document). Sets and removes cost the calling (main)
// thread only the change in memory; the file is written on a background queue. BM_SetAndFlush waits for
// the file as well: the whole cost of a write, the atomic file replacement included.
#include "bench_main.h"
#include "kit/defaults.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

QString benchFile(const char *name)
{
    return kit::Defaults::directory() + u'/' + QString::fromUtf8(name) + QLatin1String(".json");
}

QVariantMap dictionaryOf(int entries)
{
    QVariantMap dictionary;
    for (int i = 0; i < entries; ++i) {
        dictionary.insert(QStringLiteral("display-%1").arg(i),
            QVariantMap { { QStringLiteral("faceId"), QStringLiteral("flip-type") },
                { QStringLiteral("scale"), 1.0 + i / 100.0 }, { QStringLiteral("order"), qint64(i) },
                { QStringLiteral("synced"), i % 2 == 0 } });
    }
    return dictionary;
}

void BM_ReadKeys(benchmark::State &state)
{
    kit::Defaults defaults(benchFile("read"));
    defaults.set(QStringLiteral("tovira_shows_seconds"), true);
    defaults.set(QStringLiteral("tovira_clock_scale"), 1.25);
    defaults.set(QStringLiteral("tovira_selected_face"), QStringLiteral("flip-type"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(defaults.boolValue(QStringLiteral("tovira_shows_seconds")));
        benchmark::DoNotOptimize(defaults.doubleValue(QStringLiteral("tovira_clock_scale")));
        benchmark::DoNotOptimize(defaults.string(QStringLiteral("tovira_selected_face")));
    }
}
BENCHMARK(BM_ReadKeys);

void BM_SetAndReadKeys(benchmark::State &state)
{
    kit::Defaults defaults(benchFile("set"));
    qint64 n = 0;
    for (auto _ : state) {
        ++n;
        defaults.set(QStringLiteral("tovira_clock_scale"), 1.0 + double(n % 100) / 100.0);
        defaults.set(QStringLiteral("tovira_clock_offset_x"), double(n % 7));
        defaults.set(QStringLiteral("tovira_multidisplay_schema_version"), n);
        benchmark::DoNotOptimize(defaults.doubleValue(QStringLiteral("tovira_clock_scale")));
        benchmark::DoNotOptimize(defaults.integer(QStringLiteral("tovira_multidisplay_schema_version")));
    }
}
BENCHMARK(BM_SetAndReadKeys)->Unit(benchmark::kMicrosecond);

void BM_SetAndFlush(benchmark::State &state)
{
    kit::Defaults defaults(benchFile("flush"));
    qint64 n = 0;
    for (auto _ : state) {
        defaults.set(QStringLiteral("tovira_clock_scale"), 1.0 + double(++n % 100) / 100.0);
        kit::Defaults::flush();
    }
}
BENCHMARK(BM_SetAndFlush)->Unit(benchmark::kMicrosecond);

void BM_WriteDictionary200(benchmark::State &state)
{
    kit::Defaults defaults(benchFile("dictionary"));
    const QVariantMap dictionary = dictionaryOf(200);
    qint64 n = 0;
    for (auto _ : state) {
        // A changed revision each time, so every iteration really writes.
        defaults.set(QStringLiteral("tovira_multidisplay_settings_v2"),
            QVariantMap { { QStringLiteral("displays"), dictionary }, { QStringLiteral("revision"), ++n } });
    }
}
BENCHMARK(BM_WriteDictionary200)->Unit(benchmark::kMicrosecond);

void BM_LoadDictionary200(benchmark::State &state)
{
    const QString file = benchFile("load");
    kit::Defaults(file).set(QStringLiteral("tovira_multidisplay_settings_v2"), dictionaryOf(200));
    for (auto _ : state) {
        kit::Defaults defaults(file);
        benchmark::DoNotOptimize(defaults.dictionary(QStringLiteral("tovira_multidisplay_settings_v2")));
    }
}
BENCHMARK(BM_LoadDictionary200)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    const ScratchHome home;
    if (!home.isValid())
        return 2;
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
