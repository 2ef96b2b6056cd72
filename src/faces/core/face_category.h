#pragma once

#include "settings/raw_value_enum.h"

#include <QString>

// The six groups of the gallery, in the order of its sections and filter tabs. Identified by raw value,
// which is the case name. Any thread.
enum class FaceCategory {
    numeric,
    analog,
    data,
    abstract,
    matrix,
    spectrum,
};

QString rawValue(FaceCategory category);
// The category's identity: its raw value.
QString id(FaceCategory category);

template <> std::optional<FaceCategory> fromRawValue<FaceCategory>(const QString &rawValue);
template <> const QList<FaceCategory> &allCases<FaceCategory>();

// The title ("Numeric", …), localized in the system language at every call.
QString displayName(FaceCategory category);
// The subtitle ("Digit-driven layouts", …), localized in the system language at every call.
QString detailText(FaceCategory category);
