/*
 * Collects the properties of rdf:Description elements in an XMP packet as a flat list of tags in
 * document order. A property may be written as an attribute or as a child element; both become
 * prefix, name and value. Child elements are consumed whole by readPropertyValue(), so the main
 * loop does not see what is nested in them.
 */
#include "kit/media/xmp_metadata.h"

#include <QXmlStreamReader>

namespace kit {

namespace {

const QLatin1String rdfNamespace("http://www.w3.org/1999/02/22-rdf-syntax-ns#");

// Reads a property element whose start the reader stands on: its text, or an invalid value when it holds
// elements. Leaves the reader on the property's end element.
QVariant readPropertyValue(QXmlStreamReader &xml)
{
    QString text;
    bool structured = false;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            structured = true;
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
            // Text may arrive in several pieces, hence the appending.
            if (depth == 1)
                text += xml.text();
            break;
        default:
            break;
        }
    }
    // A property with child elements gives an invalid value, while an empty one gives a valid
    // empty string.
    if (structured)
        return {};
    return text;
}

} // namespace

QList<ImageMetadataTag> xmpMetadataTags(const QByteArray &packet)
{
    QXmlStreamReader xml(packet);
    QList<ImageMetadataTag> tags;
    bool inDescription = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.namespaceUri() == rdfNamespace
            && xml.name() == QLatin1String("Description")) {
            inDescription = false;
        } else if (token == QXmlStreamReader::StartElement) {
            if (xml.namespaceUri() == rdfNamespace && xml.name() == QLatin1String("Description")) {
                inDescription = true;
                for (const QXmlStreamAttribute &attribute : xml.attributes()) {
                    // Skips plain attributes and RDF's own, such as rdf:about, which are not
                    // properties.
                    if (attribute.namespaceUri().isEmpty() || attribute.namespaceUri() == rdfNamespace)
                        continue;
                    tags.append({ attribute.prefix().toString(), attribute.name().toString(),
                        attribute.value().toString() });
                }
            } else if (inDescription) {
                // Prefix and name are copied before readPropertyValue() moves the reader off this
                // element.
                ImageMetadataTag tag { xml.prefix().toString(), xml.name().toString(), {} };
                tag.value = readPropertyValue(xml);
                tags.append(tag);
            }
        }
    }
    // Malformed XML discards the tags gathered so far too.
    if (xml.hasError())
        return {};
    return tags;
}

} // namespace kit
