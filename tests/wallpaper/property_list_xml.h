#pragma once

#include <QByteArray>
#include <QVariant>

// Property lists in the XML format, for fixtures built inside a test: dictionaries (QVariantMap), arrays,
// integers, reals, Booleans, data, dates (whole seconds, UTC) and strings (anything else, as text).
QByteArray xmlPropertyList(const QVariant &value);
// The element of one value, without the document around it.
QByteArray xmlPropertyListElement(const QVariant &value);
