/*
 * Turns Ctrl+Alt+Left and Ctrl+Alt+Right into calls of onAdjacentFace, with false for left and
 * true for right. Presses arrive in two ways, through a global key grab and through an event
 * filter on the application, and both go through dispatch() to handle() on the main queue. start()
 * sets both up and stop() takes them down.
 */
#include "app/shortcut_manager.h"

#include "kit/log.h"
#include "kit/main_queue.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

const QLoggingCategory &logCategory()
{
    return kit::Log::category("Shortcuts");
}

// Modifiers outside this mask, such as the keypad flag, do not affect the match.
constexpr Qt::KeyboardModifiers ruleMask
    = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
constexpr Qt::KeyboardModifiers required = Qt::ControlModifier | Qt::AltModifier;

QString chordText(const kit::GlobalKeyGrab::Chord &chord)
{
    return chord.key == Qt::Key_Left ? QStringLiteral("Ctrl+Alt+Left") : QStringLiteral("Ctrl+Alt+Right");
}

} // namespace

ShortcutManager::ShortcutManager(GrabFactory makeGrab)
    : m_makeGrab(makeGrab ? std::move(makeGrab) : GrabFactory([] { return kit::GlobalKeyGrab::create(); }))
{
}

ShortcutManager::~ShortcutManager()
{
    stop();
}

// Needs exactly the required pair: Ctrl+Alt+Left gives false, while Ctrl+Alt+Shift+Left gives
// nothing.
std::optional<bool> ShortcutManager::direction(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if ((modifiers & ruleMask) != required)
        return std::nullopt;
    if (key == Qt::Key_Left)
        return false;
    if (key == Qt::Key_Right)
        return true;
    return std::nullopt;
}

void ShortcutManager::start()
{
    // A repeated start() first releases the old grabs and the filter.
    stop();
    m_globalMonitor = m_makeGrab();
    if (m_globalMonitor) {
        m_globalMonitor->onPressed
            = [this](const kit::GlobalKeyGrab::Chord &pressed) { dispatch(pressed.key, pressed.modifiers); };
        // One grabbed chord is enough to keep the monitor. A refusal is logged once, and later
        // starts stay quiet.
        bool grabbedAny = false;
        for (const Qt::Key key : { Qt::Key_Left, Qt::Key_Right }) {
            const kit::GlobalKeyGrab::Chord chord { key, required };
            const kit::GlobalKeyGrab::Result result = m_globalMonitor->grab(chord);
            grabbedAny = grabbedAny || result == kit::GlobalKeyGrab::Result::grabbed;
            if (result == kit::GlobalKeyGrab::Result::refused && !m_refusalLogged) {
                m_refusalLogged = true;
                qCWarning(logCategory()).noquote()
                    << chordText(chord) << "is held by another program (a window manager's key binding?);"
                    << "the face shortcuts work only in Tovira's own windows";
            }
        }
        // Nothing grabbed: no global monitor, as when the platform gives none.
        if (!grabbedAny)
            m_globalMonitor.reset();
    }
    if (QCoreApplication *application = QCoreApplication::instance()) {
        application->installEventFilter(this);
        m_localMonitorInstalled = true;
    }
}

void ShortcutManager::stop()
{
    // The callback goes first, so no press is passed on while the grabs are being released.
    if (m_globalMonitor) {
        m_globalMonitor->onPressed = nullptr;
        m_globalMonitor->ungrabAll();
        m_globalMonitor.reset();
    }
    if (m_localMonitorInstalled) {
        if (QCoreApplication *application = QCoreApplication::instance())
            application->removeEventFilter(this);
        m_localMonitorInstalled = false;
    }
}

bool ShortcutManager::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *press = static_cast<QKeyEvent *>(event);
    const auto key = Qt::Key(press->key());
    // Other key presses go on to their receiver; returning true below swallows the chord.
    if (!direction(key, press->modifiers()))
        return false;
    // Our windows never see the chord.
    dispatch(key, press->modifiers());
    return true;
}

// Defers the work until after the current key event. The weak token drops a press whose manager
// was destroyed before the queue got to it.
void ShortcutManager::dispatch(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    kit::MainQueue::async([this, alive = std::weak_ptr<int>(m_lifetime), key, modifiers] {
        if (alive.lock())
            handle(key, modifiers);
    });
}

void ShortcutManager::handle(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (const std::optional<bool> forward = direction(key, modifiers); forward && onAdjacentFace)
        onAdjacentFace(*forward);
}
