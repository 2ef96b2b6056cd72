// The rolling digits and character-row host views: direction and rolls per update, rebuilds only on a new
// layout signature, the digits view around the host, and the backing scale.
#include "faces/core/clock_face_rolling_digits_host_view.h"
#include "faces/core/clock_face_rolling_digits_text.h"
#include "faces/core/clock_face_rolling_text_host_view.h"

#include "complications/face_environment_keys.h"
#include "kit/test_clock.h"

#include "scaled_view_host.h"

#include <gtest/gtest.h>

namespace {

using Fields = ClockFaceRollingDigitsRepresentable;

// Fields not set here keep their defaults; the tests below count on those giving two digits and a
// wrap of 60.
Fields digitFields(int value)
{
    Fields f;
    f.value = value;
    f.font = kit::Font::monospacedDigitSystemFont(30);
    f.color = Qt::white;
    return f;
}

// Works for the digit group and the text group alike, as it needs only textSlots().
template <typename Group> QString shown(const Group &group)
{
    QString text;
    for (const auto &slot : group.textSlots())
        text += slot->currentText();
    return text;
}

// Per cell: 0 at rest, 1 rolling forward (new text from above, y up), -1 rolling in reverse.
template <typename Group> QList<int> rolls(const Group &group)
{
    // The model position already stands at the end of the roll while the animation's fromValue is
    // its start. A start above the end means the text is coming down, which is a forward roll.
    QList<int> result;
    for (const auto &slot : group.textSlots()) {
        const auto &layer = slot->currentLayer();
        if (!layer->animationKeys().contains(ClockFaceRollingTextSlot::rollInKey))
            result.append(0);
        else
            result.append(layer->position().y() < layer->animation(ClockFaceRollingTextSlot::rollInKey)
                                                      ->fromValue()
                                                      .toDouble()
                    ? 1
                    : -1);
    }
    return result;
}

// The clock is a fixture member, so it exists before the views made in a test body and outlives
// them.
class RollingHostViewTest : public testing::Test
{
protected:
    kit::TestClock clock;
};

TEST_F(RollingHostViewTest, DigitRollsAndDirections)
{
    struct Case
    {
        const char *name;
        int from;
        int to;
        QString shows;
        QList<int> rolls;
    };
    // From 0 to 59 is one step back on a dial of 60, and both digits change, so both cells roll in
    // reverse. 124 to 125 appears as 24 to 25, where only the last cell differs.
    const Case cases[] = {
        { "one digit forward", 7, 8, QStringLiteral("08"), { 0, 1 } },
        { "down the dial in reverse", 0, 59, QStringLiteral("59"), { -1, -1 } },
        { "over the top forward", 59, 0, QStringLiteral("00"), { 1, 1 } },
        { "longer values show their last digits", 124, 125, QStringLiteral("25"), { 0, 1 } },
    };
    for (const Case &c : cases) {
        // A new host for each case makes the from value its first one, with no earlier value to
        // roll from.
        const std::unique_ptr<ClockFaceRollingDigitsHostView> host = digitFields(c.from).makeNSView();
        // The group already exists here, before any frame or layout has been given to the host.
        ASSERT_NE(host->group(), nullptr);
        EXPECT_EQ(rolls(*host->group()), QList<int>({ 0, 0 })) << c.name << ": the first show never rolls";
        digitFields(c.to).updateNSView(*host);
        EXPECT_EQ(shown(*host->group()), c.shows) << c.name;
        EXPECT_EQ(rolls(*host->group()), c.rolls) << c.name;
    }

    // 125 with wrap 60 is remembered as 5, which decides the next direction.
    const std::unique_ptr<ClockFaceRollingDigitsHostView> host = digitFields(125).makeNSView();
    EXPECT_EQ(host->lastRenderedValue(), 5);

    Fields reduced = digitFields(7);
    // With reduced motion the same change from 7 to 8, which would roll the last cell, leaves both
    // at rest.
    reduced.reduceMotion = true;
    const std::unique_ptr<ClockFaceRollingDigitsHostView> calm = reduced.makeNSView();
    reduced.value = 8;
    reduced.updateNSView(*calm);
    EXPECT_EQ(rolls(*calm->group()), QList<int>({ 0, 0 }));
}

TEST_F(RollingHostViewTest, DigitGroupRebuildsOnlyForANewSignature)
{
    const std::unique_ptr<ClockFaceRollingDigitsHostView> host = digitFields(7).makeNSView();
    // The size is part of the signature, so the host is laid out at a known size before its group
    // is noted.
    host->setFrame(QRectF(0, 0, 80, 50));
    host->layoutSubtreeIfNeeded();
    // Held only to compare identity; after a rebuild it must not be dereferenced.
    const ClockFaceRollingDigitGroup *group = host->group();
    const QString signature = host->currentLayoutSignature();
    // The signature begins with width, height and digit count, the sizes written with one decimal.
    EXPECT_TRUE(signature.startsWith(QStringLiteral("80.0|50.0|2|"))) << signature.toStdString();

    // An unchanged layout touches nothing; a new value rolls in the same group.
    host->setNeedsLayout();
    host->layoutSubtreeIfNeeded();
    digitFields(8).updateNSView(*host);
    EXPECT_EQ(host->group(), group);
    // 07 becomes 08, so the first cell keeps its 0 and stays at rest.
    EXPECT_EQ(rolls(*host->group()), QList<int>({ 0, 1 }));

    // Any resize rebuilds at the next layout and shows the value at once; so does a new digit count.
    host->setFrame(QRectF(0, 0, 81, 50));
    // The frame change alone is not enough: the group is replaced during this layout pass.
    host->layoutSubtreeIfNeeded();
    EXPECT_NE(host->group(), group);
    EXPECT_EQ(shown(*host->group()), QStringLiteral("08"));
    EXPECT_EQ(rolls(*host->group()), QList<int>({ 0, 0 }));
    Fields three = digitFields(9);
    three.digits = 3;
    three.updateNSView(*host);
    // No layout is requested here; the update itself has already replaced the group with one of
    // three cells.
    EXPECT_EQ(host->group()->digits(), 3);
    EXPECT_EQ(shown(*host->group()), QStringLiteral("009"));
    EXPECT_EQ(rolls(*host->group()), QList<int>({ 0, 0, 0 }));
}

TEST_F(RollingHostViewTest, BackingScaleComesFromTheHost)
{
    kit::View root;
    auto *host = root.addSubview(digitFields(7).makeNSView());
    host->setFrame(QRectF(0, 0, 80, 50));
    // Lays out once before the host is attached, so that the later rebuild can only come from the
    // change of scale.
    root.layoutSubtreeIfNeeded();
    ScaledViewHost retina(2);
    root.setHost(&retina);
    // The scale reaches the layer as soon as the host is set, while the group waits for the layout
    // that this change marks as needed.
    EXPECT_EQ(host->layer()->contentsScale(), 2);
    EXPECT_TRUE(host->needsLayout());
    root.layoutSubtreeIfNeeded();
    EXPECT_TRUE(host->currentLayoutSignature().endsWith(QStringLiteral("|scale:2.0")));
    EXPECT_EQ(host->group()->container()->contentsScale(), 2);
    // The scaled host is declared after root and so is destroyed first; detaching it keeps root
    // from holding a dangling pointer.
    root.setHost(nullptr);
}

TEST_F(RollingHostViewTest, DigitsTextSizesLikeEightsAndSnapshotsArePlain)
{
    ClockFaceRollingDigitsText view(digitFields(7));
    EXPECT_GT(view.sizeThatFits(kit::ProposedSize::ideal()).width(), 0);
    ASSERT_NE(view.hostView(), nullptr);
    Fields next = digitFields(8);
    // New fields pass through to the existing host view, whose group shows the new value without a
    // layout pass.
    view.setFields(next);
    EXPECT_EQ(shown(*view.hostView()->group()), QStringLiteral("08"));

    kit::View root;
    // Snapshot mode is set on the parent before the view is added, and the view then has no
    // rolling host.
    root.setEnvironmentValue<SnapshotModeKey>(true);
    auto *still = root.addSubview(std::make_unique<ClockFaceRollingDigitsText>(digitFields(7)));
    EXPECT_EQ(still->hostView(), nullptr);
    EXPECT_EQ(rollingDigitString(7, 2), QStringLiteral("07"));
    // The minus sign takes one of the three places, so only one zero is added.
    EXPECT_EQ(rollingDigitString(-7, 3), QStringLiteral("-07"));
}

TEST_F(RollingHostViewTest, TextRowGrowsByOneCell)
{
    ClockFaceRollingTextHostView host;
    host.setCurrentFont(kit::Font::systemFont(20));
    host.setCurrentText(QStringLiteral("abc"));
    host.setFrame(QRectF(0, 0, 120, 30));
    // The first layout builds the group, with one cell for each of the three characters.
    host.layoutSubtreeIfNeeded();
    EXPECT_EQ(host.group()->charCount(), 3);

    host.setCurrentText(QStringLiteral("abcd"));
    // Rebuilding makes room for the fourth character but still shows the old text, so the new cell
    // holds a space. That gives the following update a starting point to roll from.
    host.rebuild();
    EXPECT_EQ(host.group()->charCount(), 4);
    EXPECT_EQ(shown(*host.group()), QStringLiteral("abc "));
    // Now the new text is applied with animation: a, b and c are unchanged and only the space
    // rolls to d.
    host.update(true);
    EXPECT_EQ(shown(*host.group()), QStringLiteral("abcd"));
    EXPECT_EQ(rolls(*host.group()), QList<int>({ 0, 0, 0, 1 }));
}

} // namespace
