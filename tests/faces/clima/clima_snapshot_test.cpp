#include "faces/clima/clima_face.h"

#include "clima_test_support.h"
#include "kit/test_clock.h"
#include "support/face_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace FaceTestSupport;
using namespace ClimaTestSupport;

// Nine forty-one and twenty seconds, with the weather of FixedLiveData (21°C, partly cloudy, 12 km/h).
TEST(ClimaSnapshotTest, MatchesTheApprovedImages)
{
    kit::TestClock clock;
    const ReduceMotion still(false);
    const FixedLiveData live;
    TestWeather weather;
    SettingsChoice choice;
    choice.showsSeconds = true;
    expectSnapshotsMatchApproved([&weather] { return std::make_unique<ClimaFace>(*weather.provider); },
        QStringLiteral("clima"), BackgroundPreset::midnight, choice, at(9, 41, 20), clock);
}

} // namespace
