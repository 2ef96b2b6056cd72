// Turning what the defaults hold into one record per display: the stored document or the legacy
// per-screen face map, reconciled with the connected displays; and the small loaders the start uses.
#include "settings/user_settings.h"

#include "kit/clock.h"
#include "kit/defaults.h"
#include "settings/multi_display_settings_envelope.h"
#include "settings/screen_saver_suite.h"
#include "settings/user_settings_p.h"
#include "settings/user_settings_stored_values.h"

// Tries the stored document first and returns from there without writing anything. Otherwise it
// builds the records from the legacy map and writes only the notice and the schema version; the
// document itself is written later by persistMultiDisplaySettings().
UserSettings::MultiDisplayLoadResult UserSettings::loadMultiDisplaySettings(kit::Defaults &defaults,
    const QString &documentKey, const QString &schemaVersionKey, const QString &noticeKey,
    qint64 requiredSchemaVersion, const QList<DisplayDescriptor> &connectedDisplays,
    const QHash<QString, QString> &legacyMap, const QString &globalFaceId)
{
    MultiDisplayLoadResult result;
    const qint64 storedVersion = defaults.integer(schemaVersionKey);
    const std::optional<QByteArray> data = defaults.data(documentKey);
    // A version above the required one is tried as well: with 2 required, a stored 3 still goes to
    // the decoder. A lower version or missing data leads straight to the rebuild.
    if (storedVersion >= requiredSchemaVersion && data) {
        if (const auto envelope = MultiDisplaySettingsEnvelope::fromJsonData(*data)) {
            // Records of displays that are not connected are kept too, so their settings are there
            // when the display returns. If an id occurs twice, the later record wins.
            for (const DisplaySettings &record : envelope->displays)
                result.records.insert(record.displayId, record);
            const QDateTime now = kit::Clock::current().now();
            for (const DisplayDescriptor &display : connectedDisplays) {
                auto it = result.records.find(display.id);
                if (it == result.records.end()) {
                    // A new record already carries the kind and the date, and the insertion may
                    // rehash the table, so the iterator must not be used afterwards.
                    result.records.insert(
                        display.id, DisplaySettings::newRecord(display.id, display.displayKind, now));
                    continue;
                }
                it->displayKind = display.displayKind;
                it->lastSeenAt = now;
                // An identifier that is no longer known is dropped and the display goes back to
                // the global face; both fields change together. Only connected displays are
                // checked here.
                if (it->faceId && !isKnownFaceId(*it->faceId)) {
                    it->faceId.reset();
                    it->useGlobalFace = true;
                }
            }
            return result;
        }
        // A document at a current schema that does not decode may come from a newer version: it stays
        // where it is rather than being replaced by a rebuilt one.
        qCWarning(settingsLogger()) << "the multi-display document under" << documentKey << "(schema"
                                    << storedVersion << ") does not decode; it is kept, and the displays"
                                    << "start from the per-screen faces";
        // load() copies this into m_keepsStoredDocument, which stops the document from being
        // written over.
        result.keptUnreadableDocument = true;
    }

    const QDateTime now = kit::Clock::current().now();
    for (const DisplaySettings &record :
        migrateLegacyPerScreenFaces(connectedDisplays, legacyMap, globalFaceId, now))
        result.records.insert(record.displayId, record);
    // The notice depends on the map having entries, not on whether one of them became a display's
    // own face.
    if (!legacyMap.isEmpty())
        defaults.set(noticeKey, true);
    // The version beside a kept document is left alone: lowering a stored 3 to 2 would mislabel
    // it.
    if (!result.keptUnreadableDocument)
        defaults.set(schemaVersionKey, requiredSchemaVersion);
    result.migrated = !legacyMap.isEmpty();
    return result;
}

