// The binary format: "bplist00", the objects, a table of their offsets and a 32-byte trailer that gives
// the sizes of offsets and object references, the object count, the top object and where the table is.

#include "kit/media/property_list.h"

#include "kit/media/property_list_p.h"

#include <QtEndian>

#include <cstring>
#include <vector>

namespace kit {

using namespace property_list_detail;

namespace {

// Length of the "bplist00" magic, and so the lowest offset an object can have.
constexpr qsizetype headerSize = 8;
constexpr qsizetype trailerSize = 32;

// Walks the object graph from the top object, looking up each object's position in the offset
// table. readTrailer() must succeed before anything else runs, since the other methods take the
// sizes, counts and bounds it stores as already checked. Objects refer to each other by index, so
// one object may be reached many times and is decoded anew each time.
class BinaryReader
{
public:
    explicit BinaryReader(const QByteArray &bytes) : m_bytes(bytes) {}

    PropertyList::Result read()
    {
        QVariant value;
        if (readTrailer() && readObject(m_topObject, 1, value))
            return { value, PropertyList::Format::Binary, {} };
        return failure(PropertyList::Format::Binary, m_error);
    }

private:
    bool fail(const QString &reason)
    {
        if (m_error.isEmpty())
            m_error = reason;
        return false;
    }

    const uchar *data() const { return reinterpret_cast<const uchar *>(m_bytes.constData()); }

    // A big-endian unsigned number of `size` (1…8) bytes at `at`; the caller checked the bounds.
    quint64 unsignedAt(qsizetype at, int size) const
    {
        // Each step moves the earlier bytes up by eight bits: 0x01 0x02 gives 1 × 256 + 2 = 258.
        quint64 value = 0;
        for (int i = 0; i < size; ++i)
            value = (value << 8) | data()[at + i];
        return value;
    }

    // Whether [at, at + length) lies inside the object area (between the header and the offset table).
    bool inObjects(qsizetype at, quint64 length) const
    {
        // The length is compared with the room left, since `at + length` could overflow for a huge
        // length. `at` may equal m_objectsEnd, which suits an empty string whose marker is the
        // last object byte: length 0 still fits.
        return at >= headerSize && at <= m_objectsEnd && length <= quint64(m_objectsEnd - at);
    }

    bool readTrailer()
    {
        // Ensures that the fixed trailer positions below can be read. The smallest file to pass
        // all the checks has 42 bytes: header 8, one object byte, one table byte and the trailer
        // 32.
        if (m_bytes.size() < headerSize + 1 + trailerSize)
            return fail(QStringLiteral("too short for a binary property list"));
        const qsizetype trailer = m_bytes.size() - trailerSize;
        m_offsetSize = data()[trailer + 6];
        m_referenceSize = data()[trailer + 7];
        const quint64 objectCount = unsignedAt(trailer + 8, 8);
        const quint64 topObject = unsignedAt(trailer + 16, 8);
        const quint64 tableOffset = unsignedAt(trailer + 24, 8);
        if (m_offsetSize < 1 || m_offsetSize > 8 || m_referenceSize < 1 || m_referenceSize > 8)
            return fail(QStringLiteral("bad offset or reference size in the trailer"));
        // Also keeps the product in the table check from overflowing: at most 1,000,000 × 8.
        if (objectCount < 1 || objectCount > quint64(PropertyList::maxObjects))
            return fail(QStringLiteral("object count %1 out of range").arg(objectCount));
        if (topObject >= objectCount)
            return fail(QStringLiteral("the top object is not in the table"));
        // The order matters: the table must start at or before the trailer before the subtraction,
        // which would wrap otherwise. In a 42-byte file the trailer starts at 10; a table at 9
        // with one 1-byte entry needs 1 byte and has 10 − 9 = 1.
        if (tableOffset < quint64(headerSize) + 1 || tableOffset > quint64(trailer)
            || objectCount * m_offsetSize > quint64(trailer) - tableOffset)
            return fail(QStringLiteral("the offset table lies outside the file"));
        m_objectCount = qsizetype(objectCount);
        m_topObject = qsizetype(topObject);
        m_tableOffset = qsizetype(tableOffset);
        // Objects end where the table begins, so no object can take its content from the table or
        // the trailer.
        m_objectsEnd = m_tableOffset;
        m_onPath.assign(size_t(m_objectCount), false);
        return true;
    }

    // `object` must be below m_objectCount, which readTrailer() checks for the top object and
    // readReferences() for the others. An accepted offset points at a byte inside the object area,
    // so readObject() can read the marker without another check.
    bool offsetOf(qsizetype object, qsizetype &offset)
    {
        const quint64 value = unsignedAt(m_tableOffset + object * m_offsetSize, m_offsetSize);
        if (value < quint64(headerSize) || value >= quint64(m_objectsEnd))
            return fail(QStringLiteral("object %1 has a bad offset").arg(object));
        offset = qsizetype(value);
        return true;
    }

