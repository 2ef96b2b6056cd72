#pragma once

#include <QList>
#include <QString>

namespace kit {

// Named intervals and events for tracing, standing in for the platform's signposts. They are written
// at debug level to the logging category "tovira.Signposts", which is off unless enabled (for example
// QT_LOGGING_RULES="tovira.Signposts.debug=true"). When neither that category nor a Capture is on, a
// signpost costs one check: its message is not even formatted.
//
// Messages are printf formats ("displays=%d"), checked by the compiler. Thread-safe.
class Signpost
{
public:
    using Id = quint64;

    // A fresh identifier tying an interval's begin to its end (the platform's OSSignpostID). Never 0.
    static Id makeId();
    static bool isEnabled();

    static void begin(const char *name, Id id);
    static void begin(const char *name, Id id, const char *format, ...) Q_ATTRIBUTE_FORMAT_PRINTF(3, 4);
    static void end(const char *name, Id id);
    static void end(const char *name, Id id, const char *format, ...) Q_ATTRIBUTE_FORMAT_PRINTF(3, 4);
    static void event(const char *name);
    // An event tied to others by `id` (events of one operation share one identifier).
    static void event(const char *name, Id id);
    static void event(const char *name, const char *format, ...) Q_ATTRIBUTE_FORMAT_PRINTF(2, 3);

    // An interval from construction to destruction (or end()), with a fresh identifier. `name` must
    // outlive the interval (a string literal).
    class Interval
    {
    public:
        explicit Interval(const char *name);
        Interval(const char *name, const char *format, ...) Q_ATTRIBUTE_FORMAT_PRINTF(3, 4);
        ~Interval();
        Interval(const Interval &) = delete;
        Interval &operator=(const Interval &) = delete;

        // Ends the interval now; later calls and the destructor do nothing.
        void end();
        Id id() const { return m_id; }

    private:
        const char *m_name;
        Id m_id = 0;
        bool m_open = false;
    };

    enum class Kind { Begin, End, Event };
    struct Entry
    {
        Kind kind;
        QString name;
        Id id; // 0 for events without one
        QString message;
    };

    // While a Capture lives, signposts are on and every one is recorded in it (for tests that count
    // intervals). Captures may nest; each records what happens during its life.
    class Capture
    {
    public:
        Capture();
        ~Capture();
        Capture(const Capture &) = delete;
        Capture &operator=(const Capture &) = delete;

        QList<Entry> entries() const;
        // How many entries of `kind` named `name` were recorded.
        int count(Kind kind, const QString &name) const;

    private:
        friend class Signpost;
        QList<Entry> m_entries;
    };

private:
    static void emitEntry(Kind kind, const char *name, Id id, const QString &message);
};

} // namespace kit
