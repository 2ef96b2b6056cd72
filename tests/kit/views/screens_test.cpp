/*
 * Covers the parsing of EDID blocks, the conversion between y-down and y-up coordinates, and the
 * signals Screens sends when its provider's list changes. The parser and the conversion are pure
 * functions run over tables of cases. The signal tests hand Screens a FakeScreenProvider, keep a
 * raw pointer to it, replace its list and compare what was emitted with what the case expects. No
 * display is needed.
 */
#include "kit/platform/edid.h"
#include "kit/platform/fake_screen_provider.h"
#include "kit/views/screens.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using kit::Edid;
using kit::FakeScreenProvider;
using kit::ScreenInfo;
using kit::Screens;

// A base block of a display that calls itself "DEL", product 0xA0C4, serial 0x12345678, named "DELL U2720Q".
QByteArray edidBlock()
{
    // Bytes not written below stay zero, including the checksum in byte 127, which withChecksum
    // fills in last.
    QByteArray block(128, '\0');
    // After the eight header bytes the manufacturer is stored high byte first (10 AC gives
    // 0x10AC), but product and serial low byte first (C4 A0 gives 0xA0C4).
    const unsigned char header[] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00,
                                    0x10, 0xAC, 0xC4, 0xA0, 0x78, 0x56, 0x34, 0x12};
    for (int i = 0; i < int(sizeof header); ++i)
        block[i] = char(header[i]);
    block[18] = 1;
    block[19] = 4;
    // Display descriptor 2: monitor name.
    const int name = 72;
    // The tag in the descriptor's fourth byte says what the text is; the text itself starts at
    // offset 5 and fills 13 bytes. The name with its newline takes 12, so one space of padding
    // follows, and the parsed name must contain neither.
    block[name + 3] = char(0xFC);
    const QByteArray text = QByteArray("DELL U2720Q\n").leftJustified(13, ' ');
    block.replace(name + 5, 13, text);
    return block;
}

// Sets the last byte so that all 128 add up to a multiple of 256. Call it after every other edit
// to the block. The outer modulo handles a sum that is already a multiple: 256 - 0 would not fit a
// byte, so it becomes 0.
QByteArray withChecksum(QByteArray block)
{
    int sum = 0;
    for (int i = 0; i < 127; ++i)
        sum += quint8(block.at(i));
    block[127] = char((256 - sum % 256) % 256);
    return block;
}

struct EdidCase
{
    const char *name;
    QByteArray data;
    // Empty means that parse must refuse the data altogether, not return a partly filled Edid.
    std::optional<Edid> expected;
};

TEST(EdidTest, ParsesTheBaseBlockOrNothing)
{
    const Edid dell{0x10AC, 0xA0C4, 0x12345678, QStringLiteral("DELL U2720Q")};
    QByteArray unnamed = edidBlock();
    unnamed[72 + 3] = char(0xFF); // a serial-number string descriptor instead of the name
    // Broken before the checksum is computed, so the sum is right and only the header can cause
    // the refusal.
    QByteArray badHeader = edidBlock();
    badHeader[0] = 1;

    // The first 127 bytes of the good block add up to 3339, which is 11 modulo 256, so its
    // checksum is 245 and the 1 put there is wrong. The extension case shows that data after the
    // first 128 bytes does not disturb the result.
    const EdidCase cases[] = {
        {"good block", withChecksum(edidBlock()), dell},
        {"with an extension block", withChecksum(edidBlock()) + QByteArray(128, '\x02'), dell},
        {"without a name descriptor", withChecksum(unnamed), Edid{0x10AC, 0xA0C4, 0x12345678, {}}},
        {"bad checksum", withChecksum(edidBlock()).replace(127, 1, "\x01"), std::nullopt},
        {"bad header", withChecksum(badHeader), std::nullopt},
        {"short", withChecksum(edidBlock()).left(127), std::nullopt},
        {"empty", QByteArray(), std::nullopt},
    };
    for (const EdidCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Edid::parse(c.data), c.expected);
    }
}