    // The element count that follows a marker whose low nibble is `nibble`: the nibble itself, or for
    // 0xF an integer object right behind the marker. `at` moves past the count.
    bool countAfter(int nibble, qsizetype &at, quint64 &count)
    {
        if (nibble != 0xF) {
            count = quint64(nibble);
            return true;
        }
        if (!inObjects(at, 1) || (data()[at] & 0xF0) != 0x10)
            return fail(QStringLiteral("a length is not an integer"));
        // The low nibble is the power of two of the byte count. For a marker 0x5F followed by 0x11
        // 0x01 0x00, the size is 1 << 1 = 2, the count is 256 and `at` moves on by 3.
        const int size = 1 << (data()[at] & 0x0F);
        if (size > 8 || !inObjects(at + 1, quint64(size)))
            return fail(QStringLiteral("a length does not fit"));
        count = unsignedAt(at + 1, size);
        at += 1 + size;
        return true;
    }

    bool readObject(qsizetype object, int depth, QVariant &out)
    {
        if (depth > PropertyList::maxDepth)
            return fail(QStringLiteral("nested deeper than %1").arg(PropertyList::maxDepth));
        // Counts visits, not distinct objects. Arrays that each hold the next one twice double the
        // values at every level, so some 20 small objects would already expand past a million.
        // Dictionary keys count too.
        if (++m_expanded > PropertyList::maxObjects)
            return fail(QStringLiteral("expands to more than %1 values").arg(PropertyList::maxObjects));
        if (m_onPath[size_t(object)])
            return fail(QStringLiteral("object %1 contains itself").arg(object));
        qsizetype at = 0;
        if (!offsetOf(object, at))
            return false;
        const int marker = data()[at];
        const int kind = marker >> 4;
        const int nibble = marker & 0x0F;
        ++at;
        switch (kind) {
        case 0x0:
            // 0x08 is false and 0x09 is true; other markers of this kind, such as 0x00 for null,
            // are refused.
            if (marker == 0x08 || marker == 0x09) {
                out = marker == 0x09;
                return true;
            }
            return fail(QStringLiteral("unsupported object 0x%1").arg(marker, 2, 16, QLatin1Char('0')));
        case 0x1:
            return readInteger(at, nibble, out);
        case 0x2:
            return readReal(at, nibble, out);
        case 0x3: {
            if (marker != 0x33 || !inObjects(at, 8))
                return fail(QStringLiteral("a bad date"));
            const QDateTime date = dateFromReferenceSeconds(doubleAt(at));
            if (!date.isValid())
                return fail(QStringLiteral("a date out of range"));
            out = date;
            return true;
        }
        case 0x4:
        case 0x5:
        case 0x6:
            return readBytes(kind, at, nibble, out);
        case 0xA:
        case 0xD: {
            // Set only while the children are read. Clearing it afterwards lets two siblings share
            // one container, while a container met again below itself is still refused.
            m_onPath[size_t(object)] = true;
            const bool ok = kind == 0xA ? readArray(at, nibble, depth, out) : readDictionary(at, nibble, depth, out);
            m_onPath[size_t(object)] = false;
            return ok;
        }
        default:
            return fail(QStringLiteral("unsupported object 0x%1").arg(marker, 2, 16, QLatin1Char('0')));
        }
    }

