/*
 * Checks how the reduce-motion preference travels from a source through the static settings front
 * to a caller. The first two tests install a source with setSource, keep a raw pointer to steer
 * it, and put the previous one back at the end, because the installed source is shared by the
 * whole process. The last test reads the desktop setting through GIO, which reports changes only
 * while the main context runs.
 */
#include "kit/accessibility_settings.h"

#include "kit/platform/gio/gio_reduce_motion_source.h"

#undef signals
#include <gio/gio.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// GIO picks its settings backend once, at the first GSettings of the process: the in-memory one, set
// before main, keeps these tests from ever touching the user's real settings.
const bool memoryBackend = g_setenv("GSETTINGS_BACKEND", "memory", TRUE);

TEST(AccessibilitySettingsTest, AnInstalledSourceAnswersAndReportsChanges)
{
    // The raw pointer stays valid while the settings own the fake. Line order matters: once
    // another source is installed, the returned owner is dropped and the pointer dangles.
    auto fake = std::make_unique<kit::FakeReduceMotionSource>(false);
    kit::FakeReduceMotionSource *source = fake.get();
    std::unique_ptr<kit::ReduceMotionSource> previous = kit::AccessibilitySettings::setSource(std::move(fake));
    EXPECT_FALSE(kit::AccessibilitySettings::reduceMotion());

    // Trace: true is heard, the second true is not a change, false is heard, and the last true
    // comes after the subscription's scope, which leaves { true, false }.
    std::vector<bool> heard;
    {
        const kit::Subscription subscription
            = kit::AccessibilitySettings::subscribeToReduceMotionChanges([&](bool value) { heard.push_back(value); });
        source->setReduceMotion(true);
        EXPECT_TRUE(kit::AccessibilitySettings::reduceMotion());
        source->setReduceMotion(true); // no change, no report
        source->setReduceMotion(false);
    }
    source->setReduceMotion(true); // unsubscribed
    EXPECT_EQ(heard, (std::vector<bool> { true, false }));

    kit::AccessibilitySettings::setSource(nullptr);
    EXPECT_FALSE(kit::AccessibilitySettings::reduceMotion()) << "no source: motion is not reduced";
    kit::AccessibilitySettings::setSource(std::move(previous));
}

// Counts how often it is asked, as a platform source whose every read costs a settings lookup.
class CountingReduceMotionSource final : public kit::ReduceMotionSource
{
public:
    bool reduceMotion() const override
    {
        ++reads;
        return value;
    }
    void setChangeHandler(std::function<void()> handler) override { this->handler = std::move(handler); }

    bool value = false;
    // Mutable, since the const read has to count itself.
    mutable int reads = 0;
    std::function<void()> handler;
};

TEST(AccessibilitySettingsTest, TheSourceIsReadOnceAndAgainOnlyWhenItReportsAChange)
{
    auto counting = std::make_unique<CountingReduceMotionSource>();
    CountingReduceMotionSource *source = counting.get();
    std::unique_ptr<kit::ReduceMotionSource> previous = kit::AccessibilitySettings::setSource(std::move(counting));
    const int readsAtInstall = source->reads;
    // Allows one read during installation. The loop below then forbids further ones: a first read
    // put off until the first frame would raise the count from 0 to 1 and fail.
    EXPECT_LE(readsAtInstall, 1);

    for (int frame = 0; frame < 120; ++frame)
        EXPECT_FALSE(kit::AccessibilitySettings::reduceMotion());
    EXPECT_EQ(source->reads, readsAtInstall) << "asking at every frame does not read the source";

    // Changing the value alone tells nobody; calling the handler that setSource registered is the
    // report. Two questions after it may cost one read together.
    source->value = true;
    source->handler();
    EXPECT_TRUE(kit::AccessibilitySettings::reduceMotion()) << "a reported change is followed at once";
    EXPECT_TRUE(kit::AccessibilitySettings::reduceMotion());
    EXPECT_EQ(source->reads, readsAtInstall + 1);

    kit::AccessibilitySettings::setSource(std::move(previous));
}

TEST(GioReduceMotionSourceTest, ReadsTheInterfaceSettingAndItsChanges)
{
    EXPECT_FALSE(kit::GioReduceMotionSource::create("org.tovira.no-such-schema"))
        << "a schema that is not installed gives no source (GIO would abort)";
    EXPECT_FALSE(kit::GioReduceMotionSource::create(kit::GioReduceMotionSource::interfaceSchemaId, "no-such-key"));

    ASSERT_TRUE(memoryBackend);
    std::unique_ptr<kit::GioReduceMotionSource> source = kit::GioReduceMotionSource::create();
    if (!source)
        GTEST_SKIP() << "the GNOME interface schema is not installed";
    int changes = 0;
    source->setChangeHandler([&] { ++changes; });

    GSettings *settings = g_settings_new(kit::GioReduceMotionSource::interfaceSchemaId);
    g_settings_set_boolean(settings, "enable-animations", TRUE);
    // Dispatches what is already pending and returns without blocking, so the change signal has
    // arrived before the checks.
    while (g_main_context_iteration(nullptr, FALSE)) { }
    EXPECT_FALSE(source->reduceMotion());
    // Writing TRUE may or may not have counted as a change, so counting starts afresh here.
    changes = 0;
    g_settings_set_boolean(settings, "enable-animations", FALSE);
    while (g_main_context_iteration(nullptr, FALSE)) { }
    EXPECT_TRUE(source->reduceMotion()) << "animations off means reduce motion";
    EXPECT_EQ(changes, 1);
    g_object_unref(settings);
}

} // namespace