struct ConversionCase
{
    const char *name;
    QRectF primary; // y-down
    QRectF yDown;
    QRectF yUp;
};

TEST(ScreensTest, ConvertsBetweenYDownAndYUpGlobalSpace)
{
    // Going up, x is measured from the primary's left edge and y is the primary's bottom minus the
    // rectangle's bottom. For the higher screen to the right that is 1080 - (-200 + 1024) = 256;
    // for the last case 800 - 100 = 700, with x at 0 - 100 = -100.
    const ConversionCase cases[] = {
        {"the primary itself", {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, {0, 0, 1920, 1080}},
        {"top-left corner of the primary", {0, 0, 1920, 1080}, {0, 0, 100, 50}, {0, 1030, 100, 50}},
        {"a screen to the right, higher", {0, 0, 1920, 1080}, {1920, -200, 1280, 1024}, {1920, 256, 1280, 1024}},
        {"a screen below", {0, 0, 1920, 1080}, {0, 1080, 1920, 1080}, {0, -1080, 1920, 1080}},
        {"primary away from the origin", {100, 200, 800, 600}, {100, 200, 800, 600}, {0, 0, 800, 600}},
        {"left of a shifted primary", {100, 200, 800, 600}, {0, 0, 100, 100}, {-100, 700, 100, 100}},
    };
    for (const ConversionCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Screens::toYUp(c.yDown, c.primary), c.yUp);
        EXPECT_EQ(Screens::toYDown(c.yUp, c.primary), c.yDown);
        // Points flip without a height, so corners trade places: the y-down bottom left is the
        // corner with the smallest y in y-up space, which QRectF calls topLeft.
        EXPECT_EQ(Screens::toYUp(c.yDown.bottomLeft(), c.primary), c.yUp.topLeft());
        EXPECT_EQ(Screens::toYDown(c.yUp.topLeft(), c.primary), c.yDown.bottomLeft());
    }
}

TEST(ScreensTest, DerivesYUpFramesFromThePrimary)
{
    ScreenInfo primary = FakeScreenProvider::screen(1, QStringLiteral("eDP-1"), {0, 0, 1440, 900});
    // A 30 pixel strip is taken from the top. In y-up space this lowers the visible frame's height
    // and leaves its origin at 900 - (30 + 870) = 0.
    primary.availableGeometry = {0, 30, 1440, 870};
    const ScreenInfo right = FakeScreenProvider::screen(2, QStringLiteral("HDMI-1"), {1440, 0, 1920, 1080});
    Screens screens(std::make_unique<FakeScreenProvider>(QList<ScreenInfo>{primary, right}));

    ASSERT_EQ(screens.screens().size(), 2);
    EXPECT_EQ(screens.primary()->frame, QRectF(0, 0, 1440, 900));
    EXPECT_EQ(screens.primary()->visibleFrame, QRectF(0, 0, 1440, 870));
    // The tops are aligned and this screen is 180 taller than the primary, so it reaches below y =
    // 0: 900 - 1080 = -180.
    EXPECT_EQ(screens.screen(2)->frame, QRectF(1440, -180, 1920, 1080));
    EXPECT_EQ(screens.toYDown(QPointF(0, 0)), QPointF(0, 900));
    EXPECT_FALSE(screens.screen(3));
}

// Records the signals of a Screens, one line each, in order.
class Recorder
{
public:
    explicit Recorder(Screens &screens)
    {
        // Builds one slot per signal name. The slots hold this Recorder's address, so it must stay
        // where it was built and outlive any signal from the Screens.
        auto line = [this](const char *what) {
            return [this, what](const ScreenInfo &screen) { m_lines << QStringLiteral("%1 %2").arg(what).arg(screen.number); };
        };
        QObject::connect(&screens, &Screens::screenAdded, line("added"));
        QObject::connect(&screens, &Screens::screenRemoved, line("removed"));
        QObject::connect(&screens, &Screens::screenMoved, line("moved"));
        QObject::connect(&screens, &Screens::screenRescaled, line("rescaled"));
        QObject::connect(&screens, &Screens::screensChanged, [this] { m_lines << QStringLiteral("changed"); });
    }
    QStringList lines() const { return m_lines; }

private:
    QStringList m_lines;
};

