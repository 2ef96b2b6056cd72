/*
 * Checks how a screen gets a lasting identifier, how descriptors are built from screens, and how
 * screens are found again by identifier, point or window frame. DisplayIdentifier::make joins the
 * hardware numbers into text, and fromScreen stores such an identifier in a descriptor with the
 * name, kind and OLED flag. The lookups take their screens from a replaceable source, which the
 * DisplayLookupTest fixture points at its own list. Tests using those lookups must call connect
 * first, or they see no screens.
 */
#include "settings/display_descriptor.h"

#include "settings/display_descriptor_p.h"
#include "settings_test_support.h"

#include <QSet>

#include <limits>

using namespace Qt::StringLiterals;

namespace kit {
// Failures name the screen by its connector and number.
void PrintTo(const ScreenInfo &screen, std::ostream *os)
{
    *os << screen.name.toStdString() << " #" << screen.number;
}
} // namespace kit

namespace {

// EDID manufacturer ids as packed letters: "DEL" and "APP".
constexpr quint32 dell = 0x10AC;
// Each letter takes five bits, with A as 1. "APP" is 1, 16, 16, so 1 * 1024 + 16 * 32 + 16 = 1552;
// "DEL" is 4, 5, 12, which gives 4268. The expected identifiers below begin with these decimal
// values.
constexpr quint32 apple = 1552;

// Passing {} as the frame gives an empty rectangle, not the default one. The identifier and OLED
// cases do so because their results do not depend on geometry.
kit::ScreenInfo screen(quint32 number, const QString &connector,
    const QRectF &frame = QRectF(0, 0, 1920, 1080), std::optional<kit::Edid> edid = std::nullopt,
    bool builtIn = false, const QString &name = u"Monitor"_s)
{
    kit::ScreenInfo info;
    info.number = number;
    info.name = connector;
    info.localizedName = name;
    info.frame = frame;
    info.visibleFrame = frame;
    info.isBuiltIn = builtIn;
    info.edid = edid;
    return info;
}

kit::Edid edid(quint32 vendor, quint32 product, quint32 serial)
{
    return kit::Edid { .vendor = vendor, .product = product, .serial = serial, .name = {} };
}

// Installs the screens the lookups read for the length of a test.
class DisplayLookupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The list is read when a lookup runs, not when the source is installed, so a test can
        // call connect afterwards.
        DisplayDescriptor::setScreenSource([this] { return m_screens; });
    }
    // The source holds a pointer to this fixture, so it must be cleared before the test object is
    // destroyed.
    void TearDown() override { DisplayDescriptor::setScreenSource({}); }

    void connect(QList<kit::ScreenInfo> screens) { m_screens = std::move(screens); }

private:
    QList<kit::ScreenInfo> m_screens;
};

} // namespace

TEST(DisplayIdentifierTest, ChoosesUuidThenNumbersThenDisplayNumber)
{
    const QUuid uuid(u"{37D8832A-2D66-02CA-B9F7-8F30A301B230}"_s);
    // A uuid wins over everything else. Without one, the vendor, model, serial and unit are joined
    // by hyphens as soon as one of them is not zero; the display number is used only when all four
    // are zero. The numbers are unsigned: 4294967295 must not come out as -1.
    struct Case
    {
        const char *name;
        DisplayIdentifier::Numbers numbers;
        QString expected;
    } cases[] = {
        { "uuid, upper case from the platform, written lower case",
            { .uuid = uuid, .vendor = apple, .model = 0, .serial = 0, .unit = 2, .displayNumber = 69 },
            u"37d8832a-2d66-02ca-b9f7-8f30a301b230"_s },
        { "no uuid: the four numbers",
            { .uuid = {}, .vendor = apple, .model = 0, .serial = 0, .unit = 2, .displayNumber = 69 },
            u"1552-0-0-2"_s },
        { "only the unit is not zero",
            { .uuid = {}, .vendor = 0, .model = 0, .serial = 0, .unit = 3, .displayNumber = 69 },
            u"0-0-0-3"_s },
        { "all numbers zero: the display number",
            { .uuid = {}, .vendor = 0, .model = 0, .serial = 0, .unit = 0, .displayNumber = 69 }, u"69"_s },
        { "numbers above 2^31 in plain decimal",
            { .uuid = {}, .vendor = 0, .model = 0, .serial = 4294967295u, .unit = 0, .displayNumber = 1 },
            u"0-0-4294967295-0"_s },
    };
    for (const Case &c : cases) {
        const QString id = DisplayIdentifier::make(c.numbers);
        EXPECT_EQ(id, c.expected) << c.name;
    }
    // 32 hexadecimal digits and 4 hyphens make 36 characters; the braces of QUuid's default text
    // form would make it 38.
    EXPECT_EQ(DisplayIdentifier::make({ .uuid = uuid }).size(), 36);
}

