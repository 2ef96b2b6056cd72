/*
 * Checks which kinds of complication a slot offers for selection and what makes two slots equal.
 * The slots come from slotAccepting(), which takes the supported families and an optional list of
 * available kinds. That list is filtered by family, and the catalogue's compatible kinds take its
 * place when there is no list or nothing in it fits.
 */
#include "complications/complication_slot.h"

#include <gtest/gtest.h>

namespace {

using T = ComplicationType;
using F = ComplicationFamily;

// No value for `available` means no restriction. The default kind is dateShort throughout, and the
// expected lists show that it is not added where its family does not fit.
ComplicationSlot slotAccepting(QSet<F> families, std::optional<QList<T>> available = std::nullopt)
{
    ComplicationSlot slot;
    slot.id = QStringLiteral("slot");
    slot.supportedFamilies = std::move(families);
    slot.defaultComplication = T::dateShort;
    slot.availableComplications = std::move(available);
    return slot;
}

TEST(ComplicationSlotTest, SelectableKindsShareAFamilyAndNeverIncludeNone)
{
    struct Case
    {
        const char *name;
        ComplicationSlot slot;
        QList<T> expected;
    };
    // For smallText, { dateFull, weekday, none } leaves weekday. For largeText, { weekday, none }
    // leaves nothing, so the slot offers the seven large-text kinds instead of an empty choice.
    // `none` must not count as a remaining kind, or that fallback would not happen.
    const Case cases[] = {
        { "icon-with-text slot in catalogue order", slotAccepting({ F::iconWithText }),
            { T::weatherWind, T::weatherConditionText, T::weatherConditionIcon, T::weatherSummary,
                T::weatherFull, T::weatherTemperatureCondition, T::batteryLevel, T::batteryStatus,
                T::playingNow, T::moonPhase, T::sunriseSunset, T::sunrise, T::sunset } },
        { "large-text slot", slotAccepting({ F::largeText }),
            { T::weatherSummary, T::weatherFull, T::weatherTemperatureCondition, T::dateFull,
                T::dateNumericFull, T::playingNow, T::sunriseSunset } },
        { "no families: nothing", slotAccepting({}), {} },
        { "available kinds in their own order, repeats kept",
            slotAccepting({ F::smallText }, QList<T> { T::weekday, T::dateShort, T::weekday }),
            { T::weekday, T::dateShort, T::weekday } },
        { "incompatible available kinds are dropped",
            slotAccepting({ F::smallText }, QList<T> { T::dateFull, T::weekday, T::none }), { T::weekday } },
        { "no compatible available kind: the compatible list",
            slotAccepting({ F::largeText }, QList<T> { T::weekday, T::none }),
            { T::weatherSummary, T::weatherFull, T::weatherTemperatureCondition, T::dateFull,
                T::dateNumericFull, T::playingNow, T::sunriseSunset } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.slot.selectableComplications(), c.expected);
    }
}

TEST(ComplicationSlotTest, SlotsCompareFieldByField)
{
    const ComplicationSlot base = slotAccepting({ F::smallText, F::mediumText }, QList<T> { T::weekday });
    // The families are a set, so the order in which they are listed makes no difference.
    ComplicationSlot familiesInOtherOrder
        = slotAccepting({ F::mediumText, F::smallText }, QList<T> { T::weekday });
    EXPECT_EQ(base, familiesInOtherOrder);

    // Each variant starts from `base` and changes one field, so the inequality can come from that
    // field alone.
    ComplicationSlot withOverlay = base;
    withOverlay.overlayNormalizedFrame = QRectF(0, 0, 0.5, 0.1);
    EXPECT_NE(base, withOverlay);

    ComplicationSlot noAvailableList = base;
    noAvailableList.availableComplications = std::nullopt;
    EXPECT_NE(base, noAvailableList);

    ComplicationSlot overlayRendered = base;
    overlayRendered.highlightRendering = ComplicationHighlightRendering::overlayRendered;
    EXPECT_NE(base, overlayRendered);
}

} // namespace
