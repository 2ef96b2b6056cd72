#include "complications/complication_slot.h"

#include <algorithm>

QList<ComplicationType> ComplicationSlot::selectableComplications() const
{
    QList<ComplicationType> compatible;
    for (ComplicationType type : allCases<ComplicationType>()) {
        if (type == ComplicationType::none)
            continue;
        const QList<ComplicationFamily> typeFamilies = families(type);
        const bool fits = std::any_of(typeFamilies.begin(), typeFamilies.end(),
            [this](ComplicationFamily family) { return supportedFamilies.contains(family); });
        if (fits)
            compatible.append(type);
    }
    if (!availableComplications)
        return compatible;
    QList<ComplicationType> offered;
    for (ComplicationType type : *availableComplications) {
        if (compatible.contains(type))
            offered.append(type);
    }
    return offered.isEmpty() ? compatible : offered;
}
