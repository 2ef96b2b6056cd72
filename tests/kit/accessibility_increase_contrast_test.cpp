/*
 * Tests the increase-contrast preference at two levels: the settings class with a fake source
 * installed in it, and the GIO source that reads the desktop's high-contrast key. The first test
 * swaps a process-wide source and has to put the old one back, while the second keeps its source
 * to itself.
 */
#include "kit/accessibility_settings.h"

#include "kit/platform/gio/gio_increase_contrast_source.h"

#undef signals
#include <gio/gio.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The in-memory settings backend, chosen before the first GSettings of the process.
const bool memoryBackend = g_setenv("GSETTINGS_BACKEND", "memory", TRUE);

TEST(AccessibilityIncreaseContrastTest, AnInstalledSourceAnswersAndReportsChanges)
{
    auto fake = std::make_unique<kit::FakeIncreaseContrastSource>(false);
    // Ownership moves into the settings below; this pointer stays usable until the fake is
    // replaced.
    kit::FakeIncreaseContrastSource *source = fake.get();
    std::unique_ptr<kit::IncreaseContrastSource> previous
        = kit::AccessibilitySettings::setIncreaseContrastSource(std::move(fake));
    EXPECT_FALSE(kit::AccessibilitySettings::increaseContrast());
    std::vector<bool> heard;
    {
        const kit::Subscription subscription = kit::AccessibilitySettings::subscribeToIncreaseContrastChanges(
            [&](bool value) { heard.push_back(value); });
        source->setIncreaseContrast(true);
        EXPECT_TRUE(kit::AccessibilitySettings::increaseContrast());
        EXPECT_FALSE(kit::AccessibilitySettings::reduceMotion()) << "the two preferences are apart";
        source->setIncreaseContrast(false);
    }
    // The subscription has ended with its scope, so this change must not appear in the list of
    // heard values.
    source->setIncreaseContrast(true);
    EXPECT_EQ(heard, (std::vector<bool> { true, false }));
    kit::AccessibilitySettings::setIncreaseContrastSource(nullptr);
    // The fake last said true, so false shows that without a source the answer falls back to
    // false.
    EXPECT_FALSE(kit::AccessibilitySettings::increaseContrast());
    kit::AccessibilitySettings::setIncreaseContrastSource(std::move(previous));
}

TEST(AccessibilityIncreaseContrastTest, GioSourceReadsHighContrast)
{
    // An unknown schema has to give null here, because g_settings_new() aborts the process on one.
    EXPECT_FALSE(kit::GioIncreaseContrastSource::create("org.tovira.no-such-schema"));
    ASSERT_TRUE(memoryBackend);
    std::unique_ptr<kit::GioIncreaseContrastSource> source = kit::GioIncreaseContrastSource::create();
    if (!source)
        GTEST_SKIP() << "the GNOME accessibility schema is not installed";
    int changes = 0;
    source->setChangeHandler([&] { ++changes; });
    GSettings *settings = g_settings_new(kit::GioIncreaseContrastSource::a11yInterfaceSchemaId);
    g_settings_set_boolean(settings, "high-contrast", FALSE);
    // Runs the pending main-loop events without blocking, so that change signals are delivered
    // before the checks.
    while (g_main_context_iteration(nullptr, FALSE)) { }
    EXPECT_FALSE(source->increaseContrast());
    // Drops whatever the initial write reported, so only the step from FALSE to TRUE is counted.
    changes = 0;
    g_settings_set_boolean(settings, "high-contrast", TRUE);
    while (g_main_context_iteration(nullptr, FALSE)) { }
    EXPECT_TRUE(source->increaseContrast());
    EXPECT_EQ(changes, 1);
    g_object_unref(settings);
}

} // namespace
