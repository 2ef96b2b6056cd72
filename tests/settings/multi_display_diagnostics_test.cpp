/*
 * Checks an event log that goes both to Qt's message output and, as a JSON array, into the
 * settings store. A recorded event is appended to those loaded at construction, the list is cut to
 * the newest 200, and the result is written back; a stored log that cannot be read counts as empty
 * until the next record replaces it. The fixture gives each test its own settings file and a clock
 * set to a fixed instant. Tests read the outcome back through loadEvents or through a second store
 * opened on the same file.
 */
#include "settings/multi_display_diagnostics.h"

#include "kit/defaults.h"
#include "kit/test_clock.h"
#include "settings_test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace {

const QString eventsKey = u"tovira_multidisplay_diagnostic_events"_s;

// Collects the messages of the "multidisplay" category while alive.
class LogCapture
{
public:
    // The defaulted comparison checks the severity together with the text, so an error logged as
    // mere information fails.
    struct Message
    {
        QtMsgType type;
        QString text;
        bool operator==(const Message &) const = default;
    };

    LogCapture()
    {
        // The list is static and outlives each capture, so it must be emptied before the new
        // handler starts to fill it.
        s_messages.clear();
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    // The former handler has to be put back, or later messages would still land in this list. All
    // captures share that list, so only one should be alive at a time.
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    QList<Message> messages() const { return s_messages; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        // The category may be null, hence the first test. The QByteArray makes == compare
        // characters; between two C strings it would compare addresses. Messages of other
        // categories are dropped and not passed on to the former handler.
        if (context.category && QByteArray(context.category) == "tovira.multidisplay")
            s_messages.append({ type, text });
    }
    // Qt's message handler is a plain function pointer without a context argument, so the handler
    // and its list cannot belong to an instance. Nothing locks the list, so the logging must
    // happen on the test's own thread.
    static inline QList<Message> s_messages;
    QtMessageHandler m_previous = nullptr;
};

class MultiDisplayDiagnosticsTest : public ::testing::Test
{
protected:
    QString path() const { return m_dir.path() + u"/quenbar.Tovira.json"_s; }

    // A stored array of `count` events written by an older run, numbered in their "n" field.
    QByteArray storedEvents(int count) const
    {
        QJsonArray array;
        for (int n = 0; n < count; ++n) {
            // The number is stored as text because field values must be strings; a count of 3
            // gives "0", "1" and "2", oldest first. The whole-second UTC date and the upper-case
            // id without braces follow the form that the recorder itself writes.
            array.append(
                QJsonObject { { "id"_L1, QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() },
                    { "timestamp"_L1, "2024-12-01T10:00:00Z"_L1 }, { "event"_L1, "sync"_L1 },
                    { "fields"_L1, QJsonObject { { "n"_L1, QString::number(n) } } } });
        }
        return QJsonDocument(array).toJson(QJsonDocument::Compact);
    }

    static QStringList numbers(const QList<MultiDisplayDiagnosticEvent> &events)
    {
        QStringList result;
        for (const MultiDisplayDiagnosticEvent &event : events)
            result.append(event.fields.value(u"n"_s));
        return result;
    }

    // The order of these members matters: they are initialised as declared, and path() reads the
    // directory when the store is built. On destruction the store goes first, while its directory
    // still exists.
    QTemporaryDir m_dir;
    // The clock is not handed to the code under test, yet the recorded timestamps follow it, so it
    // takes effect simply by being alive. 09:05:09.750 in Berlin is 08:05:09.750 UTC.
    kit::TestClock m_clock { QDateTime(QDate(2025, 1, 31), QTime(9, 5, 9, 750), QTimeZone("Europe/Berlin")) };
    kit::Defaults m_defaults { path() };
};

} // namespace