TEST(DisplayIdentifierTest, ScreensWithoutUuidAreNamedByEdidAndConnector)
{
    // The unit numbers are the FNV-1a hashes of the connector names, fixed here so that a change of the
    // hash (which would orphan every stored per-display setting) fails the test.
    struct Case
    {
        const char *name;
        kit::ScreenInfo screen;
        std::optional<QString> expected;
    } cases[] = {
        { "edid and connector", screen(70, u"DP-1"_s, {}, edid(dell, 41234, 808464432)),
            u"4268-41234-808464432-498784119"_s },
        { "serial zero", screen(70, u"HDMI-1"_s, {}, edid(dell, 41234, 0)), u"4268-41234-0-494947269"_s },
        { "no edid: the connector alone", screen(70, u"eDP-1"_s), u"0-0-0-3327778526"_s },
        { "no edid, no connector: the display number", screen(70, QString()), u"70"_s },
        { "no display number: no descriptor", screen(0, u"DP-1"_s, {}, edid(dell, 41234, 1)), std::nullopt },
    };
    // The parts are vendor, product, serial and connector hash. Without an EDID the first three
    // are zero, and without a connector too the identifier falls back to the display number, "70".
    // A screen numbered 0 gets no descriptor, however good its EDID is.
    for (const Case &c : cases) {
        const std::optional<DisplayDescriptor> descriptor = DisplayDescriptor::fromScreen(c.screen);
        EXPECT_EQ(descriptor.has_value(), c.expected.has_value()) << c.name;
        // The expectation above does not stop the test, so both optionals are checked before they
        // are dereferenced.
        if (descriptor && c.expected) {
            EXPECT_EQ(descriptor->id, *c.expected) << c.name;
            EXPECT_EQ(descriptor->rawScreenId, u"70"_s) << c.name;
        }
        // Unlike fromScreen, this call has to return some text, so a screen that gets no
        // descriptor is expected to yield "0".
        EXPECT_EQ(DisplayDescriptor::displayIdForScreen(c.screen), c.expected.value_or(u"0"_s)) << c.name;
    }
    EXPECT_EQ(DisplayDescriptor::screenNumberString(screen(0, u"DP-1"_s)), u"0"_s);
    EXPECT_EQ(DisplayDescriptor::screenNumberString(screen(4294967295u, u"DP-1"_s)), u"4294967295"_s);
}

TEST(DisplayIdentifierTest, IdenticalMonitorsAreDistinctAndStable)
{
    // Two monitors of one model without serial numbers, on two ports. After a restart of the window
    // system the outputs have new RandR numbers and are listed the other way round.
    const kit::Edid same = edid(dell, 41234, 0);
    const QList<kit::ScreenInfo> before { screen(70, u"DP-1"_s, {}, same), screen(71, u"DP-2"_s, {}, same) };
    const QList<kit::ScreenInfo> after { screen(93, u"DP-2"_s, {}, same), screen(92, u"DP-1"_s, {}, same) };

    // The EDIDs are identical, so the connector hash alone separates the two monitors. The display
    // number is not part of the text, which is why 70 turning into 92 leaves DP-1 unchanged. It
    // also means that such a monitor gets another identifier when it is moved to another port.
    const QString left = DisplayDescriptor::displayIdForScreen(before[0]);
    const QString right = DisplayDescriptor::displayIdForScreen(before[1]);
    EXPECT_NE(left, right);
    // The order is reversed here: after[1] is the screen on DP-1, which was before[0].
    EXPECT_EQ(DisplayDescriptor::displayIdForScreen(after[1]), left);
    EXPECT_EQ(DisplayDescriptor::displayIdForScreen(after[0]), right);
    // The comparisons above would still hold if the scheme changed for both screens alike; the
    // literal texts catch that, since stored settings depend on them.
    EXPECT_EQ(left, u"4268-41234-0-498784119"_s);
    EXPECT_EQ(right, u"4268-41234-0-515561738"_s);
}

