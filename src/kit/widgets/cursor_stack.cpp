#include "kit/widgets/cursor_stack.h"

#include <QGuiApplication>
#include <QObject>

#include <algorithm>
#include <vector>

namespace kit {
namespace {

struct Entry
{
    const QObject *holder;
    QCursor cursor;
    QMetaObject::Connection destroyed;
};

std::vector<Entry> &entries()
{
    static std::vector<Entry> stack;
    return stack;
}

void popAt(std::vector<Entry>::iterator at)
{
    auto &stack = entries();
    // Qt can only drop the top override cursor: unwind to the entry, drop it, and put the rest back.
    const auto above = std::distance(at, stack.end());
    for (auto i = 0; i < above; ++i) {
        QGuiApplication::restoreOverrideCursor();
    }
    QObject::disconnect(at->destroyed);
    const auto next = stack.erase(at);
    for (auto it = next; it != stack.end(); ++it) {
        QGuiApplication::setOverrideCursor(it->cursor);
    }
}

void popLast(const QObject *holder)
{
    auto &stack = entries();
    const auto found = std::find_if(
        stack.rbegin(), stack.rend(), [holder](const Entry &entry) { return entry.holder == holder; });
    if (found != stack.rend()) {
        popAt(std::next(found).base());
    }
}

} // namespace

void CursorStack::push(const QObject *holder, const QCursor &cursor)
{
    if (holder == nullptr) {
        return;
    }
    Entry entry { holder, cursor, {} };
    // A holder destroyed while it holds the cursor (a hovered widget deleted) lets go of all it holds.
    entry.destroyed = QObject::connect(holder, &QObject::destroyed, [holder] {
        while (depth(holder) > 0) {
            popLast(holder);
        }
    });
    entries().push_back(std::move(entry));
    QGuiApplication::setOverrideCursor(cursor);
}

void CursorStack::pop(const QObject *holder)
{
    popLast(holder);
}

int CursorStack::depth()
{
    return int(entries().size());
}

int CursorStack::depth(const QObject *holder)
{
    const auto &stack = entries();
    return int(std::count_if(
        stack.begin(), stack.end(), [holder](const Entry &entry) { return entry.holder == holder; }));
}

} // namespace kit
