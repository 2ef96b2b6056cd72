#pragma once

#include "kit/media/image_source.h"

#include <QByteArray>

namespace kit {

// The properties of an XMP packet (RDF/XML) as metadata tags, in document order: every property of every
// rdf:Description, written as an attribute or as a child element. The prefix is the one the packet binds
// to the property's namespace. Text values become strings; structured ones (rdf:Seq, rdf:Bag, rdf:Alt,
// nested resources) are listed with an invalid value. A packet that is not well-formed gives no tags.
QList<ImageMetadataTag> xmpMetadataTags(const QByteArray &packet);

} // namespace kit