TEST(DisplayDescriptorValueTest, OledIsAnAppleDisplayNamedXdrOrOled)
{
    // Three conditions must hold together: a display number, Apple's vendor id and a name
    // containing XDR or OLED, where "oled" in lower case counts too. Without an EDID the vendor is
    // unknown, so the name alone is not enough.
    struct Case
    {
        const char *name;
        kit::ScreenInfo screen;
        bool expected;
    } cases[] = {
        { "apple, XDR", screen(1, u"DP-1"_s, {}, edid(apple, 0xAE2F, 0), false, u"Pro Display XDR"_s), true },
        { "apple, oled in lower case", screen(1, u"DP-1"_s, {}, edid(apple, 1, 0), false, u"Studio oled"_s),
            true },
        { "apple, neither", screen(1, u"DP-1"_s, {}, edid(apple, 1, 0), false, u"Studio Display"_s), false },
        { "other vendor named OLED", screen(1, u"DP-1"_s, {}, edid(dell, 1, 0), false, u"Dell OLED"_s),
            false },
        { "no edid named OLED", screen(1, u"DP-1"_s, {}, std::nullopt, false, u"OLED"_s), false },
        { "no display number", screen(0, u"DP-1"_s, {}, edid(apple, 1, 0), false, u"Pro Display XDR"_s),
            false },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DisplayDescriptor::isOLEDScreen(c.screen), c.expected) << c.name;
        // The screen numbered 0 has no descriptor, so that case is checked through isOLEDScreen
        // alone.
        if (const std::optional<DisplayDescriptor> descriptor = DisplayDescriptor::fromScreen(c.screen)) {
            EXPECT_EQ(descriptor->isOLED, c.expected) << c.name;
        }
    }
}

TEST_F(DisplayLookupTest, ConnectedDisplaysFollowScreenOrderAndSkipScreensWithoutNumber)
{
    EXPECT_TRUE(DisplayDescriptor::connectedDisplays().isEmpty());

    connect({ screen(71, u"eDP-1"_s, {}, edid(apple, 0xA050, 0), true, u"Built-in Retina Display"_s),
        screen(0, u"VIRTUAL-1"_s),
        screen(72, u"HDMI-1"_s, {}, edid(dell, 41234, 7), false, u"DELL U2720Q"_s) });
    // The descriptors keep the order of the source, with the screen numbered 0 left out. In the
    // first identifier 41040 is product 0xA050 in decimal, and the last part is the hash of eDP-1.
    const QList<DisplayDescriptor> expected {
        { .id = u"1552-41040-0-3327778526"_s,
            .rawScreenId = u"71"_s,
            .displayKind = DisplayKind::builtIn,
            .localizedName = u"Built-in Retina Display"_s,
            .isOLED = false },
        { .id = u"4268-41234-7-494947269"_s,
            .rawScreenId = u"72"_s,
            .displayKind = DisplayKind::external,
            .localizedName = u"DELL U2720Q"_s,
            .isOLED = false },
    };
    EXPECT_EQ(DisplayDescriptor::connectedDisplays(), expected);
}

TEST_F(DisplayLookupTest, ScreenForDisplayIdMatchesTheIdentifierExactly)
{
    const kit::ScreenInfo named = screen(71, u"DP-1"_s, {}, edid(dell, 41234, 7));
    const kit::ScreenInfo numbered = screen(72, QString());
    const kit::ScreenInfo unnumbered = screen(0, QString());
    connect({ named, numbered, unnumbered });

    // The search goes by displayIdForScreen, not by descriptors. So "0" finds the unnumbered
    // screen although it has no descriptor, and "72" finds the screen without EDID or connector,
    // whose number is its identifier. "71" finds nothing, because that screen is known by its four
    // numbers.
    struct Case
    {
        const char *name;
        std::optional<QString> displayId;
        std::optional<kit::ScreenInfo> expected;
    } cases[] = {
        { "descriptor identifier", u"4268-41234-7-498784119"_s, named },
        { "display number of a screen named by its numbers", u"71"_s, std::nullopt },
        { "display number that is the identifier", u"72"_s, numbered },
        { "screen without a descriptor", u"0"_s, unnumbered },
        { "a prefix", u"4268-41234-7"_s, std::nullopt },
        { "no identifier", std::nullopt, std::nullopt },
    };
    for (const Case &c : cases)
        EXPECT_EQ(DisplayDescriptor::screenForDisplayId(c.displayId), c.expected) << c.name;
}

