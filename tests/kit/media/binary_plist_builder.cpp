/*
 * Encodes values as binary property list objects and joins them into a file. The typed methods
 * hand their bytes to add(), which returns the object's number; containers refer to their children
 * by these numbers, so children are normally added first. References are written unchecked, which
 * lets a test build broken files.
 */
#include "binary_plist_builder.h"

#include <QtEndian>

#include <cstring>

namespace {

// Fills from the last byte backwards, eight bits a step: 0x0102 in two bytes gives 01 02. Higher
// bits that do not fit are dropped.
QByteArray bigEndian(quint64 value, int size)
{
    QByteArray bytes(size, '\0');
    for (int i = size - 1; i >= 0; --i, value >>= 8)
        bytes[i] = char(value & 0xFF);
    return bytes;
}

} // namespace

// A count up to 14 fits in the low half of the marker. From 15 on that half is 0xF and an integer
// object with the count follows: 40 ASCII characters give 5F, 13 and eight bytes holding 40.
QByteArray BinaryPlistBuilder::marker(int kind, qsizetype count)
{
    if (count < 15)
        return QByteArray(1, char((kind << 4) | int(count)));
    return QByteArray(1, char((kind << 4) | 0xF)) + QByteArray(1, char(0x13)) + bigEndian(quint64(count), 8);
}

int BinaryPlistBuilder::add(const QByteArray &bytes)
{
    m_objects.append(bytes);
    return int(m_objects.size() - 1);
}

int BinaryPlistBuilder::integer(qint64 value)
{
    return add(QByteArray(1, char(0x13)) + bigEndian(quint64(value), 8));
}

int BinaryPlistBuilder::real(double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return add(QByteArray(1, char(0x23)) + bigEndian(bits, 8));
}

int BinaryPlistBuilder::boolean(bool value)
{
    return add(QByteArray(1, char(value ? 0x09 : 0x08)));
}

int BinaryPlistBuilder::ascii(const QByteArray &text)
{
    return add(marker(0x5, text.size()) + text);
}

int BinaryPlistBuilder::utf16(const QString &text)
{
    // The count is in UTF-16 units, not bytes, so an emoji outside the basic plane counts as two.
    QByteArray bytes = marker(0x6, text.size());
    for (QChar c : text)
        bytes += bigEndian(c.unicode(), 2);
    return add(bytes);
}

int BinaryPlistBuilder::data(const QByteArray &bytes)
{
    return add(marker(0x4, bytes.size()) + bytes);
}

int BinaryPlistBuilder::date(double secondsSince2001)
{
    quint64 bits = 0;
    std::memcpy(&bits, &secondsSince2001, sizeof bits);
    return add(QByteArray(1, char(0x33)) + bigEndian(bits, 8));
}

int BinaryPlistBuilder::array(const QList<int> &objects)
{
    QByteArray bytes = marker(0xA, objects.size());
    for (int object : objects)
        bytes += char(object);
    return add(bytes);
}

// All keys come before all values and are paired by position. The count is taken from the keys, so
// both lists need the same length.
int BinaryPlistBuilder::dictionary(const QList<int> &keys, const QList<int> &values)
{
    QByteArray bytes = marker(0xD, keys.size());
    for (int key : keys)
        bytes += char(key);
    for (int value : values)
        bytes += char(value);
    return add(bytes);
}

int BinaryPlistBuilder::raw(const QByteArray &bytes)
{
    return add(bytes);
}

QByteArray BinaryPlistBuilder::build(int topObject) const
{
    QByteArray file = QByteArrayLiteral("bplist00");
    QByteArray table;
    for (const QByteArray &object : m_objects) {
        // The offset is noted before the object is appended; the first is 8, the length of the
        // header. Two bytes limit offsets to 65535.
        table += bigEndian(quint64(file.size()), 2);
        file += object;
    }
    const quint64 tableOffset = quint64(file.size());
    file += table;
    // Padding that brings the trailer to 32 bytes: 6 + 1 + 1 + 3 times 8.
    file += QByteArray(6, '\0');
    file += char(2); // offset size
    file += char(1); // reference size
    file += bigEndian(quint64(m_objects.size()), 8);
    file += bigEndian(quint64(topObject), 8);
    file += bigEndian(tableOffset, 8);
    return file;
}
