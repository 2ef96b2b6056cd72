/*
 * Hands presses that the backend reports outside the process's windows to the installed handlers.
 * addMonitor() starts the backend for the first handler and removeMonitor() stops it after the
 * last, with the running flag recording which state it is in. A report enters pressedOutside()
 * through a weak reference to a shared cell that the destructor clears, so neither a late report
 * nor a handler that destroys the monitor leads to freed state.
 */
#include "kit/widgets/global_click_monitor.h"

#include "kit/log.h"


#include <map>
#include <vector>

namespace kit {

namespace {

GlobalClickMonitor *g_current = nullptr;
bool g_toldUnavailable = false;

const QLoggingCategory &log()
{
    return Log::category("GlobalClickMonitor");
}

} // namespace

struct GlobalClickMonitor::Private
{
    std::unique_ptr<GlobalClickBackend> backend;
    std::map<Token, std::function<void()>> handlers;
    // Counting starts at 1 because addMonitor() returns 0 for failure.
    Token nextToken = 1;
    bool running = false;
    // Cleared when the monitor goes, so a press reported afterwards is dropped.
    std::shared_ptr<GlobalClickMonitor *> self;
};

GlobalClickBackend::~GlobalClickBackend() = default;

GlobalClickMonitor::GlobalClickMonitor(std::unique_ptr<GlobalClickBackend> backend)
    : d(std::make_unique<Private>())
{
    d->backend = std::move(backend);
    d->self = std::make_shared<GlobalClickMonitor *>(this);
}

GlobalClickMonitor::~GlobalClickMonitor()
{
    *d->self = nullptr;
    if (d->running && d->backend)
        d->backend->stop();
    // Another monitor may have been installed since; only this one's own entry is cleared.
    if (g_current == this)
        g_current = nullptr;
}

GlobalClickMonitor *GlobalClickMonitor::current()
{
    return g_current;
}

void GlobalClickMonitor::setCurrent(GlobalClickMonitor *monitor)
{
    g_current = monitor;
}

GlobalClickMonitor::Token GlobalClickMonitor::addMonitor(std::function<void()> handler)
{
    if (!handler)
        return 0;
    if (!d->running) {
        std::weak_ptr<GlobalClickMonitor *> self = d->self;
        d->running = d->backend && d->backend->start([self] {
            if (const auto alive = self.lock(); alive && *alive)
                (*alive)->pressedOutside();
        });
        // The running flag stays false, so the next addMonitor() tries the backend again, though
        // the log line is not repeated.
        if (!d->running) {
            if (!g_toldUnavailable)
                qCInfo(log) << "the window system reports no presses outside our windows";
            g_toldUnavailable = true;
            return 0;
        }
    }
    const Token token = d->nextToken++;
    d->handlers.emplace(token, std::move(handler));
    return token;
}

void GlobalClickMonitor::removeMonitor(Token token)
{
    if (d->handlers.erase(token) == 0 || !d->handlers.empty() || !d->running)
        return;
    d->running = false;
    d->backend->stop();
}

int GlobalClickMonitor::monitorCount() const
{
    return int(d->handlers.size());
}

void GlobalClickMonitor::pressedOutside()
{
    // A handler may remove itself or others: only those still installed are called.
    std::vector<Token> tokens;
    // A handler installed during this pass has no token in the list and first hears of the next
    // press.
    for (const auto &entry : d->handlers)
        tokens.push_back(entry.first);
    const std::weak_ptr<GlobalClickMonitor *> self = d->self;
    for (const Token token : tokens) {
        const auto alive = self.lock();
        if (!alive || !*alive)
            return;
        const auto it = d->handlers.find(token);
        if (it == d->handlers.end())
            continue;
        // Called through a copy, because a handler that removes itself destroys the function held
        // in the map.
        const std::function<void()> handler = it->second;
        handler();
    }
}

} // namespace kit