struct ChangeCase
{
    const char *name;
    // Takes the list by value, so an edit leaves the shared start list intact for the next case.
    std::function<QList<ScreenInfo>(QList<ScreenInfo>)> change;
    QStringList expected;
};

TEST(ScreensTest, ReportsWhatChangedPerScreen)
{
    const QList<ScreenInfo> start = {
        FakeScreenProvider::screen(10, QStringLiteral("DP-1"), {0, 0, 1920, 1080}),
        FakeScreenProvider::screen(20, QStringLiteral("DP-2"), {1920, 0, 1920, 1080}),
    };
    // The order of the expected lines matters: removals precede additions, and "changed" comes
    // last, once. The first screen in the list is the primary, so swapping the two shifts both
    // y-up frames, DP-2 from x 1920 to 0 and DP-1 from 0 to -1920, though no geometry was edited.
    const ChangeCase cases[] = {
        {"nothing", [](auto s) { return s; }, {}},
        {"a screen added",
         [](auto s) {
             s.append(FakeScreenProvider::screen(30, QStringLiteral("DP-3"), {3840, 0, 800, 600}));
             return s;
         },
         {"added 30", "changed"}},
        {"a screen removed", [](auto s) { s.removeLast(); return s; }, {"removed 20", "changed"}},
        {"a screen moved", [](auto s) { s[1].geometry.moveLeft(2000); s[1].availableGeometry.moveLeft(2000); return s; },
         {"moved 20", "changed"}},
        {"only the visible frame shrank", [](auto s) { s[0].availableGeometry.setTop(40); return s; },
         {"moved 10", "changed"}},
        {"a screen rescaled", [](auto s) { s[1].backingScale = 2.0; return s; }, {"rescaled 20", "changed"}},
        {"the primary swapped", [](auto s) { s.swapItemsAt(0, 1); return s; }, {"moved 20", "moved 10", "changed"}},
        {"an EDID appeared", [](auto s) { s[0].edid = Edid{1, 2, 3, {}}; return s; }, {"changed"}},
        {"removed and added at once",
         [](auto s) {
             s[1] = FakeScreenProvider::screen(40, QStringLiteral("DP-4"), {1920, 0, 1920, 1080});
             return s;
         },
         {"removed 20", "added 40", "changed"}},
    };
    for (const ChangeCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto provider = std::make_unique<FakeScreenProvider>(start);
        // Ownership goes to the Screens on the next line; this pointer is good only while that
        // object lives.
        FakeScreenProvider *fake = provider.get();
        Screens screens(std::move(provider));
        Recorder recorder(screens);

        fake->setScreens(c.change(start));

        EXPECT_EQ(recorder.lines(), c.expected);
        EXPECT_EQ(screens.screens().size(), fake->screens().size());
    }
}

TEST(ScreensTest, NewListIsVisibleFromTheSignals)
{
    auto provider = std::make_unique<FakeScreenProvider>();
    FakeScreenProvider *fake = provider.get();
    Screens screens(std::move(provider));
    // Starts at -1 so that a signal that never came differs from one that saw an empty list. The
    // expected 1 means that the list is replaced before screenAdded is emitted.
    qsizetype seen = -1;
    QObject::connect(&screens, &Screens::screenAdded, [&] { seen = screens.screens().size(); });

    fake->setScreens({FakeScreenProvider::screen(1, QStringLiteral("DP-1"), {0, 0, 800, 600})});

    EXPECT_EQ(seen, 1);
}

} // namespace
