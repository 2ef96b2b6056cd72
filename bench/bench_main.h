#pragma once

#include <benchmark/benchmark.h>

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
