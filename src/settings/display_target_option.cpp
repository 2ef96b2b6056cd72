/*
 * Builds the menu entries from a display list: one fixed global entry, then one per display whose
 * identifier serves both as the entry's id and as its apply target.
 */
#include "settings/display_target_option.h"

#include "kit/localization.h"

using namespace Qt::StringLiterals;

QList<DisplayTargetOption> DisplayTargetOption::options(const QList<DisplayDescriptor> &displays)
{
    QList<DisplayTargetOption> options;
    options.reserve(displays.size() + 1);
    options.append({ .id = u"global"_s, .title = kit::tr("Global"), .target = DisplayApplyTarget::global() });
    // The number is the position in the list, not part of the display's identity, so reordering
    // the displays renumbers them.
    for (qsizetype index = 0; index < displays.size(); ++index) {
        const DisplayDescriptor &display = displays.at(index);
        // One pass over both arguments, so a "%1" in a display's name stays as it is.
        const QString title
            = kit::tr("Display %1 - %2").arg(QString::number(index + 1), display.localizedName);
        options.append(
            { .id = display.id, .title = title, .target = DisplayApplyTarget::display(display.id) });
    }
    return options;
}
