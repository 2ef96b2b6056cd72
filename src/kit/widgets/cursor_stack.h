#pragma once

#include <QCursor>

class QObject;

namespace kit {

// The application's cursor stack over QGuiApplication's override cursors. Each push belongs to a holder
// object and is undone by that holder's pop, or when the holder is destroyed, so the cursor always
// returns to what it was, whichever holder lets go first. Main thread only.
class CursorStack
{
public:
    CursorStack() = delete;

    // Shows `cursor` until the matching pop(holder).
    static void push(const QObject *holder, const QCursor &cursor);
    // Undoes the holder's most recent push; nothing when it holds none.
    static void pop(const QObject *holder);
    // Pushes held now (by every holder).
    static int depth();
    // Pushes held now by `holder`.
    static int depth(const QObject *holder);
};

} // namespace kit
