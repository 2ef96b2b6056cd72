/*
 * Covers the choice of where display settings apply: globally or to one display. A target is
 * parsed from its stored text, compared and hashed, and then resolved against the connected
 * displays; the last test checks the list of options that offers these targets. The display helper
 * supplies descriptors in which only the identifier and name vary.
 */
#include "settings/display_apply_target.h"

#include "settings/display_target_option.h"
#include "settings_test_support.h"

#include <QSet>

using namespace Qt::StringLiterals;

// GoogleTest finds this through the namespace of the argument's type, so it must stay outside the
// unnamed namespace below.
void PrintTo(const DisplayApplyTarget &target, std::ostream *os)
{
    *os << target.storageString().toStdString();
}

namespace {

DisplayDescriptor display(const QString &id, const QString &name = u"Studio"_s)
{
    return DisplayDescriptor { .id = id,
        .rawScreenId = u"70"_s,
        .displayKind = DisplayKind::external,
        .localizedName = name,
        .isOLED = false };
}

} // namespace

TEST(DisplayApplyTargetTest, ParsesItsStringFormAndFallsBackToGlobal)
{
    // Only the first "display:" is a prefix, so "display:display:1" names the display "display:1".
    // The prefix is case-sensitive and must be followed by at least one character: a single space
    // is an identifier, nothing at all means global. Unrecognised text also falls back to global
    // instead of failing.
    struct Case
    {
        const char *text;
        DisplayApplyTarget expected;
    } cases[] = {
        { "global", DisplayApplyTarget::global() },
        { "display:abc", DisplayApplyTarget::display(u"abc"_s) },
        { "display:display:1", DisplayApplyTarget::display(u"display:1"_s) },
        { "display: ", DisplayApplyTarget::display(u" "_s) },
        { "display:", DisplayApplyTarget::global() },
        { "Global", DisplayApplyTarget::global() },
        { "Display:abc", DisplayApplyTarget::global() },
        { "abc", DisplayApplyTarget::global() },
        { "", DisplayApplyTarget::global() },
    };
    for (const Case &c : cases)
        EXPECT_EQ(DisplayApplyTarget(QString::fromUtf8(c.text)), c.expected) << c.text;

    EXPECT_EQ(DisplayApplyTarget::display(u"abc"_s).storageString(), u"display:abc"_s);
    EXPECT_EQ(DisplayApplyTarget::global().storageString(), u"global"_s);
    EXPECT_EQ(
        DisplayApplyTarget(u"display:4268-41234-0-498784119"_s).displayId(), u"4268-41234-0-498784119"_s);
}

TEST(DisplayApplyTargetTest, EqualAndHashedByKindAndIdentifier)
{
    // Five entries collapse to three: "nonsense" parses to global, "display:a" equals the target
    // built from "a", and "b" stands alone. This needs equal targets to have equal hashes.
    const QSet<DisplayApplyTarget> targets { DisplayApplyTarget::global(), DisplayApplyTarget(u"nonsense"_s),
        DisplayApplyTarget::display(u"a"_s), DisplayApplyTarget(u"display:a"_s),
        DisplayApplyTarget::display(u"b"_s) };
    EXPECT_EQ(targets.size(), 3);
    EXPECT_NE(DisplayApplyTarget::display(u"a"_s), DisplayApplyTarget::display(u"A"_s));
}

TEST(DisplayApplyTargetTest, ResolvesAgainstTheConnectedDisplays)
{
    const QList<DisplayDescriptor> none;
    const QList<DisplayDescriptor> one { display(u"a"_s) };
    const QList<DisplayDescriptor> two { display(u"a"_s), display(u"b"_s) };
    const DisplayApplyTarget global = DisplayApplyTarget::global();
    const DisplayApplyTarget a = DisplayApplyTarget::display(u"a"_s);
    const DisplayApplyTarget b = DisplayApplyTarget::display(u"b"_s);
    const DisplayApplyTarget gone = DisplayApplyTarget::display(u"gone"_s);

    // The number of displays decides. With none the result is global; with exactly one it is that
    // display, even if the target was global or named another; with two, a connected target is
    // kept and a missing one becomes global.
    struct Case
    {
        const char *name;
        DisplayApplyTarget target;
        QList<DisplayDescriptor> displays;
        DisplayApplyTarget expected;
    } cases[] = {
        { "global, none connected", global, none, global },
        { "display, none connected", a, none, global },
        { "global, one connected: that display", global, one, a },
        { "another display, one connected: that display", gone, one, a },
        { "global, two connected", global, two, global },
        { "connected display, two connected", b, two, b },
        { "display not connected, two connected", gone, two, global },
    };
    for (const Case &c : cases)
        EXPECT_EQ(DisplayApplyTarget::resolved(c.target, c.displays), c.expected) << c.name;
}

TEST(DisplayTargetOptionTest, OffersGlobalThenTheDisplaysNumberedFromOne)
{
    EXPECT_EQ(DisplayTargetOption::options({}),
        QList<DisplayTargetOption>(
            { { .id = u"global"_s, .title = u"Global"_s, .target = DisplayApplyTarget::global() } }));

    // The second name contains "%1" on purpose: a title built by repeated QString::arg calls could
    // replace that marker inside the name, so it must come through unchanged.
    const QList<DisplayTargetOption> expected {
        { .id = u"global"_s, .title = u"Global"_s, .target = DisplayApplyTarget::global() },
        { .id = u"a"_s, .title = u"Display 1 - Studio"_s, .target = DisplayApplyTarget::display(u"a"_s) },
        { .id = u"b"_s,
            .title = u"Display 2 - 100% %1 Wide"_s,
            .target = DisplayApplyTarget::display(u"b"_s) },
    };
    EXPECT_EQ(
        DisplayTargetOption::options({ display(u"a"_s), display(u"b"_s, u"100% %1 Wide"_s) }), expected);
}
