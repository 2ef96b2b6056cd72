// What the desktop windows ask of the location provider when they start, over a fake location manager.
#include "desktop/wallpaper_window_controller.h"

#include "wallpaper_window_controller_fixture.h"

#include <gtest/gtest.h>

namespace {

using Status = LocationAuthorizationStatus;

// The request stays open, with its one callback pending, until a location is delivered and the
// clock's queue has run.
TEST_F(ControllerTest, StartAsksForTheSkysLocationWhenAccessIsGrantedAndNoneIsKnown)
{
    locationManager.changeAuthorization(Status::authorizedAlways);
    // The change of access is worked off before the starts are counted, so the one start more can
    // only come from starting the windows.
    clock.drain();
    const int starts = locationManager.startCount();

    start(QStringLiteral("test-face"));
    EXPECT_TRUE(location.isRequesting());
    EXPECT_EQ(location.pendingCallbacks().size(), 1u);
    EXPECT_EQ(locationManager.startCount(), starts + 1);

    locationManager.deliverLocations({ GeoCoordinate { 52.52, 13.405 } });
    clock.drain();
    EXPECT_FALSE(location.isRequesting());
    EXPECT_EQ(location.lastCoordinate(), (GeoCoordinate { 52.52, 13.405 }));
}

// Each half removes one of the two conditions: first access is missing, then access is granted but
// a coordinate is already there. The count is read again after the second setup, so starts caused
// by the setup itself are not charged to the windows.
TEST_F(ControllerTest, StartAsksNothingWithACoordinateOrWithoutAccess)
{
    start(QStringLiteral("test-face"));
    EXPECT_FALSE(location.isRequesting()) << "access not determined";
    EXPECT_EQ(locationManager.startCount(), 0);
    controller().stop();

    locationManager.changeAuthorization(Status::authorizedAlways);
    locationManager.deliverLocations({ GeoCoordinate { 48.857, 2.352 } });
    clock.drain();
    const int starts = locationManager.startCount();
    start(QStringLiteral("other-face"));
    EXPECT_FALSE(location.isRequesting()) << "a coordinate is known";
    EXPECT_TRUE(location.pendingCallbacks().empty());
    EXPECT_EQ(locationManager.startCount(), starts);
}

} // namespace
