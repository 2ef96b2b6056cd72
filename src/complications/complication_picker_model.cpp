/*
 * Answers the picker's questions about one slot by combining the slot's fixed description with the
 * configuration that m_read returns at that moment. Changes run the other way: assign() and
 * resetAssignment() take the whole configuration, alter this slot's entry in the copy and pass the
 * result to m_write.
 */
#include "complications/complication_picker_model.h"

#include "kit/localization.h"

#include <utility>

using namespace Qt::StringLiterals;

ComplicationPickerModel::ComplicationPickerModel(ComplicationSlot slot, Read read, Write write)
    : m_slot(std::move(slot))
    , m_read(std::move(read))
    , m_write(std::move(write))
{
}

ComplicationConfig ComplicationPickerModel::config() const
{
    return m_read ? m_read() : ComplicationConfig::empty();
}

QList<ComplicationType> ComplicationPickerModel::compatibleComplications() const
{
    return m_slot.compatibleComplications();
}

ComplicationType ComplicationPickerModel::shownComplication() const
{
    return ComplicationConfig::resolveSlotComplication(
        m_slot.id, m_slot.defaultComplication, compatibleComplications(), config().slotAssignments);
}

QString ComplicationPickerModel::pickerDisplayName(ComplicationType kind) const
{
    using T = ComplicationType;
    // The date line at the top of a face offers its three numeric forms beside the temperature: there the
    // cards name the form rather than show a sample date.
    static const QList<T> topDateKinds { T::dateDayNumber, T::dateNumericShort, T::dateNumericFull,
        T::weatherTemperature };
    // The list comparison includes order, so the same four kinds arranged differently get their
    // ordinary short names.
    if (m_slot.id == "topDate"_L1 && m_slot.availableComplications == topDateKinds) {
        switch (kind) {
        case T::dateDayNumber:
            return kit::tr("Weekday + Day");
        case T::dateNumericShort:
            return kit::tr("Short Date");
        case T::dateNumericFull:
            return kit::tr("Full Date");
        default:
            break;
        }
    }
    return shortDisplayName(kind);
}

bool ComplicationPickerModel::canReset() const
{
    // An entry that names the default itself can leave the shown kind equal to the default, yet
    // there is still an entry to remove.
    return shownComplication() != m_slot.defaultComplication || config().slotAssignments.contains(m_slot.id);
}

QList<ComplicationPickerModel::Section> ComplicationPickerModel::categorySections() const
{
    const QList<ComplicationType> compatible = compatibleComplications();
    QList<Section> sections;
    for (ComplicationCategory each : allCases<ComplicationCategory>()) {
        Section section { each, {} };
        // Suggestions may repeat a kind or name one that the slot cannot show; the two contains()
        // checks drop both.
        for (ComplicationType kind : m_slot.suggestedComplications) {
            if (category(kind) == each && compatible.contains(kind) && !section.kinds.contains(kind))
                section.kinds.append(kind);
        }
        // With A, B and C compatible in one category and only B suggested, the section reads B, A,
        // C.
        for (ComplicationType kind : compatible) {
            if (category(kind) == each && !section.kinds.contains(kind))
                section.kinds.append(kind);
        }
        if (!section.kinds.isEmpty())
            sections.append(std::move(section));
    }
    return sections;
}

void ComplicationPickerModel::assign(ComplicationType kind)
{
    // Starts from the current value because the write replaces the whole configuration, other
    // slots' entries included.
    ComplicationConfig next = config();
    next.slotAssignments.insert(m_slot.id, kind);
    if (m_write)
        m_write(next);
}

void ComplicationPickerModel::resetAssignment()
{
    ComplicationConfig next = config();
    next.slotAssignments.remove(m_slot.id);
    if (m_write)
        m_write(next);
}
