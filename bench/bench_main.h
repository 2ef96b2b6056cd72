#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// A fresh home for settings, caches and data while a bench program runs, so that it neither reads the
// user's settings (its figures would depend on them) nor writes into them.
class ScratchHome
{
public:
    ScratchHome()
    {
        if (!m_dir.isValid())
            return;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path() + QLatin1String("/config")));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_dir.path() + QLatin1String("/cache")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.path() + QLatin1String("/data")));
    }
    bool isValid() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
};

// The part every bench program's main shares once its application object exists: runs the benchmarks the
// command line selects. Exit status 1 on an argument Google Benchmark does not know.
inline int runBenchmarks(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
