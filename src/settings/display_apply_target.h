#pragma once

#include "settings/display_descriptor.h"

#include <QList>
#include <QString>

#include <cstddef>

// Where a choice of the gallery, the colour editor or the menu-bar panel applies: everywhere (global)
// or one display. Its string form, stored under "tovira_display_apply_target", is "global" or
// "display:" followed by the display identifier. Equal when both are global, or both are the same
// display (identifiers by code units). A value type; any thread.
class DisplayApplyTarget
{
public:
    enum class Kind {
        global,
        display,
    };

    // The global target.
    DisplayApplyTarget() = default;
    // The target of a string form; never fails: exactly "global" is global, "display:" followed by at
    // least one character is that display, anything else ("display:" alone, "Global", "") is global.
    explicit DisplayApplyTarget(const QString &storageString);

    static DisplayApplyTarget global();
    static DisplayApplyTarget display(const QString &displayId);

    Kind kind() const { return m_kind; }
    bool isGlobal() const { return m_kind == Kind::global; }
    // The display's identifier; empty for the global target.
    QString displayId() const { return m_displayId; }

    QString storageString() const;

    // `target` against the connected displays: none connected gives global; exactly one gives that
    // display, whatever the target (a single display is always addressed directly); with two or more a
    // display target stays when that display is connected and becomes global otherwise.
    static DisplayApplyTarget resolved(
        const DisplayApplyTarget &target, const QList<DisplayDescriptor> &displays);

    friend bool operator==(const DisplayApplyTarget &, const DisplayApplyTarget &) = default;

private:
    Kind m_kind = Kind::global;
    QString m_displayId;
};

size_t qHash(const DisplayApplyTarget &target, size_t seed = 0);
