#include "kit/platform/gnome/gnome_background_xml.h"

#include <QDir>
#include <QList>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

// The longest a picture or transition is taken to last (a year, in seconds): longer ones, as good as
// static, keep the sums and the delays below far inside the range of the numbers they turn into.
constexpr double kLongestDuration = 365.0 * 24 * 60 * 60;
// The soonest a slideshow changes again (seconds): pieces shorter than this cannot make it wake faster.
constexpr double kShortestInterval = 1.0;

// A duration as the slideshow counts it: none (0) when it is not a number or not finite, else within
// 0…kLongestDuration.
double duration(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return 0;
    return std::clamp(value, 0.0, kLongestDuration);
}

struct SizedFile
{
    QSize size; // empty when the file gives none
    QString path;
};

struct Piece
{
    double duration = 0;
    QList<SizedFile> from; // a static picture's files, or where a transition starts
    QList<SizedFile> to; // empty for a static picture
};

QString nearest(const QList<SizedFile> &files, QSize screen, const QString &folder)
{
    const SizedFile *best = nullptr;
    qint64 bestDistance = 0;
    for (const SizedFile &file : files) {
        const qint64 distance = file.size.isEmpty()
            ? std::numeric_limits<qint64>::max()
            : qAbs(qint64(file.size.width()) - screen.width()) + qAbs(qint64(file.size.height()) - screen.height());
        if (!best || distance < bestDistance) {
            best = &file;
            bestDistance = distance;
        }
    }
    return best ? QDir(folder).absoluteFilePath(best->path) : QString();
}

// The text of a <file>, <from> or <to> element: a path, or <size> elements each holding one.
QList<SizedFile> readFiles(QXmlStreamReader &xml)
{
    QList<SizedFile> files;
    QString text;
    while (xml.readNext() != QXmlStreamReader::Invalid) {
        if (xml.isEndElement())
            break;
        if (xml.isCharacters())
            text += xml.text();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("size")) {
                const QSize size(xml.attributes().value(QLatin1String("width")).toInt(),
                                 xml.attributes().value(QLatin1String("height")).toInt());
                files.append({ size, xml.readElementText().trimmed() });
            } else {
                xml.skipCurrentElement();
            }
        }
    }
    if (files.isEmpty() && !text.trimmed().isEmpty())
        files.append({ {}, text.trimmed() });
    return files;
}

QDateTime readStartTime(QXmlStreamReader &xml)
{
    QHash<QString, int> parts;
    while (xml.readNextStartElement())
        parts.insert(xml.name().toString(), xml.readElementText().trimmed().toInt());
    const QDate date(parts.value(QStringLiteral("year")), parts.value(QStringLiteral("month")),
                     parts.value(QStringLiteral("day")));
    const QTime time(parts.value(QStringLiteral("hour")), parts.value(QStringLiteral("minute")),
                     parts.value(QStringLiteral("second")));
    return date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
}

} // namespace

std::optional<GnomeBackgroundXml::Shown> GnomeBackgroundXml::resolve(const QByteArray &text, const QString &folder,
                                                                      const QDateTime &now, QSize screenSize)
{
    QXmlStreamReader xml(text);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("background"))
        return std::nullopt;
    QDateTime start;
    QList<Piece> pieces;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("starttime")) {
            start = readStartTime(xml);
        } else if (xml.name() == QLatin1String("static") || xml.name() == QLatin1String("transition")) {
            Piece piece;
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("duration"))
                    piece.duration = duration(xml.readElementText());
                else if (xml.name() == QLatin1String("file") || xml.name() == QLatin1String("from"))
                    piece.from = readFiles(xml);
                else if (xml.name() == QLatin1String("to"))
                    piece.to = readFiles(xml);
                else
                    xml.skipCurrentElement();
            }
            if (!piece.from.isEmpty())
                pieces.append(piece);
        } else {
            xml.skipCurrentElement();
        }
    }
    if (xml.hasError() || pieces.isEmpty())
        return std::nullopt;

    double total = 0;
    for (const Piece &piece : pieces)
        total += piece.duration;
    if (!start.isValid() || total <= 0)
        return Shown { nearest(pieces.first().from, screenSize, folder), std::nullopt };

    // The slideshow repeats from its start; before the start the first picture shows.
    const double sinceStart = qMax(0.0, double(start.msecsTo(now)) / 1000.0);
    double offset = std::fmod(sinceStart, total);
    for (const Piece &piece : pieces) {
        if (offset >= piece.duration) {
            offset -= piece.duration;
            continue;
        }
        const bool secondHalf = !piece.to.isEmpty() && offset >= piece.duration / 2;
        const double end = piece.to.isEmpty() || secondHalf ? piece.duration : piece.duration / 2;
        const double delay = std::clamp(end - offset, kShortestInterval, kLongestDuration);
        const QDateTime next = now.addMSecs(qint64(std::ceil(delay * 1000.0)));
        return Shown { nearest(secondHalf ? piece.to : piece.from, screenSize, folder), next };
    }
    return Shown { nearest(pieces.last().to.isEmpty() ? pieces.last().from : pieces.last().to, screenSize, folder),
                   std::nullopt };
}

} // namespace kit