QList<DisplaySettings> UserSettings::migrateLegacyPerScreenFaces(
    const QList<DisplayDescriptor> &connectedDisplays, const QHash<QString, QString> &legacyMap,
    const QString &globalFaceId, const QDateTime &date)
{
    QList<DisplaySettings> records;
    for (const DisplayDescriptor &display : connectedDisplays) {
        DisplaySettings record = DisplaySettings::newRecord(display.id, display.displayKind, date);
        // The map is keyed by the raw screen id, while the resulting record is keyed by the
        // display's id.
        const auto entry = legacyMap.constFind(display.rawScreenId);
        // With the global face "a" and the map { "1": "a", "2": "b" }, screen 1 keeps following
        // the global face and screen 2 gets "b" as its own, provided "b" is known.
        if (entry != legacyMap.constEnd() && isKnownFaceId(*entry) && *entry != globalFaceId) {
            record.useGlobalFace = false;
            record.faceId = *entry;
        }
        records.append(record);
    }
    return records;
}

std::optional<UserSettings::DisplaySettingsById> UserSettings::ensureDisplayRecords(
    const QList<DisplayDescriptor> &connectedDisplays, const DisplaySettingsById &records,
    const QDateTime &date)
{
    // None tells the caller that there is nothing to store; the records passed in are never
    // modified.
    if (connectedDisplays.isEmpty())
        return std::nullopt;
    DisplaySettingsById result = records;
    bool changed = false;
    for (const DisplayDescriptor &display : connectedDisplays) {
        auto it = result.find(display.id);
        if (it == result.end()) {
            result.insert(display.id, DisplaySettings::newRecord(display.id, display.displayKind, date));
            changed = true;
            continue;
        }
        if (it->displayKind != display.displayKind) {
            it->displayKind = display.displayKind;
            changed = true;
        }
        it->lastSeenAt = date;
    }
    // A refreshed date alone is no change: it is dropped with the result.
    if (!changed)
        return std::nullopt;
    return result;
}

UserSettings::DisplaySync UserSettings::syncConnectedDisplays(
    const QList<DisplayDescriptor> &connectedDisplays, const DisplaySettingsById &records,
    const QDateTime &date)
{
    DisplaySync sync;
    sync.records = ensureDisplayRecords(connectedDisplays, records, date);
    // The counts come from the connected displays, not from the records, which may include absent
    // ones. Every kind other than built-in counts as external: three displays with one built-in
    // give two.
    sync.displayCount = int(connectedDisplays.size());
    for (const DisplayDescriptor &display : connectedDisplays) {
        if (display.displayKind == DisplayKind::builtIn)
            ++sync.builtInCount;
    }
    sync.externalCount = sync.displayCount - sync.builtInCount;
    return sync;
}

UserSettings::DisplaySettingsById UserSettings::setDisplayEnabled(const QSet<QString> &enabledIds,
    const QList<DisplayDescriptor> &connectedDisplays, const DisplaySettingsById &records,
    const QDateTime &date)
{
    // Returns a changed copy and stores nothing. A connected display missing from `enabledIds` is
    // disabled, one without a record gets a new one, and records of displays not connected stay
    // untouched.
    DisplaySettingsById result = records;
    for (const DisplayDescriptor &display : connectedDisplays) {
        DisplaySettings record
            = result.value(display.id, DisplaySettings::newRecord(display.id, display.displayKind, date));
        record.enabled = enabledIds.contains(display.id);
        record.lastSeenAt = date;
        result.insert(display.id, record);
    }
    return result;
}

std::optional<QString> UserSettings::loadAssignedScreenSaverFaceId(
    const kit::Defaults &defaults, const QString &key, const kit::Defaults &screenSaverSuite)
{
    // An own identifier that is unknown does not end the search: the screen saver's suite is asked
    // next, and its value must be a known face too.
    if (const std::optional<QString> own = defaults.string(key); own && isKnownFaceId(*own))
        return own;
    const std::optional<QString> suite = screenSaverSuite.string(ScreenSaverSuite::assignedFaceIdKey);
    if (suite && isKnownFaceId(*suite))
        return suite;
    return std::nullopt;
}

QHash<QString, FaceColorConfig> UserSettings::loadFaceColorConfigs(
    const kit::Defaults &defaults, const QString &key)
{
    return UserSettingsDetail::loadDictionary<FaceColorConfig>(defaults, key);
}

void UserSettings::saveFaceColorConfigs(
    const QHash<QString, FaceColorConfig> &configs, kit::Defaults &defaults, const QString &key)
{
    // The result is dropped; when encoding fails, the earlier data stays stored and only the log
    // tells of it.
    UserSettingsDetail::saveDictionary(configs, defaults, key);
}