TEST_F(MultiDisplayDiagnosticsTest, TypedRecordsLogAndStoreTheirFields)
{
    using Record = std::function<void(MultiDisplayDiagnostics &)>;
    // The log line and the stored fields use different names for the same value:
    // recordMigration(3, 2) logs displays=3 but stores migrated_displays as "3". Both are spelled
    // out here, since changing one does not change the other.
    struct Case
    {
        const char *name;
        Record record;
        QString event;
        QMap<QString, QString> fields;
        LogCapture::Message line;
    } cases[] = {
        { "sync", [](MultiDisplayDiagnostics &d) { d.recordSync(2, 1, 1, 2); }, u"sync"_s,
            { { u"display_count"_s, u"2"_s }, { u"built_in_count"_s, u"1"_s },
                { u"external_count"_s, u"1"_s }, { u"schema_version"_s, u"2"_s } },
            { QtInfoMsg, u"sync displays=2 builtIn=1 external=1 schema=2"_s } },
        { "override", [](MultiDisplayDiagnostics &d) { d.recordOverride(DisplayKind::external, true); },
            u"override"_s, { { u"display_kind"_s, u"external"_s }, { u"use_global_face"_s, u"true"_s } },
            { QtInfoMsg, u"override kind=external useGlobal=true"_s } },
        { "override of a built-in display",
            [](MultiDisplayDiagnostics &d) { d.recordOverride(DisplayKind::builtIn, false); }, u"override"_s,
            { { u"display_kind"_s, u"builtIn"_s }, { u"use_global_face"_s, u"false"_s } },
            { QtInfoMsg, u"override kind=builtIn useGlobal=false"_s } },
        { "migration", [](MultiDisplayDiagnostics &d) { d.recordMigration(3, 2); }, u"migration"_s,
            { { u"migrated_displays"_s, u"3"_s }, { u"schema_version"_s, u"2"_s } },
            { QtInfoMsg, u"migration displays=3 schema=2"_s } },
        { "error", [](MultiDisplayDiagnostics &d) { d.recordError(u"invalid_face_id"_s); }, u"error"_s,
            { { u"code"_s, u"invalid_face_id"_s } }, { QtCriticalMsg, u"error code=invalid_face_id"_s } },
    };
    for (const Case &c : cases) {
        // The events must be removed before the recorder is built, because its constructor loads
        // what is stored; otherwise the event of the previous case would break the count of one.
        m_defaults.remove(eventsKey);
        MultiDisplayDiagnostics diagnostics(m_defaults);
        // The capture starts after construction, so only what the record call logs is compared.
        LogCapture log;
        c.record(diagnostics);

        EXPECT_EQ(log.messages(), QList<LogCapture::Message>({ c.line })) << c.name;
        const QList<MultiDisplayDiagnosticEvent> stored
            = MultiDisplayDiagnostics::loadEvents(m_defaults, eventsKey);
        ASSERT_EQ(stored.size(), 1) << c.name;
        EXPECT_EQ(stored.first().event, c.event) << c.name;
        EXPECT_EQ(stored.first().fields, c.fields) << c.name;
    }
}

TEST_F(MultiDisplayDiagnosticsTest, StoresEventsAsAJsonArrayThatTheNextRunLoads)
{
    {
        MultiDisplayDiagnostics diagnostics(m_defaults);
        diagnostics.recordSync(1, 1, 0, 2);
        // The clock moves from 9.750 to 12.250 seconds, written as 09 and 12. Rounding to the
        // nearest second would have turned the first into 10.
        m_clock.advance(2.5);
        diagnostics.recordError(u"invalid_face_id"_s);
        EXPECT_EQ(diagnostics.events().size(), 2);
    }

    const QJsonArray array = QJsonDocument::fromJson(*m_defaults.data(eventsKey)).array();
    ASSERT_EQ(array.size(), 2);
    const QJsonObject first = array.at(0).toObject();
    EXPECT_EQ(first.keys(), QStringList({ u"event"_s, u"fields"_s, u"id"_s, u"timestamp"_s }));
    EXPECT_EQ(first.value("timestamp"_L1).toString(), u"2025-01-31T08:05:09Z"_s);
    EXPECT_EQ(array.at(1).toObject().value("timestamp"_L1).toString(), u"2025-01-31T08:05:12Z"_s);
    const QString id = first.value("id"_L1).toString();
    // A UUID without braces has 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(id.size(), 36);
    EXPECT_EQ(id, id.toUpper());

    // A later run, reading the file afresh.
    kit::Defaults again(path());
    const MultiDisplayDiagnostics restarted(again);
    ASSERT_EQ(restarted.events().size(), 2);
    EXPECT_EQ(restarted.events().at(0).id.toString(QUuid::WithoutBraces).toUpper(), id);
    // The fraction of the second is gone after reloading: 08:05:09.750 comes back as 08:05:09.
    EXPECT_EQ(
        restarted.events().at(0).timestamp, QDateTime(QDate(2025, 1, 31), QTime(8, 5, 9), QTimeZone::utc()));
    EXPECT_EQ(restarted.events().at(1).event, u"error"_s);
}

