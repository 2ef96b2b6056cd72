/*
 * Turns an XML property list into a tree of QVariants in one streaming pass, and chooses between
 * that and the binary reader by the leading bytes. Parsing is recursive descent: readDocument()
 * checks the frame around the single root value, readValue() picks a reader by element name, and
 * the dict and array readers call readValue() again one level deeper. They share the stream
 * position, the count of values and the first error, so a step may run only while no error is
 * recorded and the reader stands on the element it expects.
 */
#include "kit/media/property_list.h"

#include "kit/media/property_list_p.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>
#include <QXmlStreamReader>

#include <cmath>
#include <limits>

namespace kit {

namespace property_list_detail {

QDateTime referenceDate()
{
    return QDateTime(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
}

// Rounds to the nearest millisecond; negative seconds give moments before 2001. For example
// 86400.5 becomes 86,400,500 ms, which is 2001-01-02 00:00:00.500 UTC. The range test alone would
// not do, because NaN compares false with 1e12 and would go on to llround().
QDateTime dateFromReferenceSeconds(double seconds)
{
    // ±1e12 s is ±31,000 years: far beyond any real date, and safely inside qint64 milliseconds.
    if (!std::isfinite(seconds) || std::abs(seconds) > 1e12)
        return {};
    return referenceDate().addMSecs(qint64(std::llround(seconds * 1000.0)));
}

// `reason` must not be empty: Result::isValid() looks only at the error text, so an empty one
// would pass for success.
PropertyList::Result failure(PropertyList::Format format, const QString &reason)
{
    return { QVariant(), format, reason };
}

} // namespace property_list_detail

using namespace property_list_detail;

namespace {

const QByteArray binaryMagic = QByteArrayLiteral("bplist00");

// One pass over an XML property list. Every read returns false after recording the first error.
class XmlReader
{
public:
    explicit XmlReader(const QByteArray &bytes) : m_xml(bytes) {}

    PropertyList::Result read()
    {
        QVariant value;
        // `value` may already be filled when readDocument() meets bad content after the root;
        // failure() leaves it out, so a refused document yields no tree.
        if (readDocument(value))
            return { value, PropertyList::Format::Xml, {} };
        return failure(PropertyList::Format::Xml, m_error);
    }

private:
    // Returns false so that callers can write `return fail(...)`. Because the first message is
    // kept, an outer caller may add a general reason without hiding the precise one: after "text
    // outside a value", a later "no root element" is dropped.
    bool fail(const QString &reason)
    {
        if (m_error.isEmpty())
            m_error = QStringLiteral("line %1: %2").arg(m_xml.lineNumber()).arg(reason);
        return false;
    }

    // Moves to the next start or end element, refusing stray text; false at the end or on an error.
    bool nextElement()
    {
        while (!m_xml.atEnd()) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::StartElement:
            case QXmlStreamReader::EndElement:
                return true;
            case QXmlStreamReader::Characters:
                if (!m_xml.isWhitespace())
                    return fail(QStringLiteral("text outside a value"));
                break;
            case QXmlStreamReader::Invalid:
                return fail(m_xml.errorString());
            default: // document start and end, DTD, comments, processing instructions
                break;
            }
        }
        if (m_xml.hasError())
            return fail(m_xml.errorString());
        // The plain end of the document records nothing here, so the caller has to give the
        // reason.
        return false;
    }

    bool readDocument(QVariant &out)
    {
        if (!nextElement())
            return fail(QStringLiteral("no root element"));
        if (!m_xml.isStartElement() || m_xml.name() != QLatin1String("plist"))
            return fail(QStringLiteral("the root element is not <plist>"));
        if (!nextElement())
            return fail(QStringLiteral("an empty <plist>"));
        // <plist/> is reported as a start and then an end element, so an empty root shows up here
        // and not as the end of the input.
        if (!m_xml.isStartElement())
            return fail(QStringLiteral("an empty <plist>"));
        if (!readValue(out, 1))
            return false;
        // readValue() stops on the end element of the value, so the next element has to be
        // </plist>; a second value would be a start element.
        if (!nextElement() || !m_xml.isEndElement())
            return fail(QStringLiteral("more than one value in <plist>"));
        // Only comments and white space may follow the root.
        while (!m_xml.atEnd()) {
            const QXmlStreamReader::TokenType token = m_xml.readNext();
            if (token == QXmlStreamReader::Invalid)
                return fail(m_xml.errorString());
            if (token == QXmlStreamReader::StartElement
                || (token == QXmlStreamReader::Characters && !m_xml.isWhitespace()))
                return fail(QStringLiteral("content after </plist>"));
        }
        return true;
    }

    // The reader stands on a start element; reads it whole, up to its end element.
    bool readValue(QVariant &out, int depth)
    {
        // The root has depth 1, so 128 levels pass and the 129th is refused before anything
        // recurses further, which bounds the call stack.
        if (depth > PropertyList::maxDepth)
            return fail(QStringLiteral("nested deeper than %1").arg(PropertyList::maxDepth));
        // Dictionary keys do not count towards this limit, since they are read by readText() and
        // not here.
        if (++m_objects > PropertyList::maxObjects)
            return fail(QStringLiteral("more than %1 values").arg(PropertyList::maxObjects));
        const QString name = m_xml.name().toString();
        if (name == QLatin1String("dict"))
            return readDictionary(out, depth);
        if (name == QLatin1String("array"))
            return readArray(out, depth);
        if (name == QLatin1String("true") || name == QLatin1String("false")) {
            // readText() runs first because it also moves the reader to the end tag. The error is
            // tested as well since the text can be empty on a failure, as in <true><x/></true>.
            // White space counts as content.
            if (!readText().isEmpty() || !m_error.isEmpty())
                return fail(QStringLiteral("<%1> is not empty").arg(name));
            out = name == QLatin1String("true");
            return true;
        }
        const QString text = readText();
        if (!m_error.isEmpty())
            return false;
        // A string keeps its white space as written; numbers and dates are trimmed below, and
        // readData() strips its own.
        if (name == QLatin1String("string")) {
            out = text;
            return true;
        }
        if (name == QLatin1String("integer"))
            return readInteger(text.trimmed(), out);
        if (name == QLatin1String("real"))
            return readReal(text.trimmed(), out);
        if (name == QLatin1String("date"))
            return readDate(text.trimmed(), out);
        if (name == QLatin1String("data"))
            return readData(text, out);
        return fail(QStringLiteral("unknown element <%1>").arg(name));
    }