TEST_F(DisplayLookupTest, ScreenContainingPointHoldsMinimumEdgesOnly)
{
    // Side by side in y-up space: A at the origin, B to its right.
    const kit::ScreenInfo a = screen(1, u"DP-1"_s, QRectF(0, 0, 1920, 1080));
    const kit::ScreenInfo b = screen(2, u"DP-2"_s, QRectF(1920, 0, 1280, 1024));
    connect({ a, b });
    const double nan = std::numeric_limits<double>::quiet_NaN();

    // A screen holds x from its left edge up to, but not including, its right edge, and likewise
    // for y. So x = 1920 belongs to B alone and a point on a shared edge has one owner. B ends at
    // 1920 + 1280 = 3200, which is outside. NaN fails such range comparisons, so it lies on no
    // screen.
    struct Case
    {
        const char *name;
        std::optional<QPointF> point;
        std::optional<kit::ScreenInfo> expected;
    } cases[] = {
        { "origin corner of A", QPointF(0, 0), a },
        { "just inside A's right edge", QPointF(1919.5, 500), a },
        { "A's right edge is B's left edge", QPointF(1920, 500), b },
        { "B's right edge", QPointF(3200, 500), std::nullopt },
        { "A's top edge", QPointF(10, 1080), std::nullopt },
        { "left of A", QPointF(-0.001, 0), std::nullopt },
        { "no point", std::nullopt, std::nullopt },
        { "not a number", QPointF(nan, 10), std::nullopt },
    };
    for (const Case &c : cases)
        EXPECT_EQ(DisplayDescriptor::screenContainingPoint(c.point), c.expected) << c.name;
}

TEST_F(DisplayLookupTest, ScreenForWindowFrameTakesTheLargestOverlap)
{
    const kit::ScreenInfo a = screen(1, u"DP-1"_s, QRectF(0, 0, 1920, 1080));
    const kit::ScreenInfo b = screen(2, u"DP-2"_s, QRectF(1920, 0, 1920, 1080));
    connect({ a, b });
    const double infinity = std::numeric_limits<double>::infinity();

    // Overlap is measured as area. The frame from 1820 to 2020 has 100 x 300 on both screens, and
    // the tie goes to the first listed; the one from 1900 to 2100 has 20 x 300 on A and 180 x 300
    // on B. A frame that only touches A gains nothing there. Zero width gives no area and so no
    // screen, and an infinite frame is rejected although it would cover A.
    struct Case
    {
        const char *name;
        std::optional<QRectF> frame;
        std::optional<kit::ScreenInfo> expected;
    } cases[] = {
        { "inside B", QRectF(2000, 100, 400, 300), b },
        { "half on each: the first listed", QRectF(1820, 100, 200, 300), a },
        { "more on B", QRectF(1900, 100, 200, 300), b },
        { "touching A's edge only, overlapping B", QRectF(1920, 1000, 100, 200), b },
        { "outside every screen", QRectF(100, -500, 400, 300), std::nullopt },
        { "zero width", QRectF(100, 100, 0, 300), std::nullopt },
        { "no frame", std::nullopt, std::nullopt },
        { "infinite", QRectF(0, 0, infinity, 300), std::nullopt },
    };
    for (const Case &c : cases)
        EXPECT_EQ(DisplayDescriptor::screenForWindowFrame(c.frame), c.expected) << c.name;
}

TEST(DisplayDescriptorValueTest, EqualAndHashedOverAllFields)
{
    const DisplayDescriptor base { .id = u"1-2-3-4"_s,
        .rawScreenId = u"70"_s,
        .displayKind = DisplayKind::external,
        .localizedName = u"Studio"_s,
        .isOLED = false };
    // Each copy differs from base in a single field, so an inequality below can be traced to that
    // field.
    DisplayDescriptor oled = base;
    oled.isOLED = true;
    DisplayDescriptor builtIn = base;
    builtIn.displayKind = DisplayKind::builtIn;
    EXPECT_EQ(base, DisplayDescriptor(base));
    // Equal descriptors must hash alike under the same seed, or the set below could keep the
    // repeated base as a fourth entry.
    EXPECT_EQ(qHash(base, 7), qHash(DisplayDescriptor(base), 7));
    EXPECT_NE(base, oled);
    EXPECT_NE(base, builtIn);
    EXPECT_EQ(QSet<DisplayDescriptor>({ base, oled, builtIn, base }).size(), 3);
}
