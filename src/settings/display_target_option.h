#pragma once

#include "settings/display_apply_target.h"
#include "settings/display_descriptor.h"

#include <QList>
#include <QString>

// One entry of an "Apply to" menu. A value type; equal over all three fields.
struct DisplayTargetOption
{
    QString id; // "global" for the global entry, else the display identifier
    QString title; // localized, shown as it stands
    DisplayApplyTarget target;

    // "Global" first, then one entry per display in the given order, titled "Display <n> - <name>"
    // with n counting from 1, localized in the system language.
    static QList<DisplayTargetOption> options(const QList<DisplayDescriptor> &displays);

    friend bool operator==(const DisplayTargetOption &, const DisplayTargetOption &) = default;
};
