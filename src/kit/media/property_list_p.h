#pragma once

#include "kit/media/property_list.h"

#include <QDateTime>

namespace kit::property_list_detail {

// The moment both formats count their dates from.
QDateTime referenceDate();
// `seconds` after the reference date, or an invalid date when not finite or beyond ±1e12 s.
QDateTime dateFromReferenceSeconds(double seconds);

// A refusal: no value, the format that was tried and the reason.
PropertyList::Result failure(PropertyList::Format format, const QString &reason);

} // namespace kit::property_list_detail
