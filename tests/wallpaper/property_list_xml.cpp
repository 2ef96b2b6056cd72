/*
 * Turns a QVariant tree into an XML property list: one function adds the document frame, and the
 * other calls itself for maps and lists and writes leaves by their stored type.
 */
#include "property_list_xml.h"

#include <QDateTime>

QByteArray xmlPropertyListElement(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        QByteArray xml = "<dict>";
        // Held in a local because both iterators must come from the same map. QVariantMap sorts
        // its keys, so equal input gives equal bytes.
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            xml += "<key>" + it.key().toHtmlEscaped().toUtf8() + "</key>" + xmlPropertyListElement(it.value());
        return xml + "</dict>";
    }
    case QMetaType::QVariantList: {
        QByteArray xml = "<array>";
        for (const QVariant &item : value.toList())
            xml += xmlPropertyListElement(item);
        return xml + "</array>";
    }
    case QMetaType::Bool:
        return value.toBool() ? "<true/>" : "<false/>";
    case QMetaType::Int:
    case QMetaType::LongLong:
        return "<integer>" + QByteArray::number(value.toLongLong()) + "</integer>";
    case QMetaType::Double:
        // 17 significant digits bring back the same double when read.
        return "<real>" + QByteArray::number(value.toDouble(), 'g', 17) + "</real>";
    case QMetaType::QByteArray:
        return "<data>" + value.toByteArray().toBase64() + "</data>";
    case QMetaType::QDateTime:
        return "<date>" + value.toDateTime().toUTC().toString(Qt::ISODate).toUtf8() + "</date>";
    // Takes unlisted types too: an unsigned 5 becomes a string, not an integer.
    default:
        return "<string>" + value.toString().toHtmlEscaped().toUtf8() + "</string>";
    }
}

QByteArray xmlPropertyList(const QVariant &value)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">" + xmlPropertyListElement(value)
        + "</plist>";
}
