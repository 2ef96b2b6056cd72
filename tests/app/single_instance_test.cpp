// One instance per session without a session bus: the lock file decides.
#include "app/single_instance.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QTemporaryDir>

namespace {

TEST(SingleInstanceTest, WithoutABusTheLockFileDecides)
{
    QTemporaryDir runtime;
    // No bus can be reached at this address.
    qputenv("DBUS_SESSION_BUS_ADDRESS",
        QFile::encodeName(QStringLiteral("unix:path=") + runtime.filePath("none")));
    if (QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "a session bus was reached before this test";
    const QString name = QStringLiteral("test.Tovira.lock-only");
    auto first = std::make_unique<SingleInstance>(name, runtime.path());
    EXPECT_EQ(first->claim(), SingleInstance::Role::primary);
    SingleInstance second(name, runtime.path());
    EXPECT_EQ(second.claim(), SingleInstance::Role::secondary);
    first.reset();
    SingleInstance third(name, runtime.path());
    EXPECT_EQ(third.claim(), SingleInstance::Role::primary) << "the lock ends with its holder";
}

} // namespace