    double doubleAt(qsizetype at) const
    {
        const quint64 bits = unsignedAt(at, 8);
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    bool readInteger(qsizetype at, int nibble, QVariant &out)
    {
        // The nibble is tested first, which also keeps the shift small; 4 stands for 16 bytes, the
        // largest integer accepted.
        if (nibble > 4 || !inObjects(at, quint64(1) << nibble))
            return fail(QStringLiteral("a bad integer"));
        const int size = 1 << nibble;
        if (size == 16) {
            // The writer uses 16 bytes for values beyond qint64; only a sign-extended 64-bit value fits.
            const quint64 high = unsignedAt(at, 8);
            const quint64 low = unsignedAt(at + 8, 8);
            // The upper half must repeat the sign of the lower one. 2^63 has an upper half of 0
            // but the top bit of `low` set, so it is refused instead of turning negative.
            const bool negative = qint64(low) < 0;
            if (high != (negative ? ~quint64(0) : 0))
                return fail(QStringLiteral("an integer beyond 64 bits"));
            out = qint64(low);
            return true;
        }
        // 1, 2 and 4 bytes are unsigned; 8 bytes are signed, which the cast gives.
        out = qint64(unsignedAt(at, size));
        return true;
    }

    bool readReal(qsizetype at, int nibble, QVariant &out)
    {
        if (nibble == 2 && inObjects(at, 4)) {
            const quint32 bits = quint32(unsignedAt(at, 4));
            float value = 0;
            // unsignedAt() has already put the bytes in host order, so copying the bits is enough
            // to get the float.
            std::memcpy(&value, &bits, sizeof value);
            out = double(value);
            return true;
        }
        if (nibble == 3 && inObjects(at, 8)) {
            out = doubleAt(at);
            return true;
        }
        return fail(QStringLiteral("a bad real"));
    }

    // `count` is in characters for strings, which means 16-bit units for kind 0x6, and in bytes
    // for data (0x4). Kind 0x5 has one byte per character.
    bool readBytes(int kind, qsizetype at, int nibble, QVariant &out)
    {
        quint64 count = 0;
        if (!countAfter(nibble, at, count))
            return false;
        const quint64 unit = kind == 0x6 ? 2 : 1;
        // The first test keeps the product from wrapping: a count of 2^63 times 2 would be 0 and
        // seem to fit.
        if (count > quint64(m_objectsEnd) || !inObjects(at, count * unit))
            return fail(QStringLiteral("a string or data runs past the objects"));
        const char *start = m_bytes.constData() + at;
        if (kind == 0x4) {
            out = QByteArray(start, qsizetype(count));
        } else if (kind == 0x5) {
            out = QString::fromLatin1(start, qsizetype(count));
        } else {
            QString text(qsizetype(count), Qt::Uninitialized);
            // Units are copied one by one, so a character outside the basic plane stays a
            // surrogate pair and counts as two.
            for (qsizetype i = 0; i < qsizetype(count); ++i)
                text[i] = QChar(qFromBigEndian<quint16>(start + 2 * i));
            out = text;
        }
        return true;
    }

    // Reads `count` object references starting at `at` into `objects`.
    bool readReferences(qsizetype at, quint64 count, std::vector<qsizetype> &objects)
    {
        if (count > quint64(m_objectsEnd) || !inObjects(at, count * m_referenceSize))
            return fail(QStringLiteral("a container runs past the objects"));
        // Allocated only after the bounds check, so a false count cannot ask for more entries than
        // the file has bytes.
        objects.resize(size_t(count));
        for (quint64 i = 0; i < count; ++i) {
            const quint64 reference = unsignedAt(at + qsizetype(i) * m_referenceSize, m_referenceSize);
            // Makes each stored index valid for both the offset table and m_onPath, neither of
            // which is checked again in readObject().
            if (reference >= quint64(m_objectCount))
                return fail(QStringLiteral("a reference to a missing object"));
            objects[size_t(i)] = qsizetype(reference);
        }
        return true;
    }

    bool readArray(qsizetype at, int nibble, int depth, QVariant &out)
    {
        quint64 count = 0;
        std::vector<qsizetype> objects;
        if (!countAfter(nibble, at, count) || !readReferences(at, count, objects))
            return false;
        QVariantList list;
        list.reserve(qsizetype(count));
        for (qsizetype object : objects) {
            QVariant value;
            if (!readObject(object, depth + 1, value))
                return false;
            list.append(value);
        }
        out = list;
        return true;
    }

    bool readDictionary(qsizetype at, int nibble, int depth, QVariant &out)
    {
        quint64 count = 0;
        std::vector<qsizetype> objects;
        // The halved limit is tested before `count * 2` is formed. The message below appears only
        // when that test fails, because countAfter() and readReferences() record their own reason
        // first.
        if (!countAfter(nibble, at, count) || count > quint64(m_objectsEnd) / 2
            || !readReferences(at, count * 2, objects))
            return fail(QStringLiteral("a bad dictionary"));
        QVariantMap map;
        // All key references come first, then all values in the same order. With two pairs and
        // references 1, 2, 3, 4, object 1 is the key of 3 and object 2 the key of 4.
        for (quint64 i = 0; i < count; ++i) {
            QVariant key;
            if (!readObject(objects[size_t(i)], depth + 1, key))
                return false;
            if (key.typeId() != QMetaType::QString)
                return fail(QStringLiteral("a dictionary key is not a string"));
            if (map.contains(key.toString()))
                return fail(QStringLiteral("the key \"%1\" appears twice").arg(key.toString()));
            QVariant value;
            if (!readObject(objects[size_t(count + i)], depth + 1, value))
                return false;
            map.insert(key.toString(), value);
        }
        out = map;
        return true;
    }

    // A reference, not a copy: the caller's bytes must outlive the reader, as they do in
    // readBinary(), where it lasts for one expression.
    const QByteArray &m_bytes;
    QString m_error;
    int m_offsetSize = 0;
    int m_referenceSize = 0;
    qsizetype m_objectCount = 0;
    qsizetype m_topObject = 0;
    qsizetype m_tableOffset = 0;
    qsizetype m_objectsEnd = 0;
    qint64 m_expanded = 0;
    // The containers being read, so that one reached again through its own children is a cycle.
    std::vector<bool> m_onPath;
};

} // namespace

PropertyList::Result PropertyList::readBinary(const QByteArray &bytes)
{
    if (!bytes.startsWith(QByteArrayLiteral("bplist00")))
        return failure(Format::Binary, QStringLiteral("not a binary property list"));
    return BinaryReader(bytes).read();
}

} // namespace kit
