#pragma once

#include "kit/defaults.h"
#include "kit/test_clock.h"
#include "settings/multi_display_diagnostics.h"
#include "settings/user_settings.h"
#include "settings_test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// Puts state straight into a store, so resolution tests set up exactly the levels they look at without
// the setters' follow-ups.
class UserSettingsTestAccess
{
public:
    static UserSettings::DisplaySettingsById &records(UserSettings &store)
    {
        return store.m_displaySettingsById;
    }
    static QHash<QString, FaceColorConfig> &faceConfigs(UserSettings &store)
    {
        return store.m_faceColorConfigsByFaceId;
    }
    static QHash<QString, FaceColorConfig> &displayFaceConfigs(UserSettings &store)
    {
        return store.m_faceColorConfigsByDisplayFaceId;
    }
    static QHash<QString, FacePlacement> &placements(UserSettings &store)
    {
        return store.m_facePlacementsByDisplayFaceId;
    }
    static QHash<QString, ComplicationConfig> &faceComplications(UserSettings &store)
    {
        return store.m_complicationConfigsByFaceId;
    }
    static QHash<QString, ComplicationConfig> &displayFaceComplications(UserSettings &store)
    {
        return store.m_complicationConfigsByDisplayFaceId;
    }
    static QString &selectedFaceId(UserSettings &store) { return store.m_selectedFaceId; }
    static bool &showsSeconds(UserSettings &store) { return store.m_showsSeconds; }
    static ContentColorMode &contentColorMode(UserSettings &store) { return store.m_contentColorMode; }
    static std::optional<QColor> &customContentColor(UserSettings &store)
    {
        return store.m_customContentColor;
    }
    static BackgroundPreset &backgroundPreset(UserSettings &store) { return store.m_backgroundPreset; }
    static std::optional<QColor> &customSolidColor(UserSettings &store) { return store.m_customSolidColor; }
    static std::optional<QColor> &customGradientStartColor(UserSettings &store)
    {
        return store.m_customGradientStartColor;
    }
    static std::optional<QColor> &customGradientEndColor(UserSettings &store)
    {
        return store.m_customGradientEndColor;
    }
    static double &customGradientAngle(UserSettings &store) { return store.m_customGradientAngle; }
    static double &clockScale(UserSettings &store) { return store.m_clockScale; }
    static double &clockOffsetX(UserSettings &store) { return store.m_clockOffsetX; }
    static double &clockOffsetY(UserSettings &store) { return store.m_clockOffsetY; }
};

// Two connected displays: "A" built in, "B" external.
inline DisplayDescriptor displayA()
{
    return DisplayDescriptor { .id = QStringLiteral("A"),
        .rawScreenId = QStringLiteral("1"),
        .displayKind = DisplayKind::builtIn,
        .localizedName = QStringLiteral("Built-in"),
        .isOLED = false };
}

inline DisplayDescriptor displayB()
{
    return DisplayDescriptor { .id = QStringLiteral("B"),
        .rawScreenId = QStringLiteral("2"),
        .displayKind = DisplayKind::external,
        .localizedName = QStringLiteral("Studio"),
        .isOLED = false };
}

// A store over a fresh defaults file with its own diagnostics, a test clock and a display list the test
// may change. Queued main-queue work runs only in drain().
class UserSettingsTest : public ::testing::Test
{
protected:
    UserSettingsTest()
    {
        EXPECT_TRUE(m_dir.isValid());
        m_defaults = std::make_unique<kit::Defaults>(settingsFilePath());
        m_suite = std::make_unique<kit::Defaults>(m_dir.filePath(QStringLiteral("screensaver.json")));
        m_diagnostics = std::make_unique<MultiDisplayDiagnostics>(*m_defaults);
    }

    ~UserSettingsTest() override
    {
        m_store.reset();
        m_diagnostics.reset();
        m_suite.reset();
        m_defaults.reset();
    }

    QString settingsFilePath() const { return m_dir.filePath(QStringLiteral("settings.json")); }

    UserSettings::Environment environment()
    {
        return UserSettings::Environment {
            .connectedDisplays = [this] { return m_displays; },
            .diagnostics = m_diagnostics.get(),
            .screenSaverSuite = m_suite.get(),
        };
    }

    // The store over the fixture's defaults (created on first use).
    UserSettings &store()
    {
        if (!m_store)
            m_store = std::make_unique<UserSettings>(*m_defaults, environment());
        return *m_store;
    }

    // A second store over the same settings file, as another run of the program reads it.
    std::unique_ptr<UserSettings> reopen()
    {
        m_store.reset();
        m_diagnostics.reset();
        m_defaults = std::make_unique<kit::Defaults>(settingsFilePath());
        m_diagnostics = std::make_unique<MultiDisplayDiagnostics>(*m_defaults);
        return std::make_unique<UserSettings>(*m_defaults, environment());
    }

    // Runs everything queued on the main queue.
    void drain() { m_clock.drain(); }

    // The events recorded so far, by name.
    QStringList eventNames() const
    {
        QStringList names;
        for (const MultiDisplayDiagnosticEvent &event : m_diagnostics->events())
            names.append(event.event);
        return names;
    }

    kit::TestClock m_clock;
    QTemporaryDir m_dir;
    QList<DisplayDescriptor> m_displays;
    std::unique_ptr<kit::Defaults> m_defaults;
    std::unique_ptr<kit::Defaults> m_suite;
    std::unique_ptr<MultiDisplayDiagnostics> m_diagnostics;
    std::unique_ptr<UserSettings> m_store;
};

// The record a store creates for a display, as a starting point for test records.
inline DisplaySettings recordFor(const QString &displayId, DisplayKind kind = DisplayKind::external)
{
    return DisplaySettings::newRecord(displayId, kind, kit::TestClock::defaultStart());
}

inline QString qs(const char *text)
{
    return QString::fromUtf8(text);
}
