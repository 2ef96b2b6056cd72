/*
 * Publishes a chosen face by writing it to a settings suite first and then repeating it in a set
 * of preference domains. The palette and mode are settled once, before the first write, so the
 * suite and its mirrors receive the same values. Setting a value only queues it, so each round of
 * mirror writes is flushed to disk before its domain is synchronised. Withdrawing the pending mark
 * takes the same path, suite first and mirrors after.
 */
#include "screensaver/screen_saver_assignment_store.h"

#include "kit/clock.h"
#include "kit/defaults.h"
#include "screensaver/screen_saver_keys.h"
#include "settings/screen_saver_suite.h"

kit::Defaults &ScreenSaverAssignmentStore::suiteDefaults()
{
    return ScreenSaverSuite::suiteDefaults();
}

const QStringList &ScreenSaverAssignmentStore::mirrorDomains()
{
    static const QStringList domains { QStringLiteral("quenbar.Tovira.ScreenSaver"), QStringLiteral("Tovira"),
        QStringLiteral("ToviraScreenSaver") };
    return domains;
}

ScreenSaverAssignmentStore::ScreenSaverAssignmentStore(kit::Defaults &suite, ScreenSaverPreferenceDomains &domains)
    : m_defaults(&suite)
    , m_domains(&domains)
{
}

void ScreenSaverAssignmentStore::assignFace(const QString &faceId, std::optional<BackgroundPreset> palettePreset,
    const std::optional<QString> &backgroundMode) const
{
    // The screen saver does not carry the user's custom colours.
    if (palettePreset && isCustom(*palettePreset))
        palettePreset = BackgroundPreset::dynamic;
    // Must follow the replacement above: a custom preset given without a mode is resolved as
    // dynamic and yields "animatedGradient".
    const std::optional<QString> mode = resolveBackgroundMode(backgroundMode, palettePreset);

    kit::Defaults &suite = defaults();
    suite.set(QString(ScreenSaverKeys::assignedFaceId), faceId);
    suite.set(QString(ScreenSaverKeys::pendingAssignedFaceId), faceId);
    suite.set(QString(ScreenSaverKeys::selectedFaceId), faceId);
    // Without a palette or a mode the key is skipped, not removed, so a value stored by an earlier
    // assignment stays.
    if (palettePreset)
        suite.set(QString(ScreenSaverKeys::palettePreset), rawValue(*palettePreset));
    if (mode)
        suite.set(QString(ScreenSaverKeys::backgroundMode), *mode);
    // Still queued here; the first flush in mirrorToPreferenceDomains() puts the suite's keys on
    // disk.
    suite.set(QString(ScreenSaverKeys::lastAssignedAt), kit::Clock::current().now());

    mirrorToPreferenceDomains(faceId, palettePreset, mode);
}

std::optional<QString> ScreenSaverAssignmentStore::resolveBackgroundMode(
    const std::optional<QString> &backgroundMode, std::optional<BackgroundPreset> palettePreset)
{
    // An empty mode counts as no mode and falls through to the palette.
    if (backgroundMode && !backgroundMode->isEmpty()) {
        static const QStringList known { QStringLiteral("solid"), QStringLiteral("animatedGradient"),
            QStringLiteral("fluidGradient"), QStringLiteral("meshGradient") };
        if (known.contains(*backgroundMode))
            return *backgroundMode;
        // An unknown name does not fall back to the palette: "striped" with dynamic gives none,
        // and assignFace() then writes no mode.
        return std::nullopt;
    }
    if (!palettePreset)
        return std::nullopt;
    if (*palettePreset == BackgroundPreset::dynamic || colors(*palettePreset).has_value())
        return QStringLiteral("animatedGradient");
    return QStringLiteral("solid");
}

void ScreenSaverAssignmentStore::mirrorToPreferenceDomains(const QString &faceId,
    std::optional<BackgroundPreset> palettePreset, const std::optional<QString> &backgroundMode) const
{
    for (const QString &domain : mirrorDomains()) {
        // Three domains with two hosts each make six rounds of set, flush and synchronise.
        for (const Host host : hosts) {
            m_domains->setValue(QString(ScreenSaverKeys::selectedFaceId), faceId, domain, host);
            m_domains->setValue(QString(ScreenSaverKeys::assignedFaceId), faceId, domain, host);
            m_domains->setValue(QString(ScreenSaverKeys::pendingAssignedFaceId), faceId, domain, host);
            if (palettePreset)
                m_domains->setValue(QString(ScreenSaverKeys::palettePreset), rawValue(*palettePreset), domain, host);
            if (backgroundMode)
                m_domains->setValue(QString(ScreenSaverKeys::backgroundMode), *backgroundMode, domain, host);
            // Writes are queued: on disk first (the suite's too), so the screen saver reads them at once.
            kit::Defaults::flush();
            m_domains->synchronize(domain, host);
        }
    }
}

void ScreenSaverAssignmentStore::clearPendingAssignment() const
{
    defaults().remove(QString(ScreenSaverKeys::pendingAssignedFaceId));
    // The mark is gone from the suite on disk before the first mirror changes.
    kit::Defaults::flush();
    for (const QString &domain : mirrorDomains()) {
        for (const Host host : hosts) {
            // The invalid QVariant carries no value, which clears the key.
            m_domains->setValue(QString(ScreenSaverKeys::pendingAssignedFaceId), QVariant(), domain, host);
            kit::Defaults::flush();
            m_domains->synchronize(domain, host);
        }
    }
}
