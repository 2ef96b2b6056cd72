// The monitor of presses outside our windows: the backend watches only while some handler is installed,
// every installed handler hears each press, and a window system without the facility installs nothing.
#include "kit/widgets/global_click_monitor.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the window system, so that a test can play a press outside the windows by calling
// the stored callback. The monitor hands that callback to start() and has it dropped by stop();
// the counters show when it does either. Each refused start is counted too, but leaves the
// callback empty. The monitor takes ownership of the backend, so a test that wants to look inside
// keeps a raw pointer, which is good only while the monitor holds the backend.
class FakeBackend final : public kit::GlobalClickBackend
{
public:
    explicit FakeBackend(bool available)
        : available(available)
    {
    }
    bool start(std::function<void()> onOutsidePress) override
    {
        ++starts;
        if (available)
            press = std::move(onOutsidePress);
        return available;
    }
    void stop() override
    {
        ++stops;
        press = nullptr;
    }
    bool available;
    int starts = 0;
    int stops = 0;
    std::function<void()> press;
};

TEST(GlobalClickMonitorTest, TheBackendWatchesOnlyWhileAHandlerIsInstalled)
{
    auto *backend = new FakeBackend(true);
    kit::GlobalClickMonitor monitor { std::unique_ptr<kit::GlobalClickBackend>(backend) };
    EXPECT_EQ(backend->starts, 0);
    int first = 0;
    int second = 0;
    const auto a = monitor.addMonitor([&first] { ++first; });
    const auto b = monitor.addMonitor([&second] { ++second; });
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, a);
    EXPECT_EQ(backend->starts, 1);
    backend->press();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    monitor.removeMonitor(a);
    // The second handler is still installed, so the backend has to keep watching; the next press
    // raises its count to 2 while the first stays at 1.
    EXPECT_EQ(backend->stops, 0);
    backend->press();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    monitor.removeMonitor(b);
    EXPECT_EQ(backend->stops, 1);
    EXPECT_FALSE(backend->press);
    monitor.removeMonitor(b);
    monitor.removeMonitor(0);
    EXPECT_EQ(backend->stops, 1) << "unknown tokens are ignored";
}

TEST(GlobalClickMonitorTest, AHandlerMayRemoveItselfAndOthersWhileCalled)
{
    auto *backend = new FakeBackend(true);
    kit::GlobalClickMonitor monitor { std::unique_ptr<kit::GlobalClickBackend>(backend) };
    int calls = 0;
    // Declared ahead of the handlers, which capture them by reference: the values are filled in
    // when addMonitor returns, and the first handler reads them only during the press.
    kit::GlobalClickMonitor::Token first = 0;
    kit::GlobalClickMonitor::Token second = 0;
    first = monitor.addMonitor([&] {
        ++calls;
        monitor.removeMonitor(first);
        monitor.removeMonitor(second);
    });
    second = monitor.addMonitor([&] { ++calls; });
    // A copy is called, because removing the last handler makes the backend clear its own callback
    // while the press is still being delivered. Calling backend->press directly would destroy the
    // function object during its own call.
    const std::function<void()> press = backend->press;
    press();
    EXPECT_EQ(calls, 1) << "the second was removed before its turn";
    EXPECT_EQ(monitor.monitorCount(), 0);
    EXPECT_EQ(backend->stops, 1);
}

TEST(GlobalClickMonitorTest, WithoutTheFacilityNothingIsInstalled)
{
    auto *backend = new FakeBackend(false);
    kit::GlobalClickMonitor monitor { std::unique_ptr<kit::GlobalClickBackend>(backend) };
    // Token 0 means that nothing was installed, and the refused handler is not kept either.
    EXPECT_EQ(monitor.addMonitor([] { }), 0u);
    EXPECT_EQ(monitor.monitorCount(), 0);
    EXPECT_EQ(monitor.addMonitor([] { }), 0u);
    EXPECT_EQ(backend->starts, 2) << "asked again: a window system may offer it later";
}

TEST(GlobalClickMonitorTest, TheCurrentMonitorGoesWithIt)
{
    {
        kit::GlobalClickMonitor monitor { std::make_unique<FakeBackend>(true) };
        kit::GlobalClickMonitor::setCurrent(&monitor);
        EXPECT_EQ(kit::GlobalClickMonitor::current(), &monitor);
    }
    // The monitor's end must clear the current pointer, or it would dangle here and in later
    // tests.
    EXPECT_EQ(kit::GlobalClickMonitor::current(), nullptr);
}

} // namespace
