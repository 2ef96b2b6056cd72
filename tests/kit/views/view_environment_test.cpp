// The view environment: values set on a view for its subtree, and which readers hear of a change.
#include "kit/views/view.h"

#include <gtest/gtest.h>

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kit {
namespace {

// A key is a type that supplies the value's type and its default. No test sets 7, so reading 7
// means that no setting was found.
struct ThemeKey
{
    using Value = int;
    static Value defaultValue() { return 7; }
};

// The default here is also a value that can be set, which lets a test tell an explicit "none" from
// a missing setting by what an ancestor holds.
struct LabelKey
{
    using Value = std::optional<QString>;
    static Value defaultValue() { return std::nullopt; }
};

// A view that reads ThemeKey when built and again whenever told, counting the times it was told.
class ThemeReader : public View
{
public:
    // Runs before the view has a parent, so the first value seen is the default.
    ThemeReader() { evaluate(); }

    int seen = 0;
    int changes = 0;
    std::function<void()> onChange;

protected:
    // The value is read again before the callback runs, so onChange finds seen up to date even if
    // it then rearranges the tree.
    void environmentDidChange() override
    {
        ++changes;
        evaluate();
        if (onChange)
            onChange();
    }

private:
    void evaluate() { seen = environmentValue<ThemeKey>(); }
};

// Counts the times it was told of a change without reading anything.
class Bystander : public View
{
public:
    int changes = 0;

protected:
    void environmentDidChange() override { ++changes; }
};

TEST(ViewEnvironmentTest, AnUnsetKeyReadsItsDefault)
{
    View root;
    View *child = root.addSubview(std::make_unique<View>());
    EXPECT_EQ(child->environmentValue<ThemeKey>(), 7);
    EXPECT_EQ(child->environmentValue<LabelKey>(), std::nullopt);
}

TEST(ViewEnvironmentTest, ValuesReachDescendantsAndTheNearestSettingWins)
{
    View root;
    View *middle = root.addSubview(std::make_unique<View>());
    View *leaf = middle->addSubview(std::make_unique<View>());
    View *sibling = root.addSubview(std::make_unique<View>());
    root.setEnvironmentValue<ThemeKey>(1);
    root.setEnvironmentValue<LabelKey>(QStringLiteral("root"));
    EXPECT_EQ(leaf->environmentValue<ThemeKey>(), 1);
    EXPECT_EQ(leaf->environmentValue<LabelKey>(), QStringLiteral("root"));

    // A setting covers the view it is made on as well as its subtree; the sibling and the root
    // keep reading 1.
    middle->setEnvironmentValue<ThemeKey>(2);
    EXPECT_EQ(leaf->environmentValue<ThemeKey>(), 2);
    EXPECT_EQ(middle->environmentValue<ThemeKey>(), 2);
    EXPECT_EQ(sibling->environmentValue<ThemeKey>(), 1);
    EXPECT_EQ(root.environmentValue<ThemeKey>(), 1);
    // Keys are independent: the other one still comes from the root.
    EXPECT_EQ(leaf->environmentValue<LabelKey>(), QStringLiteral("root"));
    // An explicit "none" is a setting too.
    middle->setEnvironmentValue<LabelKey>(std::nullopt);
    EXPECT_EQ(leaf->environmentValue<LabelKey>(), std::nullopt);
}

TEST(ViewEnvironmentTest, AChangeReachesOnlyTheReadersWhoseValueChanges)
{
    View root;
    View *middle = root.addSubview(std::make_unique<View>());
    auto *reader = middle->addSubview(std::make_unique<ThemeReader>());
    auto *bystander = middle->addSubview(std::make_unique<Bystander>());
    auto *labelReader = root.addSubview(std::make_unique<Bystander>());
    // The result is dropped on purpose: reading the key is what makes this view one that hears of
    // LabelKey changes. The other Bystander reads nothing and is told nothing.
    labelReader->environmentValue<LabelKey>();

    struct Step
    {
        const char *name;
        std::function<void()> change;
        // The total so far, not the count for one step. The steps share one tree, and each builds
        // on the settings left by those before it, so their order cannot be changed.
        int readerChanges; // counted from the start
        int seen;
    };
    // What counts is the value the reader ends up with, not whether a setting was made. With 2 set
    // on middle, 3 on the root leaves the reader at 2, and its own setting of 2 changes nothing
    // either; only the 4 raises the count to 3.
    const Step steps[] = {
        { "a new value on an ancestor", [&] { root.setEnvironmentValue<ThemeKey>(1); }, 1, 1 },
        { "the same value again", [&] { root.setEnvironmentValue<ThemeKey>(1); }, 1, 1 },
        { "a nearer setting", [&] { middle->setEnvironmentValue<ThemeKey>(2); }, 2, 2 },
        { "an ancestor beyond the nearer setting", [&] { root.setEnvironmentValue<ThemeKey>(3); }, 2, 2 },
        { "a nearer setting equal to what it reads", [&] { reader->setEnvironmentValue<ThemeKey>(2); }, 2,
            2 },
        { "its own setting", [&] { reader->setEnvironmentValue<ThemeKey>(4); }, 3, 4 },
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(reader->changes, step.readerChanges);
        EXPECT_EQ(reader->seen, step.seen);
    }
    EXPECT_EQ(bystander->changes, 0);
    EXPECT_EQ(labelReader->changes, 0);

    // The same check from the other side: a LabelKey change reaches the view that read that key,
    // while the ThemeKey reader stays at 3.
    root.setEnvironmentValue<LabelKey>(QStringLiteral("new"));
    EXPECT_EQ(labelReader->changes, 1);
    EXPECT_EQ(reader->changes, 3);
}

TEST(ViewEnvironmentTest, AMovedViewReadsItsNewAncestors)
{
    View first;
    View second;
    first.setEnvironmentValue<ThemeKey>(1);
    second.setEnvironmentValue<ThemeKey>(2);
    View *container = first.addSubview(std::make_unique<View>());
    auto *reader = container->addSubview(std::make_unique<ThemeReader>());
    EXPECT_EQ(reader->seen, 1);
    EXPECT_EQ(reader->changes, 1); // built outside the tree, it read the default first

    // Detaching the container takes the reader along and counts as a change, from 1 back to the
    // default 7. The returned pointer now owns both views and keeps the raw reader pointer valid.
    // Attaching them to second is the third change, from 7 to 2.
    std::unique_ptr<View> moved = container->removeFromSuperview();
    EXPECT_EQ(reader->seen, 7);
    second.addSubview(std::move(moved));
    EXPECT_EQ(reader->seen, 2);
    EXPECT_EQ(reader->changes, 3);

    // The old ancestors no longer reach it.
    first.setEnvironmentValue<ThemeKey>(5);
    EXPECT_EQ(reader->changes, 3);
    second.setEnvironmentValue<ThemeKey>(6);
    EXPECT_EQ(reader->seen, 6);
}

TEST(ViewEnvironmentTest, AReaderMayDestroyOtherReadersWhileReadersAreTold)
{
    View root;
    for (int i = 0; i < 3; ++i) {
        // Joining the root brings no notification, because without a setting there the value stays
        // at the default.
        auto *reader = root.addSubview(std::make_unique<ThemeReader>());
        // Whoever is told first destroys the others before they are told.
        reader->onChange = [&root, reader] {
            // Collected first, because removing a view alters the list of subviews that this loop
            // walks.
            std::vector<View *> others;
            for (const auto &subview : root.subviews())
                if (subview.get() != reader)
                    others.push_back(subview.get());
            // Nobody keeps the returned owner, so each removed view is destroyed right here, while
            // the root is still telling its readers.
            for (View *other : others)
                other->removeFromSuperview();
        };
    }
    root.setEnvironmentValue<ThemeKey>(1);
    // Which reader survives is left open, since the order of telling is not part of the test. One
    // must remain, told exactly once and holding the new value.
    ASSERT_EQ(root.subviews().size(), 1u);
    const auto *survivor = dynamic_cast<const ThemeReader *>(root.subviews().front().get());
    ASSERT_NE(survivor, nullptr);
    EXPECT_EQ(survivor->seen, 1);
    EXPECT_EQ(survivor->changes, 1);
}

} // namespace
} // namespace kit
