// The face shortcut: the rule over modifier sets, the desktop grab and the local monitor.
#include "app/shortcut_manager.h"
#include "kit/test_clock.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Pins down which key chords step the face and by which way they arrive. The table test asks the
// static rule directly, while the fixture's tests run a whole manager over a fake desktop grab
// whose answer they choose. A press from the grab waits for a turn of the test clock before
// onAdjacentFace is called, so the tests drain the clock before they look at the recorded steps.
// Key events sent to a widget exercise the local monitor, which works even when the grab is
// refused.
TEST(ShortcutRule, ExactlyControlAndAltWithLeftOrRight)
{
    struct Case
    {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // True steps forward, false steps back, and no value means that the chord is not the
        // shortcut.
        std::optional<bool> direction;
    };
    const Case cases[] = {
        { "Ctrl+Alt+Right: next", Qt::Key_Right, Qt::ControlModifier | Qt::AltModifier, true },
        { "Ctrl+Alt+Left: previous", Qt::Key_Left, Qt::ControlModifier | Qt::AltModifier, false },
        { "the numeric pad does not matter", Qt::Key_Right,
            Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier, true },
        { "with Shift: nothing", Qt::Key_Right, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier,
            std::nullopt },
        { "with Super: nothing", Qt::Key_Right, Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier,
            std::nullopt },
        { "Ctrl alone: nothing", Qt::Key_Right, Qt::ControlModifier, std::nullopt },
        { "Alt alone: nothing", Qt::Key_Left, Qt::AltModifier, std::nullopt },
        { "Up: nothing", Qt::Key_Up, Qt::ControlModifier | Qt::AltModifier, std::nullopt },
    };
    for (const Case &test : cases)
        EXPECT_EQ(ShortcutManager::direction(test.key, test.modifiers), test.direction) << test.name;
}

// A desktop grab that answers as it is told and records what it holds.
class FakeGrab final : public kit::GlobalKeyGrab
{
public:
    // Counts itself in the caller's counter for as long as it lives, so a test can tell whether a
    // replaced or stopped grab was really destroyed.
    explicit FakeGrab(Result answer, int *live)
        : m_answer(answer)
        , m_live(live)
    {
        ++*m_live;
    }
    ~FakeGrab() override { --*m_live; }
    Result grab(const Chord &) override { return m_answer; }
    void ungrabAll() override { }

private:
    Result m_answer;
    int *m_live;
};

class ShortcutManagerTest : public testing::Test
{
protected:
    std::unique_ptr<ShortcutManager> make(kit::GlobalKeyGrab::Result answer)
    {
        // The manager gets a factory and not a grab, since starting again makes a new one. Every
        // grab it makes gives the same answer.
        auto manager = std::make_unique<ShortcutManager>([this, answer] {
            auto grab = std::make_unique<FakeGrab>(answer, &liveGrabs);
            // Not owned: the pointer is good only until the manager drops this grab, so tests
            // press through it only while the manager is started.
            lastGrab = grab.get();
            return grab;
        });
        manager->onAdjacentFace = [this](bool forward) { steps.append(forward); };
        return manager;
    }

    kit::TestClock clock;
    int liveGrabs = 0;
    FakeGrab *lastGrab = nullptr;
    QList<bool> steps;
};

TEST_F(ShortcutManagerTest, AGrabbedChordStepsTheFaceOnALaterTurn)
{
    auto manager = make(kit::GlobalKeyGrab::Result::grabbed);
    manager->start();
    manager->start();
    EXPECT_EQ(liveGrabs, 1) << "starting again replaces the monitors";
    ASSERT_TRUE(manager->hasGlobalMonitor());
    lastGrab->onPressed({ Qt::Key_Right, Qt::ControlModifier | Qt::AltModifier });
    // The fake passes on any chord, even one with Shift that is not the shortcut. Two presses
    // therefore give one step.
    lastGrab->onPressed({ Qt::Key_Right, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier });
    EXPECT_TRUE(steps.isEmpty());
    clock.drain();
    EXPECT_EQ(steps, QList<bool> { true }) << "the rule is checked again on the main queue";
    manager->stop();
    EXPECT_EQ(liveGrabs, 0);
}

TEST_F(ShortcutManagerTest, ARefusedGrabIsLoggedOnceAndOurWindowsStillHaveTheShortcut)
{
    const LogCapture log("tovira.Shortcuts");
    auto manager = make(kit::GlobalKeyGrab::Result::refused);
    manager->start();
    manager->start();
    // Both starts are refused, yet only the first leaves a message.
    EXPECT_EQ(log.messages().size(), 1) << log.messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(manager->hasGlobalMonitor());
    EXPECT_TRUE(manager->hasLocalMonitor());

    QWidget window;
    QKeyEvent chord(QEvent::KeyPress, Qt::Key_Left, Qt::ControlModifier | Qt::AltModifier);
    // Accepted means that the monitor took the event for itself before the plain widget could
    // ignore it.
    EXPECT_TRUE(QApplication::sendEvent(&window, &chord) && chord.isAccepted());
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::ControlModifier | Qt::AltModifier);
    QApplication::sendEvent(&window, &up);
    clock.drain();
    EXPECT_EQ(steps, QList<bool> { false }) << "Left stepped back; Up went on to the window";

    manager->stop();
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Left, Qt::ControlModifier | Qt::AltModifier);
    // The same chord that stepped back before; the count stays at 1 because stop also removed the
    // local monitor.
    QApplication::sendEvent(&window, &again);
    clock.drain();
    EXPECT_EQ(steps.size(), 1) << "no monitor after stop";
}

TEST_F(ShortcutManagerTest, AManagerGoneBeforeItsTurnDoesNothing)
{
    auto manager = make(kit::GlobalKeyGrab::Result::grabbed);
    manager->start();
    lastGrab->onPressed({ Qt::Key_Left, Qt::ControlModifier | Qt::AltModifier });
    // The press is already queued when the manager goes, so the queued turn must notice that and
    // not call into it. The steps list belongs to the fixture and can still be read.
    manager.reset();
    clock.drain();
    EXPECT_TRUE(steps.isEmpty());
}

} // namespace