    // The text of a leaf element; an element inside it is an error.
    QString readText()
    {
        const QString text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (m_xml.hasError())
            fail(m_xml.errorString());
        return text;
    }

    // Entered on the start element and left on the matching end element, which lets the caller's
    // next nextElement() find the following sibling. `out` is set only once the dictionary has
    // closed.
    bool readDictionary(QVariant &out, int depth)
    {
        QVariantMap map;
        while (nextElement()) {
            if (m_xml.isEndElement()) {
                out = map;
                return true;
            }
            if (m_xml.name() != QLatin1String("key"))
                return fail(QStringLiteral("<%1> where a <key> was expected").arg(m_xml.name()));
            const QString key = readText();
            if (!m_error.isEmpty())
                return false;
            // insert() would silently replace the earlier value, so a repeated key is refused
            // instead.
            if (map.contains(key))
                return fail(QStringLiteral("the key \"%1\" appears twice").arg(key));
            // A </dict> straight after a key is an end element and is caught here.
            if (!nextElement() || !m_xml.isStartElement())
                return fail(QStringLiteral("the key \"%1\" has no value").arg(key));
            QVariant value;
            if (!readValue(value, depth + 1))
                return false;
            map.insert(key, value);
        }
        return fail(QStringLiteral("unterminated <dict>"));
    }

    bool readArray(QVariant &out, int depth)
    {
        QVariantList list;
        while (nextElement()) {
            if (m_xml.isEndElement()) {
                out = list;
                return true;
            }
            QVariant value;
            if (!readValue(value, depth + 1))
                return false;
            list.append(value);
        }
        return fail(QStringLiteral("unterminated <array>"));
    }

    bool readInteger(const QString &text, QVariant &out)
    {
        // Only decimal numbers may carry a sign. The base is passed explicitly, so "010" is 10 and
        // not octal, while "0x1F" loses its first two characters and gives 31. Text that does not
        // match leaves `ok` false, and so does a number beyond qint64 such as 9223372036854775808.
        static const QRegularExpression pattern(QStringLiteral("^(?:[+-]?[0-9]+|0[xX][0-9A-Fa-f]+)$"));
        bool ok = false;
        qint64 value = 0;
        if (pattern.match(text).hasMatch()) {
            const bool hex = text.size() > 1 && (text[1] == QLatin1Char('x') || text[1] == QLatin1Char('X'));
            value = hex ? text.mid(2).toLongLong(&ok, 16) : text.toLongLong(&ok, 10);
        }
        if (!ok)
            return fail(QStringLiteral("\"%1\" is no 64-bit integer").arg(text.left(40)));
        out = value;
        return true;
    }

    bool readReal(const QString &text, QVariant &out)
    {
        const QString lower = text.toLower();
        double value = 0;
        bool ok = true;
        if (lower == QLatin1String("nan"))
            value = std::numeric_limits<double>::quiet_NaN();
        else if (lower == QLatin1String("inf") || lower == QLatin1String("+inf")
                 || lower == QLatin1String("infinity") || lower == QLatin1String("+infinity"))
            value = std::numeric_limits<double>::infinity();
        else if (lower == QLatin1String("-inf") || lower == QLatin1String("-infinity"))
            value = -std::numeric_limits<double>::infinity();
        else
            value = QLocale::c().toDouble(text, &ok);
        if (!ok || text.isEmpty())
            return fail(QStringLiteral("\"%1\" is no real number").arg(text.left(40)));
        out = value;
        return true;
    }

    bool readDate(const QString &text, QVariant &out)
    {
        static const QRegularExpression pattern(
            QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})Z$"));
        const QRegularExpressionMatch match = pattern.match(text);
        if (match.hasMatch()) {
            const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
            const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
            // The pattern checks only the shape: 2023-02-30T00:00:00Z matches it but makes an
            // invalid QDate.
            if (date.isValid() && time.isValid()) {
                out = QDateTime(date, time, QTimeZone::utc());
                return true;
            }
        }
        return fail(QStringLiteral("\"%1\" is no date of the form 2001-01-01T00:00:00Z").arg(text.left(40)));
    }

    bool readData(const QString &text, QVariant &out)
    {
        QByteArray base64 = text.toLatin1();
        // Base64 in these files is commonly wrapped and indented, and the strict decoding below
        // would refuse the white space.
        base64.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
        const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return fail(QStringLiteral("<data> is not Base64"));
        out = *decoded;
        return true;
    }

    QXmlStreamReader m_xml;
    QString m_error;
    qint64 m_objects = 0;
};

} // namespace

PropertyList::Result PropertyList::read(const QByteArray &bytes)
{
    // Input without these eight bytes goes to the XML reader, so another binary variant is refused
    // with an XML error, and empty input with "no data".
    if (bytes.startsWith(binaryMagic))
        return readBinary(bytes);
    return readXml(bytes);
}

PropertyList::Result PropertyList::readXml(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return failure(Format::Xml, QStringLiteral("no data"));
    return XmlReader(bytes).read();
}

} // namespace kit