TEST_F(MultiDisplayDiagnosticsTest, KeepsTheNewest200Events)
{
    // The stored events are numbered 0 to 199. Adding number 200 makes 201, so the oldest one, 0,
    // is dropped and 1 to 200 remain in order.
    m_defaults.set(eventsKey, storedEvents(200));
    MultiDisplayDiagnostics diagnostics(m_defaults);
    diagnostics.record(u"sync"_s, { { u"n"_s, u"200"_s } });

    QStringList expected;
    for (int n = 1; n <= 200; ++n)
        expected.append(QString::number(n));
    EXPECT_EQ(numbers(diagnostics.events()), expected);
    EXPECT_EQ(numbers(MultiDisplayDiagnostics::loadEvents(m_defaults, eventsKey)), expected);
}

TEST_F(MultiDisplayDiagnosticsTest, LoadsAnOverlongLogWholeAndTrimsItOnTheNextRecord)
{
    m_defaults.set(eventsKey, storedEvents(250));
    MultiDisplayDiagnostics diagnostics(m_defaults);
    // Loading applies no limit; the cut happens only when something is recorded.
    EXPECT_EQ(diagnostics.events().size(), 250);

    diagnostics.record(u"sync"_s, { { u"n"_s, u"250"_s } });
    const QStringList kept = numbers(MultiDisplayDiagnostics::loadEvents(m_defaults, eventsKey));
    ASSERT_EQ(kept.size(), 200);
    // 250 stored events and one new one make 251, so 51 must go at once, numbers 0 to 50. Removing
    // a single event per record would leave 250.
    EXPECT_EQ(kept.first(), u"51"_s);
    EXPECT_EQ(kept.last(), u"250"_s);
}

TEST_F(MultiDisplayDiagnosticsTest, ReplacesAnUnreadableLogAndKeepsTheOtherSettings)
{
    // The text edits below rely on the compact form and on QJsonObject writing its keys in sorted
    // order: "fields" follows "event", which is why the removed piece begins with a comma.
    const QByteArray valid = storedEvents(1);
    struct Case
    {
        const char *name;
        // The type of the stored value counts as well as its content: the last case holds a
        // readable log as a string and is still refused, since the log is kept as bytes.
        QVariant stored;
    } cases[] = {
        { "not JSON", QByteArray("{\"id\":") },
        { "an object", QByteArray(R"({"events": []})") },
        { "an event without fields", QByteArray(valid).replace(R"(,"fields":{"n":"0"})", "") },
        { "a field that is no text", QByteArray(valid).replace(R"("n":"0")", R"("n":0)") },
        { "a fractional timestamp", QByteArray(valid).replace("10:00:00Z", "10:00:00.25Z") },
        { "an id that is no UUID", QByteArray(valid).replace(valid.mid(8, 8), "nonsense") },
        { "a text instead of data", QString::fromUtf8(valid) },
    };
    for (const Case &c : cases) {
        // An unrelated setting is stored beside the log to show that replacing the log rewrites
        // only its own key.
        m_defaults.set(u"tovira_selected_face"_s, u"serif-quote"_s);
        m_defaults.set(eventsKey, c.stored);
        MultiDisplayDiagnostics diagnostics(m_defaults);
        EXPECT_TRUE(diagnostics.events().isEmpty()) << c.name;
        // Construction must not write: the unreadable value stays as it was until an event is
        // recorded.
        EXPECT_EQ(m_defaults.object(eventsKey), c.stored) << c.name << ": left alone until the next record";

        diagnostics.recordError(u"invalid_face_id"_s);
        const QList<MultiDisplayDiagnosticEvent> stored
            = MultiDisplayDiagnostics::loadEvents(m_defaults, eventsKey);
        // Exactly one event shows that the new log starts from empty and carries over nothing from
        // the unreadable value.
        ASSERT_EQ(stored.size(), 1) << c.name;
        EXPECT_EQ(stored.first().event, u"error"_s) << c.name;
        EXPECT_EQ(m_defaults.string(u"tovira_selected_face"_s), u"serif-quote"_s) << c.name;
    }
}
