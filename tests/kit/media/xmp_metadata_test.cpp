/*
 * Runs XMP packets through the parser and compares the resulting list of tags, each made of a
 * namespace prefix, a name and a value, including their order.
 */
#include "kit/media/xmp_metadata.h"

#include <gtest/gtest.h>

using kit::ImageMetadataTag;

TEST(XmpMetadataTest, ReadsAttributeAndElementPropertiesInOrder)
{
    const QByteArray packet = R"(<?xpacket begin="" id="W5M0MpCehiHzreSzNTczkc9d"?>
<x:xmpmeta xmlns:x="adobe:ns:meta/">
 <rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
  <rdf:Description rdf:about="" xmlns:d="urn:example:desktop" xmlns:tiff="http://ns.adobe.com/tiff/1.0/"
      d:first="one" tiff:Orientation="1">
   <d:second>two &amp; more</d:second>
   <d:list><rdf:Seq><rdf:li>a</rdf:li></rdf:Seq></d:list>
  </rdf:Description>
  <rdf:Description rdf:about="" xmlns:e="urn:example:other"><e:third>3</e:third></rdf:Description>
 </rdf:RDF>
</x:xmpmeta>
<?xpacket end="w"?>)";
    // Within a description, attributes come before child elements, and the second description
    // follows the first. The rdf:about attribute and the namespace declarations give no tags. The
    // list keeps its place with an invalid QVariant as its value.
    const QList<ImageMetadataTag> expected = {
        { "d", "first", QStringLiteral("one") },
        { "tiff", "Orientation", QStringLiteral("1") },
        { "d", "second", QStringLiteral("two & more") },
        { "d", "list", QVariant() },
        { "e", "third", QStringLiteral("3") },
    };
    EXPECT_EQ(kit::xmpMetadataTags(packet), expected);
}

TEST(XmpMetadataTest, APacketThatIsNotWellFormedGivesNoTags)
{
    // In the last packet d:a can be read before the wrong end tag turns up, yet it must not be
    // returned.
    for (const QByteArray &packet : { QByteArray(), QByteArray("<x:xmpmeta"),
             QByteArray("<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
                        "<rdf:Description xmlns:d=\"urn:d\" d:a=\"1\"></rdf:RDF>") })
        EXPECT_TRUE(kit::xmpMetadataTags(packet).isEmpty()) << packet.constData();
}
