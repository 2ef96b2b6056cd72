/*
 * Grabs key chords on the root window so that they arrive whichever window has the focus. The
 * constructor first reads which modifier bits stand for Alt, Super and Num Lock, because grab(),
 * ungrabAll() and the event filter all build on those masks. grab() turns a chord into keycodes
 * and grabs each one once per lock state, then records it in m_grabs. The filter compares key
 * presses on the root with those records, calls onPressed and swallows the event.
 */
#include "kit/platform/x11/x11_global_key_grab.h"

#include "kit/platform/x11/x11_connection.h"

#include <QCoreApplication>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <array>
#include <memory>

namespace kit {

namespace {

// X keysyms of the keys a chord may name (X11/keysymdef.h).
constexpr xcb_keysym_t keysymLeft = 0xff51;
constexpr xcb_keysym_t keysymUp = 0xff52;
constexpr xcb_keysym_t keysymRight = 0xff53;
constexpr xcb_keysym_t keysymDown = 0xff54;
constexpr xcb_keysym_t keysymAltL = 0xffe9;
constexpr xcb_keysym_t keysymSuperL = 0xffeb;
constexpr xcb_keysym_t keysymNumLock = 0xff7f;

// Returns 0 for a key outside this set, which grab() reports as unavailable.
xcb_keysym_t keysymOf(Qt::Key key)
{
    switch (key) {
    case Qt::Key_Left:
        return keysymLeft;
    case Qt::Key_Up:
        return keysymUp;
    case Qt::Key_Right:
        return keysymRight;
    case Qt::Key_Down:
        return keysymDown;
    default:
        // Letters and digits: their keysyms are their Latin-1 codes (lower case for letters).
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return xcb_keysym_t(key - Qt::Key_A + 'a');
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return xcb_keysym_t(key);
        return 0;
    }
}

struct KeySymbolsDeleter
{
    void operator()(xcb_key_symbols_t *symbols) const { xcb_key_symbols_free(symbols); }
};
using KeySymbols = std::unique_ptr<xcb_key_symbols_t, KeySymbolsDeleter>;

// One keysym can sit on several keys, so all its keycodes are returned. The list is empty when no
// key carries it; xcb's array ends with XCB_NO_SYMBOL and has to be freed.
QList<quint8> keycodesOf(xcb_key_symbols_t *symbols, xcb_keysym_t keysym)
{
    QList<quint8> keycodes;
    std::unique_ptr<xcb_keycode_t, X11ReplyDeleter> codes(xcb_key_symbols_get_keycode(symbols, keysym));
    for (const xcb_keycode_t *code = codes.get(); code && *code != XCB_NO_SYMBOL; ++code)
        keycodes.append(*code);
    return keycodes;
}

} // namespace

X11GlobalKeyGrab::X11GlobalKeyGrab()
{
    readModifierMasks();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11GlobalKeyGrab::~X11GlobalKeyGrab()
{
    // Comes before the filter is removed. If the application is already gone there is no
    // connection, and only the records are cleared.
    ungrabAll();
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

void X11GlobalKeyGrab::readModifierMasks()
{
    // Defaults of nearly every keyboard map, kept when the map cannot be read.
    m_altMask = XCB_MOD_MASK_1;
    m_superMask = XCB_MOD_MASK_4;
    m_numLockMask = XCB_MOD_MASK_2;
    xcb_connection_t *c = X11Connection::connection();
    if (!c)
        return;
    KeySymbols symbols(xcb_key_symbols_alloc(c));
    X11Reply<xcb_get_modifier_mapping_reply_t> mapping(
        xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr));
    if (!symbols || !mapping)
        return;
    const xcb_keycode_t *keycodes = xcb_get_modifier_mapping_keycodes(mapping.get());
    const int perModifier = mapping->keycodes_per_modifier;
    // Which of the eight modifiers holds a keysym's key; 0 when none does.
    const auto maskHolding = [&](xcb_keysym_t keysym) -> quint16 {
        const QList<quint8> wanted = keycodesOf(symbols.get(), keysym);
        for (int modifier = 0; modifier < 8; ++modifier) {
            for (int i = 0; i < perModifier; ++i) {
                // The mapping is a flat table of eight rows, one per modifier, each perModifier
                // entries long. With 4 per row, Mod2 is row 4 and covers entries 16 to 19; a match
                // there gives 1 << 4, or 0x10.
                const xcb_keycode_t code = keycodes[modifier * perModifier + i];
                // Rows with fewer keys are padded with zero entries, which name no key.
                if (code != XCB_NO_SYMBOL && wanted.contains(code))
                    return quint16(1u << modifier);
            }
        }
        return 0;
    };
    // A result of 0 means no modifier holds the key, and the default set above stays.
    if (const quint16 mask = maskHolding(keysymAltL))
        m_altMask = mask;
    if (const quint16 mask = maskHolding(keysymSuperL))
        m_superMask = mask;
    if (const quint16 mask = maskHolding(keysymNumLock))
        m_numLockMask = mask;
}

GlobalKeyGrab::Result X11GlobalKeyGrab::grab(const Chord &chord)
{
    xcb_connection_t *c = X11Connection::connection();
    const xcb_keysym_t keysym = keysymOf(chord.key);
    if (!c || keysym == 0)
        return Result::unavailable;
    quint16 modifiers = 0;
    if (chord.modifiers & Qt::ShiftModifier)
        modifiers |= XCB_MOD_MASK_SHIFT;
    if (chord.modifiers & Qt::ControlModifier)
        modifiers |= XCB_MOD_MASK_CONTROL;
    if (chord.modifiers & Qt::AltModifier)
        modifiers |= m_altMask;
    if (chord.modifiers & Qt::MetaModifier)
        modifiers |= m_superMask;

    KeySymbols symbols(xcb_key_symbols_alloc(c));
    const QList<quint8> keycodes = symbols ? keycodesOf(symbols.get(), keysym) : QList<quint8>();
    if (keycodes.isEmpty())
        return Result::unavailable;
    // The server matches a grab's modifiers exactly, so with Caps Lock or Num Lock on, a single
    // grab would not fire. With the default masks Alt+Left (0x08) is grabbed as 0x08, 0x0a, 0x18
    // and 0x1a.
    const std::array<quint16, 4> lockStates { 0, XCB_MOD_MASK_LOCK, m_numLockMask,
        quint16(XCB_MOD_MASK_LOCK | m_numLockMask) };
    QList<Grab> added;
    bool refused = false;
    for (const quint8 keycode : keycodes) {
        for (const quint16 locks : lockStates) {
            // The checked form lets the error be fetched for this very request, at the price of a
            // round trip each. The asynchronous modes keep keyboard and pointer events flowing
            // while the grab is active.
            const xcb_void_cookie_t cookie = xcb_grab_key_checked(c, true, X11Connection::root(),
                quint16(modifiers | locks), keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
            // A null result means success. An error typically means another client already holds
            // this combination.
            if (X11Reply<xcb_generic_error_t> error { xcb_request_check(c, cookie) }) {
                refused = true;
                continue;
            }
            // The lock bits are kept in the record for now, because undoing a refused chord must
            // name exactly the combinations that were granted.
            added.append({ keycode, quint16(modifiers | locks), chord });
        }
    }
    if (refused) {
        // All or nothing: a chord that works only with some lock states would surprise.
        for (const Grab &grab : added)
            xcb_ungrab_key(c, grab.keycode, X11Connection::root(), grab.modifiers);
        X11Connection::flush();
        return Result::refused;
    }
    // From here on the records hold the chord's modifiers without lock bits, which is the form the
    // filter compares and ungrabAll() expands again. Each keycode leaves four equal records, and
    // the filter stops at the first match.
    for (Grab &grab : added)
        grab.modifiers = modifiers;
    m_grabs.append(added);
    return Result::grabbed;
}

void X11GlobalKeyGrab::ungrabAll()
{
    xcb_connection_t *c = X11Connection::connection();
    if (c && !m_grabs.isEmpty()) {
        const std::array<quint16, 4> lockStates { 0, XCB_MOD_MASK_LOCK, m_numLockMask,
            quint16(XCB_MOD_MASK_LOCK | m_numLockMask) };
        for (const Grab &grab : std::as_const(m_grabs)) {
            // Adds the lock states back to the stored modifiers, so the same four combinations
            // that grab() took are released.
            for (const quint16 locks : lockStates)
                xcb_ungrab_key(c, grab.keycode, X11Connection::root(), quint16(grab.modifiers | locks));
        }
        X11Connection::flush();
    }
    m_grabs.clear();
}

bool X11GlobalKeyGrab::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || m_grabs.isEmpty())
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & ~0x80) != XCB_KEY_PRESS)
        return false;
    const auto *press = reinterpret_cast<const xcb_key_press_event_t *>(event);
    // A grab on the root reports its presses with the root as event window; other key presses are
    // left to Qt.
    if (press->event != X11Connection::root())
        return false;
    // Lock bits are dropped so that the press matches the stored form: Super+Left with Num Lock on
    // arrives as 0x50 under the default masks and becomes 0x40.
    const quint16 held = press->state & ~(XCB_MOD_MASK_LOCK | m_numLockMask);
    for (const Grab &grab : std::as_const(m_grabs)) {
        // Bits 8 and up of the state are pointer buttons; masking with 0xff lets the chord work
        // while a mouse button is held.
        if (grab.keycode != press->detail || (held & 0xff) != grab.modifiers)
            continue;
        // The modifiers are rebuilt from the bits held, using the same masks that grab() used to
        // encode them.
        Chord pressed { grab.chord.key, {} };
        if (held & XCB_MOD_MASK_SHIFT)
            pressed.modifiers |= Qt::ShiftModifier;
        if (held & XCB_MOD_MASK_CONTROL)
            pressed.modifiers |= Qt::ControlModifier;
        if (held & m_altMask)
            pressed.modifiers |= Qt::AltModifier;
        if (held & m_superMask)
            pressed.modifiers |= Qt::MetaModifier;
        if (onPressed)
            onPressed(pressed);
        // Returning true keeps the press from Qt. Leaving the loop right after the call also means
        // a handler that changes m_grabs does not disturb the iteration.
        return true;
    }
    return false;
}

} // namespace kit
