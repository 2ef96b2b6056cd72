/*
 * Converts an apply target to and from its stored text and fits it to the displays that are
 * connected. Parsing and writing share the same prefix constant, so a display target with a
 * non-empty identifier reads back as itself.
 */
#include "settings/display_apply_target.h"

#include <QHashFunctions>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr QLatin1StringView globalString = "global"_L1;
constexpr QLatin1StringView displayPrefix = "display:"_L1;

} // namespace

DisplayApplyTarget::DisplayApplyTarget(const QString &storageString)
{
    // There is no branch for "global" or unknown text: the member defaults already describe the
    // global target.
    if (storageString.startsWith(displayPrefix) && storageString.size() > displayPrefix.size()) {
        m_kind = Kind::display;
        m_displayId = storageString.mid(displayPrefix.size());
    }
}

DisplayApplyTarget DisplayApplyTarget::global()
{
    return DisplayApplyTarget();
}

DisplayApplyTarget DisplayApplyTarget::display(const QString &displayId)
{
    DisplayApplyTarget target;
    target.m_kind = Kind::display;
    target.m_displayId = displayId;
    return target;
}

QString DisplayApplyTarget::storageString() const
{
    return isGlobal() ? QString(globalString) : displayPrefix + m_displayId;
}

DisplayApplyTarget DisplayApplyTarget::resolved(
    const DisplayApplyTarget &target, const QList<DisplayDescriptor> &displays)
{
    if (displays.isEmpty())
        return global();
    // Tested before the target is looked at, so even a global target turns into the single
    // display's own.
    if (displays.size() == 1)
        return display(displays.first().id);
    if (target.isGlobal())
        return target;
    const bool connected = std::any_of(displays.begin(), displays.end(),
        [&target](const DisplayDescriptor &descriptor) { return descriptor.id == target.m_displayId; });
    return connected ? target : global();
}

size_t qHash(const DisplayApplyTarget &target, size_t seed)
{
    // Hashes the same two members that equality compares, so equal targets have equal hashes.
    return qHashMulti(seed, int(target.kind()), target.displayId());
}
