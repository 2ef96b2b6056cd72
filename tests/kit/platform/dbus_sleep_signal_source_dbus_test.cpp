// Sleep signals over D-Bus against fake logind and screen-saver services on a private bus
// (dbus-run-session): only the named service's signal counts, and a missing bus leaves the source silent.
#include "../bounded_event_loop.h"
#include "kit/platform/dbus/dbus_sleep_signal_source.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace kit {
// Test names and failure messages show the service, not the bytes.
void PrintTo(const DBusSleepSignalSource::Signal &signal, std::ostream *out)
{
    *out << signal.service.toStdString();
}
} // namespace kit

namespace {

using Signal = kit::DBusSleepSignalSource::Signal;

// A connection of its own to the test's bus, as a separate peer.
QDBusConnection peer(const QString &name)
{
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
}

void emitSignal(QDBusConnection &connection, const Signal &signal, bool value)
{
    QDBusMessage message = QDBusMessage::createSignal(signal.path, signal.interface, signal.name);
    message << value;
    ASSERT_TRUE(connection.send(message));
}

// Collects what a source reports until `count` values arrived.
QList<bool> collect(kit::DBusSleepSignalSource &source, int count, const std::function<void()> &send)
{
    QList<bool> values;
    BoundedEventLoop loop;
    QObject::connect(&source, &kit::SleepEventSource::sleepChanged, [&](bool asleep) {
        values.append(asleep);
        if (values.size() == count)
            loop.quit();
    });
    send();
    loop.exec(5000);
    return values;
}

class DBusSleepSignalSourceTest : public testing::TestWithParam<Signal>
{
};

TEST_P(DBusSleepSignalSourceTest, OnlyTheServiceItselfIsHeard)
{
    const Signal signal = GetParam();
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run under dbus-run-session";
    QDBusConnection service = peer(QStringLiteral("fake-service"));
    ASSERT_TRUE(service.registerService(signal.service)) << qPrintable(signal.service);
    QDBusConnection impostor = peer(QStringLiteral("impostor"));

    kit::DBusSleepSignalSource source(QDBusConnection::sessionBus(), signal);
    ASSERT_TRUE(source.isListening());
    // Qt learns who owns the service's name from the bus after the source connects, and until it knows
    // it cannot tell the service's signals from others': a call on the same connection, answered after
    // that, and the replies handled on this thread, before anything is sent.
    ASSERT_TRUE(QDBusConnection::sessionBus().interface()->isServiceRegistered(signal.service).value());
    BoundedEventLoop().exec(100);
    // The impostor's signals come first; the bus keeps each peer's messages in order, and the service's
    // last one ends the wait.
    const QList<bool> values = collect(source, 2, [&] {
        emitSignal(impostor, signal, true);
        emitSignal(service, signal, true);
        emitSignal(impostor, signal, false);
        emitSignal(service, signal, false);
    });
    EXPECT_EQ(values, QList<bool>({ true, false }));
    service.unregisterService(signal.service);
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-service"));
    QDBusConnection::disconnectFromBus(QStringLiteral("impostor"));
}

INSTANTIATE_TEST_SUITE_P(Services, DBusSleepSignalSourceTest,
    testing::Values(kit::DBusSleepSignalSource::logindPrepareForSleep(),
        kit::DBusSleepSignalSource::freedesktopScreenSaverActive(),
        kit::DBusSleepSignalSource::gnomeScreenSaverActive()),
    [](const testing::TestParamInfo<Signal> &info) {
        return QString(info.param.service).remove(QLatin1Char('.')).toStdString();
    });

TEST(DBusSleepSignalSourceMissingBusTest, StaysSilentAndSaysSoOnce)
{
    LogCapture log("tovira.EnergyEvents");
    const QDBusConnection none = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
        QStringLiteral("missing"));
    ASSERT_FALSE(none.isConnected());
    kit::DBusSleepSignalSource source(none, kit::DBusSleepSignalSource::logindPrepareForSleep());
    EXPECT_FALSE(source.isListening());
    EXPECT_EQ(log.messages().size(), 1);
    EXPECT_TRUE(log.messages().value(0).contains(QStringLiteral("PrepareForSleep")));
    QDBusConnection::disconnectFromBus(QStringLiteral("missing"));
}

} // namespace
