#pragma once

// Writes binary property lists object by object for the reader's tests, including broken ones.

#include <QByteArray>
#include <QList>
#include <QString>

class BinaryPlistBuilder
{
public:
    // Each adds one object and returns its number. References are one byte.
    int integer(qint64 value);
    int real(double value);
    int boolean(bool value);
    int ascii(const QByteArray &text);
    int utf16(const QString &text);
    int data(const QByteArray &bytes);
    int date(double secondsSince2001);
    int array(const QList<int> &objects);
    int dictionary(const QList<int> &keys, const QList<int> &values);
    // Any bytes as an object.
    int raw(const QByteArray &bytes);

    // The file: header, objects, a table of two-byte offsets and the trailer.
    QByteArray build(int topObject) const;

private:
    static QByteArray marker(int kind, qsizetype count);
    int add(const QByteArray &bytes);

    QList<QByteArray> m_objects;
};
