// The location provider over a fake location manager, on a test clock.
#include "providers/location_provider.h"

#include "kit/notification_center.h"
#include "kit/observable.h"
#include "kit/test_clock.h"
#include "providers/fake_location_manager.h"

#include <gtest/gtest.h>

namespace {

using Status = LocationAuthorizationStatus;
using Answers = std::vector<std::pair<QString, std::optional<GeoCoordinate>>>;

// Drives the location provider with a fake manager and a test clock, so that reports, grants and
// time-outs happen when a test says so. The provider owns the fake; the fixture keeps a plain
// pointer to it for pushing in locations, failures and status changes. Such a report waits in the
// main loop until the clock is drained, so a test delivers, drains and then looks at the provider
// and at what the fixture's callbacks recorded.
const GeoCoordinate kBerlin { 52.52, 13.405 };
const GeoCoordinate kParis { 48.857, 2.352 };
const GeoCoordinate kOslo { 59.913, 10.752 };

class LocationProviderTest : public testing::Test
{
protected:
    // A provider whose manager starts with `status`; the manager's first report is handled.
    LocationProvider &makeProvider(Status status)
    {
        // The plain pointer is taken before the move below, which leaves `fake` empty.
        auto fake = std::make_unique<FakeLocationManager>(status);
        manager = fake.get();
        LocationProvider::SettingsLauncher launcher;
        // An empty path means that the program was not found. The answer comes from the fixture's
        // list, so the programs installed on the test machine play no part.
        launcher.findExecutable = [this](const QString &program) {
            return installedPrograms.contains(program) ? QStringLiteral("/usr/bin/") + program : QString();
        };
        // The launch is recorded even when `launchSucceeds` is false, so a failed start still
        // leaves an entry in `launches`.
        launcher.startDetached = [this](const QString &program, const QStringList &arguments) {
            launches.append(program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')));
            return launchSucceeds;
        };
        // On a second call in one test the new provider is built before the assignment destroys
        // the old one. By then `manager` already points to the new fake.
        provider = std::make_unique<LocationProvider>(std::move(fake), launcher);
        clock.drain();
        return *provider;
    }

    // A callback that records its answer under `name`.
    LocationProvider::Callback answerAs(const QString &name)
    {
        // The name is captured by copy because the callback runs long after this call returns. The
        // fixture itself is captured by pointer and has to outlive the provider.
        return [this, name](const std::optional<GeoCoordinate> &coordinate) {
            answers.emplace_back(name, coordinate);
        };
    }

    // Declared first, so it exists before the provider is made and is destroyed after it. The
    // provider is not handed the clock, yet its time-outs follow it.
    kit::TestClock clock;
    int didAuthorizeCount = 0;
    // Registered while the fixture is built, before makeProvider can run, because a grant at start
    // is announced as early as that method's drain and has to be counted.
    kit::NotificationCenter::Token didAuthorizeObserver
        = kit::NotificationCenter::defaultCenter().addObserver(LocationProvider::didAuthorizeNotification,
            nullptr, [this](const kit::Notification &) { ++didAuthorizeCount; });
    QStringList installedPrograms { QStringLiteral("gnome-control-center") };
    QStringList launches;
    bool launchSucceeds = true;
    Answers answers;
    // Owned by the provider: it dangles once `provider` is reset, and makeProvider points it to
    // the next fake.
    FakeLocationManager *manager = nullptr;
    // Declared last, so destroyed first, while the lists and counters that its callbacks write to
    // still exist.
    std::unique_ptr<LocationProvider> provider;
};

TEST_F(LocationProviderTest, AccessGrantedAtStartAnnouncesItAndFetchesAFreshCoordinate)
{
    LocationProvider &location = makeProvider(Status::authorizedAlways);
    EXPECT_EQ(location.authorizationStatus(), Status::authorizedAlways);
    EXPECT_EQ(didAuthorizeCount, 1);
    EXPECT_TRUE(manager->isUpdating()) << "a request started though no client asked";
    // isRequesting tells of waiting clients, not of a running manager. Here the provider fetches
    // for itself and has nobody to answer.
    EXPECT_FALSE(location.isRequesting());
    EXPECT_FALSE(location.lastCoordinate());

    manager->deliverLocations({ kBerlin });
    EXPECT_FALSE(location.lastCoordinate()) << "reports are handled on a later turn of the main loop";
    clock.drain();
    EXPECT_EQ(location.lastCoordinate(), kBerlin);
    // A location ends the request: the manager runs for one answer and is then stopped.
    EXPECT_FALSE(manager->isUpdating());
}

TEST_F(LocationProviderTest, TwoClientsShareOneRequestAndAreAnsweredInOrder)
{
    LocationProvider &location = makeProvider(Status::notDetermined);
    EXPECT_EQ(didAuthorizeCount, 0);
    // Without a grant at start nothing is fetched until a client asks.
    EXPECT_EQ(manager->startCount(), 0);

    location.requestLocation(answerAs(QStringLiteral("weather")));
    location.requestLocation(answerAs(QStringLiteral("sky")));
    EXPECT_TRUE(location.isRequesting());
    EXPECT_EQ(manager->startCount(), 1) << "one request for both clients";
    EXPECT_EQ(location.pendingCallbacks().size(), 2u);

    // Berlin stands last, so taking the first or the middle entry would show up as Paris or Oslo.
    manager->deliverLocations({ kParis, kOslo, kBerlin });
    clock.drain();
    EXPECT_EQ(
        answers, (Answers { { QStringLiteral("weather"), kBerlin }, { QStringLiteral("sky"), kBerlin } }))
        << "the last location of the list, for each client once, in order of arrival";
    EXPECT_EQ(location.lastCoordinate(), kBerlin);
    EXPECT_FALSE(location.isRequesting());
    EXPECT_TRUE(location.pendingCallbacks().empty());
    EXPECT_FALSE(manager->isUpdating());

    clock.advance(LocationProvider::requestTimeout + 1);
    EXPECT_EQ(answers.size(), 2u) << "the completed request's time-out was cancelled";
}

TEST_F(LocationProviderTest, AnEmptyLocationListAnswersNoneAndForgetsTheCoordinate)
{
    LocationProvider &location = makeProvider(Status::authorizedAlways);
    // Gives the provider a coordinate, so that there is something to forget when the empty list
    // arrives.
    manager->deliverLocations({ kOslo });
    clock.drain();
    location.requestLocation(answerAs(QStringLiteral("client")));
    // An empty list is still a report: it ends the request and replaces Oslo with nothing. A
    // failure, in contrast, leaves the last coordinate alone.
    manager->deliverLocations({});
    clock.drain();
    EXPECT_EQ(answers, (Answers { { QStringLiteral("client"), std::nullopt } }));
    EXPECT_FALSE(location.lastCoordinate());
}

TEST_F(LocationProviderTest, DenialWhilePendingAnswersNoneAndStopsUpdates)
{
    LocationProvider &location = makeProvider(Status::authorizedAlways);
    location.requestLocation(answerAs(QStringLiteral("weather")));
    ASSERT_TRUE(manager->isUpdating());

    manager->changeAuthorization(Status::denied);
    clock.drain();
    EXPECT_EQ(answers, (Answers { { QStringLiteral("weather"), std::nullopt } }));
    // A denial stops the manager at once, whereas a failure lets it run on.
    EXPECT_FALSE(manager->isUpdating());
    EXPECT_FALSE(location.isRequesting());
    EXPECT_EQ(location.authorizationStatus(), Status::denied);
    EXPECT_EQ(didAuthorizeCount, 1) << "only the grant at start was announced";
}

TEST_F(LocationProviderTest, AccessGrantedWhileRunningClearsTheCoordinateAnnouncesAndRequests)
{
    LocationProvider &location = makeProvider(Status::notDetermined);
    // A location is taken even while the status is not determined. It sets up the coordinate that
    // the grant has to clear.
    manager->deliverLocations({ kParis });
    clock.drain();
    ASSERT_EQ(location.lastCoordinate(), kParis);

    int statusChanges = 0;
    // Reading the status inside the first closure is what subscribes to it, so the value itself is
    // thrown away. This has to happen before the change, or the second closure would miss it.
    kit::withObservationTracking([&] { (void)location.authorizationStatus(); }, [&] { ++statusChanges; });
    manager->changeAuthorization(Status::authorizedAlways);
    clock.drain();
    EXPECT_EQ(statusChanges, 1) << "the published status is observed";
    EXPECT_EQ(location.authorizationStatus(), Status::authorizedAlways);
    EXPECT_EQ(didAuthorizeCount, 1);
    EXPECT_FALSE(location.lastCoordinate());
    EXPECT_TRUE(manager->isUpdating()) << "a new request though no client asked";
    EXPECT_FALSE(location.isRequesting());

    // The new status is published like the others, but it is not announced a second time.
    manager->changeAuthorization(Status::authorizedWhenInUse);
    clock.drain();
    EXPECT_EQ(location.authorizationStatus(), Status::authorizedWhenInUse);
    EXPECT_EQ(didAuthorizeCount, 1) << "when in use is not a grant";
}

TEST_F(LocationProviderTest, ARequestWithoutAnswerEndsFifteenSecondsAfterItsStart)
{
    LocationProvider &location = makeProvider(Status::notDetermined);
    location.requestLocation(answerAs(QStringLiteral("first")));
    clock.advance(10);
    // Started again (as a grant would): the first time-out stays scheduled.
    location.startLocationRequest();
    // 10 + 4.9 = 14.9 s after the first start, just short of the time-out.
    clock.advance(4.9);
    EXPECT_TRUE(answers.empty());
    // Now at 15.1 s. Had the second start moved the first time-out, the answer would come no
    // sooner than 25 s.
    clock.advance(0.2);
    EXPECT_EQ(answers, (Answers { { QStringLiteral("first"), std::nullopt } }));
    EXPECT_FALSE(manager->isUpdating());
    EXPECT_FALSE(location.isRequesting());

    // The ending cancelled the time-out in force (the later one): the next request gets its own 15 s.
    location.requestLocation(answerAs(QStringLiteral("second")));
    // The second request began at 15.1 s, so the clock now reads 30.0 s. A leftover time-out from
    // the restart would have ended this request at 25 s, after only 9.9 s.
    clock.advance(14.9);
    EXPECT_EQ(answers.size(), 1u);
    clock.advance(0.2);
    EXPECT_EQ(answers.back(), (std::pair { QStringLiteral("second"), std::optional<GeoCoordinate>() }));
}

TEST_F(LocationProviderTest, AFailureAnswersNoneAndLeavesUpdatesRunningUntilTheNextLocation)
{
    LocationProvider &location = makeProvider(Status::authorizedAlways);
    manager->deliverLocations({ kParis });
    clock.drain();
    location.requestLocation(answerAs(QStringLiteral("client")));
    // The baseline is taken here because Paris, delivered above, has already stopped the manager.
    const int stops = manager->stopCount();

    manager->fail();
    clock.drain();
    EXPECT_EQ(answers, (Answers { { QStringLiteral("client"), std::nullopt } }));
    EXPECT_FALSE(location.isRequesting());
    EXPECT_TRUE(manager->isUpdating());
    EXPECT_EQ(location.lastCoordinate(), kParis) << "a failure keeps the last coordinate";

    clock.advance(LocationProvider::requestTimeout + 1);
    EXPECT_EQ(manager->stopCount(), stops) << "the time-out was cancelled with the failure";
    EXPECT_TRUE(manager->isUpdating());

    // The manager is still running after the failure, so a late location is accepted although no
    // client waits, and it is what finally stops the updates.
    manager->deliverLocations({ kOslo });
    clock.drain();
    EXPECT_FALSE(manager->isUpdating());
    EXPECT_EQ(location.lastCoordinate(), kOslo);
}

TEST_F(LocationProviderTest, ACallbackThatAsksAgainWaitsForTheNextRequest)
{
    LocationProvider &location = makeProvider(Status::authorizedAlways);
    // Counted after the fetch that the grant at start set off, so the check below sees just the
    // starts that follow.
    const int starts = manager->startCount();
    // The inner request is made while the provider is answering its callbacks. It must not join
    // the round in progress, or it would be answered with Berlin.
    location.requestLocation([&](const std::optional<GeoCoordinate> &) {
        location.requestLocation(answerAs(QStringLiteral("again")));
    });
    manager->deliverLocations({ kBerlin });
    clock.drain();
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(location.isRequesting());
    // One start for the outer request and one for the request made inside its callback.
    EXPECT_EQ(manager->startCount(), starts + 2);

    manager->deliverLocations({ kOslo });
    clock.drain();
    EXPECT_EQ(answers, (Answers { { QStringLiteral("again"), kOslo } }));
}

TEST_F(LocationProviderTest, AccessButtonAsksOpensTheSettingsOrDoesNothing)
{
    const struct
    {
        const char *name;
        Status status;
        bool opened;
        int authorizationRequests;
    } cases[] = {
        { "not determined asks for access", Status::notDetermined, false, 1 },
        { "granted does nothing", Status::authorizedAlways, false, 0 },
        { "denied opens the settings", Status::denied, true, 0 },
        { "restricted opens the settings", Status::restricted, true, 0 },
        { "when in use opens the settings", Status::authorizedWhenInUse, true, 0 },
    };
    // The application comes to the front first, before the prompt or the settings appear.
    int activations = 0;
    // Starts at -1 so that a hook which never ran cannot pass for one that ran before the prompt,
    // which records 0.
    int requestsWhenActivated = -1;
    QStringList launchesWhenActivated;
    // The hook is static and outlives a single provider. It reads `manager` when it runs, so it
    // sees the fake of the case in hand.
    LocationProvider::setApplicationActivation([&] {
        ++activations;
        requestsWhenActivated = manager->authorizationRequests();
        launchesWhenActivated = launches;
    });
    // Removes the hook when the test ends, by whatever way it leaves. Declared after the variables
    // the hook refers to, it is destroyed before them.
    struct Uninstall
    {
        ~Uninstall() { LocationProvider::setApplicationActivation({}); }
    } uninstall;
    for (const auto &testCase : cases) {
        launches.clear();
        activations = 0;
        // A new fake for each case, so its count of authorization requests starts from zero.
        LocationProvider &location = makeProvider(testCase.status);
        EXPECT_EQ(location.requestAccessOrOpenSettings(), testCase.opened) << testCase.name;
        EXPECT_EQ(activations, 1) << testCase.name;
        EXPECT_EQ(requestsWhenActivated, 0) << testCase.name;
        EXPECT_TRUE(launchesWhenActivated.isEmpty()) << testCase.name;
        EXPECT_EQ(manager->authorizationRequests(), testCase.authorizationRequests) << testCase.name;
        EXPECT_EQ(launches,
            testCase.opened ? QStringList { QStringLiteral("/usr/bin/gnome-control-center location") }
                            : QStringList())
            << testCase.name;
    }
}

TEST_F(LocationProviderTest, TheSettingsOpenOnlyWhenTheProgramIsThereAndStarts)
{
    // Access is already granted, where the access button would do nothing; opening the settings
    // directly does not look at the status.
    LocationProvider &location = makeProvider(Status::authorizedAlways);
    EXPECT_TRUE(location.openLocationPrivacySettings());
    EXPECT_EQ(launches, QStringList { QStringLiteral("/usr/bin/gnome-control-center location") });

    // The program is still found, so the start is tried and recorded, and its result decides the
    // answer.
    launchSucceeds = false;
    EXPECT_FALSE(location.openLocationPrivacySettings()) << "the program did not start";

    launches.clear();
    installedPrograms.clear();
    EXPECT_FALSE(location.openLocationPrivacySettings());
    EXPECT_TRUE(launches.isEmpty()) << "nothing to start";
}

TEST_F(LocationProviderTest, AnsweringTheSettingsLocationSourceWhileInstalled)
{
    LocationProvider &location = makeProvider(Status::authorizedAlways);
    EXPECT_FALSE(LocationSource::current().lastCoordinate()) << "not installed: the default source";
    location.installAsLocationSource();
    EXPECT_FALSE(LocationSource::current().lastCoordinate());
    manager->deliverLocations({ kBerlin });
    clock.drain();
    EXPECT_EQ(LocationSource::current().lastCoordinate(), kBerlin);

    // Also destroys the manager, so neither `location` nor `manager` may be used from here on.
    provider.reset();
    EXPECT_FALSE(LocationSource::current().lastCoordinate()) << "a destroyed provider uninstalls itself";
}

TEST_F(LocationProviderTest, ReportsAfterTheProviderIsGoneAreDropped)
{
    makeProvider(Status::authorizedAlways);
    provider->requestLocation(answerAs(QStringLiteral("client")));
    // Left undrained on purpose: the report is still queued when the provider goes.
    manager->deliverLocations({ kBerlin });
    provider.reset();
    // Runs the queued report and passes the time-out as well. Neither may reach the destroyed
    // provider, and the waiting client is dropped without an answer.
    clock.advance(LocationProvider::requestTimeout + 1);
    EXPECT_TRUE(answers.empty());
}

} // namespace
