// What the process metrics cost while the panel is open: one reading of this process under /proc with 4
// and 32 threads (on the sampling queue every 3 s), and the metrics row drawn again after a publication
// (on the main thread).
#include "bench_main.h"

#include "kit/platform/linux/proc_process_sample_source.h"
#include "kit/process_sample_source.h"
#include "menupanel/menu_metrics_row.h"
#include "providers/process_metrics_provider.h"

#include <QApplication>
#include <QImage>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Threads that wait, as the application's idle threads do, until the holder is destroyed.
class IdleThreads
{
public:
    explicit IdleThreads(int count)
    {
        for (int i = 0; i < count; ++i)
            m_threads.emplace_back([this] {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stop; });
            });
    }
    ~IdleThreads()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        for (std::thread &thread : m_threads)
            thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::vector<std::thread> m_threads;
};

void BM_SampleThisProcess(benchmark::State &state)
{
    // The main thread, which runs the benchmark, counts among them.
    IdleThreads threads(int(state.range(0)) - 1);
    kit::ProcProcessSampleSource source;
    for (auto _ : state)
        benchmark::DoNotOptimize(source.sample());
}
BENCHMARK(BM_SampleThisProcess)->Arg(4)->Arg(32)->Unit(benchmark::kMicrosecond);

void BM_MetricsRowRepaintAfterPublish(benchmark::State &state)
{
    auto source = std::make_shared<kit::FakeProcessSampleSource>(1);
    ProcessMetricsProvider provider(source);
    MenuMetricsRow row(provider);
    row.resize(320, row.sizeHint().height());
    QImage image(row.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    quint64 megabytes = 80;
    for (auto _ : state) {
        // A new footprint each round, so the text and its layout change as after a real sample.
        source->setSample({ ++megabytes * 1024 * 1024, std::nullopt, std::nullopt });
        provider.start();
        provider.waitForQueuedSamples();
        QCoreApplication::processEvents();
        image.fill(Qt::transparent);
        row.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(image.constBits());
    }
    provider.stop();
}
BENCHMARK(BM_MetricsRowRepaintAfterPublish)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ScratchHome home;
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
