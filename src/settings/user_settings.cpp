/*
 * Builds the settings store and answers its basic reads. Construction settles where the displays,
 * diagnostics and screen-saver suite come from, then loads the stored values over the members'
 * initial ones. From then on a getter first registers its property with the shared registrar and
 * then returns the member, while the revision setters announce a change before storing it. The
 * helpers at the end look up records and displays without registering anything, so callers that
 * need observation must register themselves.
 */
#include "settings/user_settings.h"

#include "kit/defaults.h"
#include "settings/face_catalog.h"
#include "settings/multi_display_diagnostics.h"
#include "settings/screen_saver_suite.h"
#include "settings/user_settings_p.h"

#include <QCoreApplication>
#include <QThread>

namespace Property = UserSettingsProperty;

UserSettings &UserSettings::shared()
{
    // The store is allocated once and not deleted, so its destructor does not run at exit and
    // references to it stay valid during static destruction.
    static UserSettings *store = new UserSettings(kit::Defaults::standard());
    return *store;
}

// The environment is taken by value so that its display function can be moved out; the test for an
// empty function runs before the move. Diagnostics and suite are kept as references, so objects
// passed in must outlive the store.
UserSettings::UserSettings(kit::Defaults &defaults, Environment environment)
    : m_defaults(defaults)
    , m_connectedDisplays(environment.connectedDisplays
              ? std::move(environment.connectedDisplays)
              : ConnectedDisplays(&DisplayDescriptor::connectedDisplays))
    , m_diagnostics(environment.diagnostics ? *environment.diagnostics : MultiDisplayDiagnostics::shared())
    , m_screenSaverSuite(
          environment.screenSaverSuite ? *environment.screenSaverSuite : ScreenSaverSuite::suiteDefaults())
    , m_desktopSamplingState(defaults)
    , m_selectedFaceId(FaceCatalog::defaultFaceId())
{
    // Runs in the body because loading needs every member built, including the registrar and the
    // lifetime token, which are declared last. A value that cannot be read then keeps the initial
    // value set above.
    load();
}

UserSettings::~UserSettings()
{
    // Passes when no application object exists, as in a plain test or late in shutdown. Builds
    // with Qt's assertions disabled do not check this.
    Q_ASSERT_X(
        !QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread(),
        "UserSettings", "released off the main thread");
}

QList<DisplayDescriptor> UserSettings::connectedDisplays() const
{
    // Calls the supplier afresh each time and registers nothing, so observers are not told through
    // this when a display comes or goes.
    return m_connectedDisplays();
}

// ---- Observable values -------------------------------------------------------------------------------

QString UserSettings::selectedFaceId() const
{
    m_registrar.access(Property::selectedFaceId);
    return m_selectedFaceId;
}

BackgroundPreset UserSettings::backgroundPreset() const
{
    m_registrar.access(Property::backgroundPreset);
    return m_backgroundPreset;
}

std::optional<QColor> UserSettings::customSolidColor() const
{
    // Registered even when no colour is set, so a reader that got none is still told once one is
    // chosen.
    m_registrar.access(Property::customSolidColor);
    return m_customSolidColor;
}

std::optional<QColor> UserSettings::customGradientStartColor() const
{
    m_registrar.access(Property::customGradientStartColor);
    return m_customGradientStartColor;
}

std::optional<QColor> UserSettings::customGradientEndColor() const
{
    m_registrar.access(Property::customGradientEndColor);
    return m_customGradientEndColor;
}

double UserSettings::customGradientAngle() const
{
    m_registrar.access(Property::customGradientAngle);
    return m_customGradientAngle;
}

TimeFormatPreference UserSettings::timeFormat() const
{
    m_registrar.access(Property::timeFormat);
    return m_timeFormat;
}

bool UserSettings::showsSeconds() const
{
    m_registrar.access(Property::showsSeconds);
    return m_showsSeconds;
}

TemperatureUnit UserSettings::temperatureUnit() const
{
    m_registrar.access(Property::temperatureUnit);
    return m_temperatureUnit;
}

SpeedUnit UserSettings::speedUnit() const
{
    m_registrar.access(Property::speedUnit);
    return m_speedUnit;
}

ClockLanguage UserSettings::clockLanguage() const
{
    m_registrar.access(Property::clockLanguage);
    return m_clockLanguage;
}

const UserSettings::DisplaySettingsById &UserSettings::displaySettingsById() const
{
    // The caller gets a reference to the live hash, not a snapshot: copy it before an edit if the
    // old records are still needed, and hold no iterators across one.
    m_registrar.access(Property::displaySettingsById);
    return m_displaySettingsById;
}

