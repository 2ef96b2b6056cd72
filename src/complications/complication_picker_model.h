#pragma once

#include "complications/complication_slot.h"
#include "settings/complication_config.h"
#include "settings/complication_type.h"

#include <QList>
#include <QString>

#include <functional>

// What the complication picker offers and does for one slot of the face being edited. The host owns the
// face's configuration and hands over a binding to it: `read` gives its current value, `write` stores a
// whole new one (the host persists it for the edited face and display). The model keeps no copy: every
// answer reads the binding anew, so it follows picks, resets and changes made elsewhere alike. A missing
// `read` reads the empty configuration; a missing `write` stores nothing. Main thread, like the binding.
class ComplicationPickerModel
{
public:
    using Read = std::function<ComplicationConfig()>;
    using Write = std::function<void(const ComplicationConfig &)>;

    // One section of the picker: a category and its kinds in the order offered.
    struct Section
    {
        ComplicationCategory category;
        QList<ComplicationType> kinds;

        friend bool operator==(const Section &, const Section &) = default;
    };

    ComplicationPickerModel(ComplicationSlot slot, Read read, Write write);

    const ComplicationSlot &slot() const { return m_slot; }
    // The binding's value now.
    ComplicationConfig config() const;

    // The kinds the slot can show (ComplicationSlot::compatibleComplications): unlike the slot's
    // selectable list this never falls back, so an available list that admits nothing offers nothing.
    QList<ComplicationType> compatibleComplications() const;
    // What the slot shows now: its assignment or default resolved against the compatible kinds.
    ComplicationType shownComplication() const;
    // A kind's card title in this slot (also the header's subtitle for the shown kind): the short display
    // name, except for the three date kinds of a "topDate" slot whose available list is exactly
    // dateDayNumber, dateNumericShort, dateNumericFull, weatherTemperature. Localized in the system language.
    QString pickerDisplayName(ComplicationType kind) const;
    // Whether Reset does something visible or removes an entry: the shown kind is not the default, or the
    // slot has an assignment (whatever it names).
    bool canReset() const;
    // One section per category that offers something, in category order: the slot's suggested kinds that
    // are compatible and of that category lead, in their order, then the category's other compatible kinds
    // in the compatible order.
    QList<Section> categorySections() const;

    // Stores `kind` as the slot's assignment; `none` is stored too (the slot shows nothing), never taken as
    // removing the entry.
    void assign(ComplicationType kind);
    // Removes this slot's assignment, leaving other slots' alone, and writes the configuration back (also
    // when there was nothing to remove).
    void resetAssignment();

private:
    ComplicationSlot m_slot;
    Read m_read;
    Write m_write;
};
