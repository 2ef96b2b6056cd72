#pragma once

#include "settings/complication_type.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// A face's slot assignments: slot identifier to the kind the user chose. A slot without an entry shows
// its default. Kept by the settings store per face identifier and per display-and-face key. A value
// type; any thread.
//
// JSON form: {"slotAssignments": {"<slot id>": "<kind case name>", …}}; the empty configuration is
// {"slotAssignments": {}}. The two stored documents ("tovira_complication_configs" keyed by face
// identifier, "tovira_display_face_complication_configs" keyed by display identifier, "|" and face
// identifier) are one JSON object of such configurations each.
struct ComplicationConfig
{
    QHash<QString, ComplicationType> slotAssignments;

    // The configuration with no assignments, which every face and display has until the user chooses.
    static const ComplicationConfig &empty();

    // The kind a slot shows. The candidate is the slot's assignment, else `defaultComplication`. A
    // candidate `none` always stands. With an `allowed` list that is not empty, a candidate outside it
    // gives `defaultComplication` when that is allowed, else the first allowed kind. An empty `allowed`
    // list restricts nothing.
    static ComplicationType resolveSlotComplication(const QString &slotId,
        ComplicationType defaultComplication, const QList<ComplicationType> &allowed,
        const QHash<QString, ComplicationType> &assignments);

    QJsonObject toJson() const;
    // The configuration of a JSON object; unknown keys are ignored. None when `json` is not an object,
    // lacks an object under "slotAssignments", or an assignment is not one of the kinds' case names.
    static std::optional<ComplicationConfig> fromJson(const QJsonValue &json);

    // A stored document: one JSON object from key (face identifier or display-and-face key) to
    // configuration. Decoded as a whole: none when the data is not such an object or any configuration
    // in it fails to decode.
    static std::optional<QHash<QString, ComplicationConfig>> documentFromJson(const QByteArray &data);
    // The document as compact JSON text.
    static QByteArray documentToJson(const QHash<QString, ComplicationConfig> &configs);

    // The same slot identifiers with the same kinds.
    friend bool operator==(const ComplicationConfig &, const ComplicationConfig &) = default;
};