QSet<QString> UserSettings::favoriteFaceIds() const
{
    m_registrar.access(Property::favoriteFaceIds);
    return m_favoriteFaceIds;
}

bool UserSettings::isEnergyOptimizationEnabled() const
{
    m_registrar.access(Property::isEnergyOptimizationEnabled);
    return m_isEnergyOptimizationEnabled;
}

bool UserSettings::isBurnInProtectionEnabled() const
{
    m_registrar.access(Property::isBurnInProtectionEnabled);
    return m_isBurnInProtectionEnabled;
}

bool UserSettings::showsDockIcon() const
{
    m_registrar.access(Property::showsDockIcon);
    return m_showsDockIcon;
}

std::optional<QString> UserSettings::assignedScreenSaverFaceId() const
{
    m_registrar.access(Property::assignedScreenSaverFaceId);
    return m_assignedScreenSaverFaceId;
}

ContentColorMode UserSettings::contentColorMode() const
{
    m_registrar.access(Property::contentColorMode);
    return m_contentColorMode;
}

std::optional<QColor> UserSettings::customContentColor() const
{
    m_registrar.access(Property::customContentColor);
    return m_customContentColor;
}

double UserSettings::clockScale() const
{
    m_registrar.access(Property::clockScale);
    return m_clockScale;
}

double UserSettings::clockOffsetX() const
{
    // The two offsets are separate properties; a reader that depends on the position must read
    // both to hear of either changing.
    m_registrar.access(Property::clockOffsetX);
    return m_clockOffsetX;
}

double UserSettings::clockOffsetY() const
{
    m_registrar.access(Property::clockOffsetY);
    return m_clockOffsetY;
}

// ---- Revision counters -------------------------------------------------------------------------------

quint64 UserSettings::desktopColorSampleGeneration() const
{
    m_registrar.access(Property::desktopColorSampleGeneration);
    return m_desktopColorSampleGeneration;
}

quint64 UserSettings::faceColorConfigRevision() const
{
    m_registrar.access(Property::faceColorConfigRevision);
    return m_faceColorConfigRevision;
}

quint64 UserSettings::complicationConfigRevision() const
{
    m_registrar.access(Property::complicationConfigRevision);
    return m_complicationConfigRevision;
}

void UserSettings::setDesktopColorSampleGeneration(quint64 value)
{
    // With the counter at 4, setting 4 tells nobody, while setting 5 does. Code that changed a
    // dictionary must therefore pass the current value plus one.
    if (value == m_desktopColorSampleGeneration)
        return;
    // Announced before the assignment, so a getter called during the announcement still returns
    // the old count.
    m_registrar.willSet(Property::desktopColorSampleGeneration);
    m_desktopColorSampleGeneration = value;
}

void UserSettings::setFaceColorConfigRevision(quint64 value)
{
    if (value == m_faceColorConfigRevision)
        return;
    m_registrar.willSet(Property::faceColorConfigRevision);
    m_faceColorConfigRevision = value;
}

void UserSettings::setComplicationConfigRevision(quint64 value)
{
    if (value == m_complicationConfigRevision)
        return;
    m_registrar.willSet(Property::complicationConfigRevision);
    m_complicationConfigRevision = value;
}

// ---- Helpers -----------------------------------------------------------------------------------------

QString UserSettings::displayFaceKey(const QString &displayId, const QString &faceId)
{
    // Display "1" and face "flip-type" give "1|flip-type". Keys stay distinct as long as display
    // identifiers hold no "|".
    return displayId + QLatin1Char('|') + faceId;
}

bool UserSettings::isKnownFaceId(const QString &faceId)
{
    // The catalogue lists every face identifier whether or not its face type is registered; the list is
    // what a face identifier is checked against.
    return FaceCatalog::isKnownFaceId(faceId);
}

std::optional<DisplaySettings> UserSettings::recordFor(const QString &displayId) const
{
    // Reads the member directly, so nothing is registered. A missing record comes back as none
    // instead of a default-built one, which callers could not tell from a stored record.
    const auto it = m_displaySettingsById.constFind(displayId);
    if (it == m_displaySettingsById.constEnd())
        return std::nullopt;
    return *it;
}

DisplayKind UserSettings::connectedKind(const QString &displayId) const
{
    // Queries the displays on every call, and the first match wins. The stored record is not
    // consulted, so a display that is unplugged counts as external whatever kind its record holds.
    for (const DisplayDescriptor &display : connectedDisplays()) {
        if (display.id == displayId)
            return display.displayKind;
    }
    return DisplayKind::external;
}
