/*
 * Records named begin, end and event marks, both as debug log lines and into the Capture objects
 * alive at the time. The public calls first ask isEnabled(), so message formatting is skipped when
 * nobody listens, and then pass through emitEntry. Captures register themselves in a shared list
 * guarded by one mutex, which also guards their entries. Interval pairs a begin with an end
 * through its lifetime.
 */
#include "kit/signpost.h"

#include <QLoggingCategory>
#include <QMutex>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <vector>

namespace kit {

namespace {

// The category's own object, created with debug off, so signposts stay silent unless a logging rule
// turns them on.
Q_LOGGING_CATEGORY(signpostLog, "tovira.Signposts", QtInfoMsg)

std::atomic<Signpost::Id> nextId { 1 };
// Mirrors the length of the captures() list, so that isEnabled() and emitEntry can tell without
// locking that there is none.
std::atomic<int> activeCaptures { 0 };

QMutex &captureMutex()
{
    static QMutex mutex;
    return mutex;
}

// Callers must hold captureMutex() for as long as they use the list.
std::vector<Signpost::Capture *> &captures()
{
    static std::vector<Signpost::Capture *> list;
    return list;
}

const char *kindName(Signpost::Kind kind)
{
    switch (kind) {
    case Signpost::Kind::Begin:
        return "begin";
    case Signpost::Kind::End:
        return "end";
    case Signpost::Kind::Event:
        return "event";
    }
    return "";
}

QString formatMessage(const char *format, va_list args)
{
    return QString::vasprintf(format, args);
}

} // namespace

Signpost::Id Signpost::makeId()
{
    return nextId.fetch_add(1, std::memory_order_relaxed);
}

bool Signpost::isEnabled()
{
    return activeCaptures.load(std::memory_order_relaxed) > 0 || signpostLog().isDebugEnabled();
}

// The log line and the captures are served independently: qCDebug checks the category itself, so a
// capture gets its entries even when logging is off. An id of 0 means no id and is left out of the
// line; name "load", id 7 and message "3 files" give "begin load #7 3 files".
void Signpost::emitEntry(Kind kind, const char *name, Id id, const QString &message)
{
    qCDebug(signpostLog).noquote().nospace()
        << kindName(kind) << ' ' << name << (id ? QStringLiteral(" #%1").arg(id) : QString())
        << (message.isEmpty() ? QString() : u' ' + message);
    if (activeCaptures.load(std::memory_order_relaxed) == 0)
        return;
    QMutexLocker lock(&captureMutex());
    // The lock is held for the whole loop, so a capture cannot be destroyed while its entries are
    // being appended.
    for (Capture *capture : captures())
        capture->m_entries.append(Entry { kind, QString::fromUtf8(name), id, message });
}

void Signpost::begin(const char *name, Id id)
{
    if (isEnabled())
        emitEntry(Kind::Begin, name, id, {});
}

void Signpost::begin(const char *name, Id id, const char *format, ...)
{
    if (!isEnabled())
        return;
    va_list args;
    va_start(args, format);
    const QString message = formatMessage(format, args);
    va_end(args);
    emitEntry(Kind::Begin, name, id, message);
}

void Signpost::end(const char *name, Id id)
{
    // Enabled state is checked afresh here, so an end can be recorded whose begin was not.
    // Interval avoids this by remembering its begin.
    if (isEnabled())
        emitEntry(Kind::End, name, id, {});
}

void Signpost::end(const char *name, Id id, const char *format, ...)
{
    if (!isEnabled())
        return;
    va_list args;
    va_start(args, format);
    const QString message = formatMessage(format, args);
    va_end(args);
    emitEntry(Kind::End, name, id, message);
}

void Signpost::event(const char *name)
{
    if (isEnabled())
        emitEntry(Kind::Event, name, 0, {});
}

void Signpost::event(const char *name, Id id)
{
    if (isEnabled())
        emitEntry(Kind::Event, name, id, {});
}

void Signpost::event(const char *name, const char *format, ...)
{
    if (!isEnabled())
        return;
    va_list args;
    va_start(args, format);
    const QString message = formatMessage(format, args);
    va_end(args);
    emitEntry(Kind::Event, name, 0, message);
}

Signpost::Interval::Interval(const char *name)
    : m_name(name)
{
    // When disabled, no id is used up and m_open is left alone, which later makes end() do
    // nothing.
    if (isEnabled()) {
        m_id = makeId();
        m_open = true;
        emitEntry(Kind::Begin, m_name, m_id, {});
    }
}

Signpost::Interval::Interval(const char *name, const char *format, ...)
    : m_name(name)
{
    if (!isEnabled())
        return;
    m_id = makeId();
    m_open = true;
    va_list args;
    va_start(args, format);
    const QString message = formatMessage(format, args);
    va_end(args);
    emitEntry(Kind::Begin, m_name, m_id, message);
}

Signpost::Interval::~Interval()
{
    end();
}

void Signpost::Interval::end()
{
    // An interval whose begin was not recorded records no end either.
    if (!m_open)
        return;
    // Cleared so that the destructor records no second end after an explicit call to end(). No
    // isEnabled() check is needed, as emitEntry finds out who is listening.
    m_open = false;
    emitEntry(Kind::End, m_name, m_id, {});
}

Signpost::Capture::Capture()
{
    QMutexLocker lock(&captureMutex());
    captures().push_back(this);
    activeCaptures.fetch_add(1, std::memory_order_relaxed);
}

Signpost::Capture::~Capture()
{
    // Waits for an emitEntry in progress on another thread, and leaves the list before the entries
    // are destroyed.
    QMutexLocker lock(&captureMutex());
    auto &list = captures();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    activeCaptures.fetch_sub(1, std::memory_order_relaxed);
}

QList<Signpost::Entry> Signpost::Capture::entries() const
{
    // Returns a copy made under the lock, since other threads may still be appending.
    QMutexLocker lock(&captureMutex());
    return m_entries;
}

int Signpost::Capture::count(Kind kind, const QString &name) const
{
    QMutexLocker lock(&captureMutex());
    return int(std::count_if(m_entries.cbegin(), m_entries.cend(),
        [&](const Entry &entry) { return entry.kind == kind && entry.name == name; }));
}

} // namespace kit
