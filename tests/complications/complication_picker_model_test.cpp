/*
 * Checks which complication kinds a picker model offers for a slot, how it groups and titles them,
 * and how picks and resets reach the host's configuration. Tests build a slot with slot() and pass
 * it to Host::model(), which wires the model to the host's own config through a reading and a
 * writing callback. State is therefore seeded by editing host.config and checked there after
 * assign() or resetAssignment(). The last test leaves the host out and gives the model no
 * callbacks. Tables of cases run in loops, with SCOPED_TRACE putting the row's name into a failure
 * message.
 */
#include "complications/complication_picker_model.h"

#include <gtest/gtest.h>

namespace {

using T = ComplicationType;
using F = ComplicationFamily;
using C = ComplicationCategory;
using Section = ComplicationPickerModel::Section;

// A configuration the host owns, with a count of the writes the model makes through the binding.
struct Host
{
    ComplicationConfig config;
    // Counts calls of the writing callback, not changes, so storing an identical configuration
    // still adds one.
    int writes = 0;

    // Both callbacks capture this, so the host must outlive the model and stay at the same
    // address. The reader returns a copy of config as it is at the time of the call, which lets
    // the model see its own earlier writes.
    ComplicationPickerModel model(const ComplicationSlot &slot)
    {
        return ComplicationPickerModel(
            slot, [this] { return config; },
            [this](const ComplicationConfig &next) {
                config = next;
                ++writes;
            });
    }
};

// Leaving out available means the slot has no list of its own, while passing an empty QList means
// a list that admits nothing. The first test expects different results for the two, so they must
// not be merged.
ComplicationSlot slot(const QString &id, QSet<F> families, T defaultKind, QList<T> suggested = {},
    std::optional<QList<T>> available = std::nullopt)
{
    ComplicationSlot result;
    result.id = id;
    result.supportedFamilies = std::move(families);
    result.defaultComplication = defaultKind;
    result.suggestedComplications = std::move(suggested);
    result.availableComplications = std::move(available);
    return result;
}

// Every small-text kind, in catalogue order.
const QList<T> kSmallText { T::weatherTemperature, T::weatherWind, T::weatherConditionText, T::dateShort,
    T::weekday, T::dateCompact, T::weekNumber, T::dateWeekdayDay, T::dateDayNumber, T::dateNumericShort,
    T::batteryLevel, T::batteryStatus, T::moonPhase, T::sunrise, T::sunset };

TEST(ComplicationPickerModelTest, CompatibleKindsAndSectionsFollowTheSlotsFamiliesAndLists)
{
    struct Case
    {
        const char *name;
        ComplicationSlot slot;
        // Compared as a QList, so order counts. Suggestions don't affect it: the row suggesting
        // sunset, weekday and batteryStatus still expects plain catalogue order here.
        QList<T> compatible;
        // Sections keep a fixed category order whatever the list's order, and a category without
        // kinds gets no section. With sunrise first in the available list, astronomy still comes
        // last and system is absent. A suggestion moves only to the front of its own category, as
        // sunset does ahead of moonPhase and sunrise.
        QList<Section> sections;
    };
    const Case cases[] = {
        { "no supported family offers nothing", slot("s", {}, T::dateShort, { T::dateShort }), {}, {} },
        { "an empty available list offers nothing", slot("s", { F::smallText }, T::dateShort, {}, QList<T> {}),
            {}, {} },
        { "a wholly incompatible available list offers nothing, without falling back",
            slot("s", { F::smallText }, T::dateShort, {}, QList<T> { T::playingNow, T::dateFull }), {}, {} },
        { "no available list: every kind sharing a family, by category, suggestions leading",
            slot("s", { F::smallText }, T::dateShort, { T::sunset, T::weekday, T::batteryStatus }), kSmallText,
            { { C::weather, { T::weatherTemperature, T::weatherWind, T::weatherConditionText } },
                { C::dateCalendar,
                    { T::weekday, T::dateShort, T::dateCompact, T::weekNumber, T::dateWeekdayDay,
                        T::dateDayNumber, T::dateNumericShort } },
                { C::system, { T::batteryStatus, T::batteryLevel } },
                { C::astronomy, { T::sunset, T::moonPhase, T::sunrise } } } },
        { "the available list's own order, its incompatible entries dropped",
            slot("s", { F::smallText }, T::dateShort, {},
                QList<T> { T::sunrise, T::dateFull, T::weekday, T::weatherWind, T::dateShort }),
            { T::sunrise, T::weekday, T::weatherWind, T::dateShort },
            { { C::weather, { T::weatherWind } }, { C::dateCalendar, { T::weekday, T::dateShort } },
                { C::astronomy, { T::sunrise } } } },
        { "an incompatible suggestion is offered nowhere; one of another category leads only its own",
            slot("s", { F::smallText }, T::dateShort, { T::playingNow, T::dateFull, T::sunrise },
                QList<T> { T::dateShort, T::weekday, T::moonPhase, T::sunrise }),
            { T::dateShort, T::weekday, T::moonPhase, T::sunrise },
            { { C::dateCalendar, { T::dateShort, T::weekday } }, { C::astronomy, { T::sunrise, T::moonPhase } } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Host host;
        const ComplicationPickerModel model = host.model(c.slot);
        EXPECT_EQ(model.compatibleComplications(), c.compatible);
        EXPECT_EQ(model.categorySections(), c.sections);
    }
}

// The special titles depend on both the slot id "topDate" and the exact available list, order
// included. The first half meets both conditions, and the rows in the second half break one at a
// time.
TEST(ComplicationPickerModelTest, TopDateTitlesNameTheFormsOnlyForTheirExactList)
{
    const QList<T> exact { T::dateDayNumber, T::dateNumericShort, T::dateNumericFull, T::weatherTemperature };
    const QSet<F> families { F::smallText, F::mediumText, F::largeText };
    Host host;
    const ComplicationPickerModel topDate = host.model(slot("topDate", families, T::dateDayNumber, {}, exact));
    EXPECT_EQ(topDate.pickerDisplayName(T::dateDayNumber), QStringLiteral("Weekday + Day"));
    EXPECT_EQ(topDate.pickerDisplayName(T::dateNumericShort), QStringLiteral("Short Date"));
    EXPECT_EQ(topDate.pickerDisplayName(T::dateNumericFull), QStringLiteral("Full Date"));
    // Being in the exact list is not enough for a special title: this kind keeps its usual short
    // name.
    EXPECT_EQ(topDate.pickerDisplayName(T::weatherTemperature), shortDisplayName(T::weatherTemperature));
    EXPECT_EQ(topDate.pickerDisplayName(T::none), QStringLiteral("None"));

    struct Case
    {
        const char *name;
        ComplicationSlot slot;
    };
    QList<T> reordered = exact;
    // Gives dateNumericShort, dateDayNumber, dateNumericFull, weatherTemperature: the same four
    // kinds, so only a comparison that respects order can tell the lists apart.
    std::swap(reordered[0], reordered[1]);
    const Case others[] = {
        { "another slot with the same list", slot("bottomDate", families, T::dateDayNumber, {}, exact) },
        { "the same slot without a list", slot("topDate", families, T::dateDayNumber) },
        { "the same kinds in another order", slot("topDate", families, T::dateDayNumber, {}, reordered) },
        { "a longer list", slot("topDate", families, T::dateDayNumber, {}, exact + QList<T> { T::weekday }) },
    };
    for (const Case &c : others) {
        SCOPED_TRACE(c.name);
        const ComplicationPickerModel model = host.model(c.slot);
        EXPECT_EQ(model.pickerDisplayName(T::dateDayNumber), shortDisplayName(T::dateDayNumber));
        // Without the special titles the two numeric forms appear as digit patterns, which differ
        // only in the year part.
        EXPECT_EQ(model.pickerDisplayName(T::dateNumericShort), QStringLiteral("xx-xx"));
        EXPECT_EQ(model.pickerDisplayName(T::dateNumericFull), QStringLiteral("xx-xx-xxxx"));
    }
}

TEST(ComplicationPickerModelTest, ShownKindAndResetFollowTheAssignment)
{
    struct Case
    {
        const char *name;
        ComplicationSlot slot;
        QHash<QString, T> assignments;
        T shown;
        // Across these rows this is true when the slot's id has an entry, even one equal to the
        // default, or when the shown kind differs from the default. The "wide" row has no entry
        // but shows weatherSummary instead of dateShort, so it is true.
        bool canReset;
    };
    const ComplicationSlot dates = slot("date", { F::smallText }, T::dateShort);
    // dateShort does not support largeText, so the default itself is not among the kinds this slot
    // can offer.
    const ComplicationSlot wide = slot("wide", { F::largeText }, T::dateShort);
    // Shares the id "date" with the first slot, so the same assignment key applies while no kind
    // is compatible.
    const ComplicationSlot nothing = slot("date", {}, T::dateShort);
    const Case cases[] = {
        { "nothing assigned: the default, nothing to reset", dates, {}, T::dateShort, false },
        { "an assignment equal to the default can be reset", dates, { { "date", T::dateShort } }, T::dateShort,
            true },
        { "another kind", dates, { { "date", T::weekday } }, T::weekday, true },
        { "none stands", dates, { { "date", T::none } }, T::none, true },
        { "an incompatible assignment shows the default and can be reset", dates,
            { { "date", T::playingNow } }, T::dateShort, true },
        { "another slot's assignment is not ours", dates, { { "other", T::weekday } }, T::dateShort, false },
        { "a default outside the compatible kinds shows the first of them", wide, {}, T::weatherSummary, true },
        { "a slot that admits nothing shows its default as it stands", nothing, {}, T::dateShort, false },
        { "a slot that admits nothing shows its assignment as it stands", nothing, { { "date", T::sunset } },
            T::sunset, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Host host;
        host.config.slotAssignments = c.assignments;
        const ComplicationPickerModel model = host.model(c.slot);
        EXPECT_EQ(model.shownComplication(), c.shown);
        EXPECT_EQ(model.canReset(), c.canReset);
        EXPECT_EQ(model.pickerDisplayName(model.shownComplication()), shortDisplayName(c.shown));
    }
}

TEST(ComplicationPickerModelTest, PicksAreStoredThroughTheBindingAndResetTouchesOnlyThisSlot)
{
    Host host;
    // An entry for a different slot, there to show that writes for "date" leave it alone.
    host.config.slotAssignments = { { "bottom", T::moonPhase } };
    ComplicationPickerModel model = host.model(slot("date", { F::smallText }, T::dateShort));

    // Picking the kind already shown stores it: from then on Reset is offered.
    model.assign(T::dateShort);
    EXPECT_EQ(host.writes, 1);
    EXPECT_EQ(host.config.slotAssignments.value("date"), T::dateShort);
    EXPECT_EQ(model.shownComplication(), T::dateShort);
    EXPECT_TRUE(model.canReset());

    // "None" is an explicit entry, not a removal.
    model.assign(T::none);
    // value() returns a default-constructed kind for a missing key, so presence is checked first
    // to tell a stored none from a removed entry.
    ASSERT_TRUE(host.config.slotAssignments.contains("date"));
    EXPECT_EQ(host.config.slotAssignments.value("date"), T::none);
    EXPECT_EQ(model.shownComplication(), T::none);

    model.resetAssignment();
    // Two assignments and one reset make three writes.
    EXPECT_EQ(host.writes, 3);
    // Comparing the whole map shows both that "date" is gone and that "bottom" survived.
    EXPECT_EQ(host.config.slotAssignments, (QHash<QString, T> { { "bottom", T::moonPhase } }));
    EXPECT_EQ(model.shownComplication(), T::dateShort);
    EXPECT_FALSE(model.canReset());

    // With nothing to remove the configuration is written back unchanged.
    model.resetAssignment();
    EXPECT_EQ(host.writes, 4);
    EXPECT_EQ(host.config.slotAssignments, (QHash<QString, T> { { "bottom", T::moonPhase } }));
}

TEST(ComplicationPickerModelTest, ResetWithTheDefaultOutsideTheCompatibleKindsStaysOffered)
{
    Host host;
    ComplicationPickerModel model = host.model(slot("wide", { F::largeText }, T::dateShort));
    // Reset is offered before anything is assigned, because the shown kind already differs from
    // the default.
    ASSERT_TRUE(model.canReset());
    model.resetAssignment();
    EXPECT_EQ(host.writes, 1);
    // Reset only removes an entry; it does not store the default or the fallback kind. The
    // configuration stays empty, the slot still shows weatherSummary, and so Reset remains
    // available.
    EXPECT_EQ(host.config, ComplicationConfig::empty());
    EXPECT_EQ(model.shownComplication(), T::weatherSummary);
    EXPECT_TRUE(model.canReset());
}

TEST(ComplicationPickerModelTest, AModelWithoutABindingReadsTheEmptyConfigurationAndStoresNothing)
{
    // Both callbacks are empty, so the model has to answer reads with the empty configuration and
    // accept assign() without a place to write.
    ComplicationPickerModel model(slot("date", { F::smallText }, T::dateShort), {}, {});
    EXPECT_EQ(model.config(), ComplicationConfig::empty());
    model.assign(T::weekday);
    // weekday fits this slot and would be shown had it been kept, so seeing the default proves the
    // pick was dropped.
    EXPECT_EQ(model.shownComplication(), T::dateShort);
}

} // namespace
