/*
 * Works out which kinds a slot can show and which the user may choose. Both answers rest on
 * familyCompatible(), which walks the catalogue and keeps kinds that share at least one family
 * with the slot. An available list then filters that result and sets its order.
 */
#include "complications/complication_slot.h"

#include <algorithm>

namespace {

QList<ComplicationType> familyCompatible(const QSet<ComplicationFamily> &supportedFamilies)
{
    QList<ComplicationType> compatible;
    for (ComplicationType type : allCases<ComplicationType>()) {
        if (type == ComplicationType::none)
            continue;
        const QList<ComplicationFamily> typeFamilies = families(type);
        const bool fits = std::any_of(typeFamilies.begin(), typeFamilies.end(),
            [&](ComplicationFamily family) { return supportedFamilies.contains(family); });
        if (fits)
            compatible.append(type);
    }
    return compatible;
}

} // namespace

QList<ComplicationType> ComplicationSlot::compatibleComplications() const
{
    const QList<ComplicationType> compatible = familyCompatible(supportedFamilies);
    if (!availableComplications)
        return compatible;
    // With A, B and C compatible and C, X, A available, the result is C, A.
    QList<ComplicationType> offered;
    for (ComplicationType type : *availableComplications) {
        if (compatible.contains(type))
            offered.append(type);
    }
    return offered;
}

QList<ComplicationType> ComplicationSlot::selectableComplications() const
{
    const QList<ComplicationType> offered = compatibleComplications();
    // The fallback still needs a shared family, so a slot with no supported families gets an empty
    // list either way.
    return offered.isEmpty() ? familyCompatible(supportedFamilies) : offered;
}

const QList<ComplicationType> &dateSlotComplicationKinds()
{
    using enum ComplicationType;
    static const QList<ComplicationType> kinds { dateShort, dateCompact, dateFull, weekNumber, weekday,
        dateWeekdayDay, weatherSummary, weatherFull, weatherTemperatureCondition, weatherWind,
        weatherConditionText, moonPhase, sunriseSunset, sunrise, sunset, batteryLevel, batteryStatus,
        playingNow };
    return kinds;
}
