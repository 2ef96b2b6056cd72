/*
 * Makes media files for tests, partly in this process and partly through child processes.
 * Pictures, XMP text and TIFF bytes are built in memory. For HEIC, the images and XMP are saved to
 * a temporary folder and their paths handed to the writer program; for video, arguments go to
 * ffmpeg. Both runners block for up to a minute and accept only a normal exit with code 0.
 */
#include "support/media_fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace media_fixtures {

QString writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

QImage picture(const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QPainter painter(&image);
    // The band is at least one row high: 40 rows give 10, while 3 rows would give 0 and get 1.
    painter.fillRect(QRect(0, 0, size.width(), qMax(1, size.height() / 4)), Qt::white);
    return image;
}

QByteArray xmpPacket(const QString &prefix, const QString &namespaceUri,
    const QList<std::pair<QString, QString>> &properties)
{
    QString attributes;
    // Escaping keeps quotes, ampersands and angle brackets from ending the attribute. All three
    // texts are filled in by one call, so a value containing "%1" is not taken for a placeholder.
    for (const auto &[name, value] : properties)
        attributes += QStringLiteral(" %1:%2=\"%3\"").arg(prefix, name, value.toHtmlEscaped());
    return QStringLiteral("<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
                          "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
                          "<rdf:Description rdf:about=\"\" xmlns:%1=\"%2\"%3/>"
                          "</rdf:RDF></x:xmpmeta>")
        .arg(prefix, namespaceUri, attributes)
        .toUtf8();
}

QByteArray multiPageTiff(const QList<QImage> &pages)
{
    // Little-endian throughout; each page is its pixels, then its BitsPerSample values, then its directory.
    QByteArray file("II*\0", 4);
    auto put16
        = [](QByteArray &bytes, quint16 value) { bytes.append(char(value & 0xff)).append(char(value >> 8)); };
    auto put32 = [&](QByteArray &bytes, quint32 value) {
        put16(bytes, quint16(value & 0xffff));
        put16(bytes, quint16(value >> 16));
    };
    auto patch32 = [](QByteArray &bytes, qsizetype at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((value >> (8 * i)) & 0xff);
    };
    // Position of the pending link to the next directory. It is written as 0 and patched once that
    // directory's place is known; the last one stays 0, which ends the chain. With a first page of
    // 4x2, pixels start at 8, sample sizes at 32 and the directory at 38, so 38 goes into byte 4.
    qsizetype nextOffsetAt = file.size();
    put32(file, 0);
    for (const QImage &page : pages) {
        const QImage rgb = page.convertToFormat(QImage::Format_RGB888);
        const auto stripOffset = quint32(file.size());
        for (int y = 0; y < rgb.height(); ++y)
            file.append(reinterpret_cast<const char *>(rgb.constScanLine(y)), rgb.width() * 3);
        const auto stripBytes = quint32(file.size()) - stripOffset;
        const auto bitsOffset = quint32(file.size());
        // Three shorts take 6 bytes, too many for an entry's 4-byte value field, so the entry for
        // tag 258 holds their offset instead.
        for (int i = 0; i < 3; ++i)
            put16(file, 8);
        // A directory must start at an even offset. A first page of 1x1 ends at 8 + 3 + 6 = 17, so
        // one byte of padding moves the directory to 18.
        if (file.size() % 2)
            file.append('\0');
        patch32(file, nextOffsetAt, quint32(file.size()));
        // Tag, type (3: short, 4: long), count, value or offset; in ascending tag order.
        const struct
        {
            quint16 tag, type;
            quint32 count, value;
        } entries[] = {
            { 256, 4, 1, quint32(rgb.width()) },
            { 257, 4, 1, quint32(rgb.height()) },
            { 258, 3, 3, bitsOffset },
            { 259, 3, 1, 1 },
            { 262, 3, 1, 2 },
            { 273, 4, 1, stripOffset },
            { 277, 3, 1, 3 },
            { 278, 4, 1, quint32(rgb.height()) },
            { 279, 4, 1, stripBytes },
            { 284, 3, 1, 1 },
        };
        put16(file, quint16(std::size(entries)));
        for (const auto &entry : entries) {
            put16(file, entry.tag);
            put16(file, entry.type);
            put32(file, entry.count);
            // A single short sits in the first two bytes of the value field and the rest is zero.
            // Tag 258 is also of type short but has count 3, so it takes the other branch and
            // writes an offset.
            if (entry.type == 3 && entry.count == 1) {
                put16(file, quint16(entry.value));
                put16(file, 0);
            } else {
                put32(file, entry.value);
            }
        }
        nextOffsetAt = file.size();
        put32(file, 0);
    }
    return file;
}

namespace {

// The HEIC writer program (heif_fixture_writer.cpp): libheif stays out of the test programs, which must
// meet it only through Tovira's own decoder module. Empty where libheif is not installed.
const QString heifWriter = QStringLiteral(TOVIRA_HEIF_FIXTURE_WRITER);

bool runHeifWriter(const QStringList &arguments)
{
    if (heifWriter.isEmpty())
        return false;
    QProcess writer;
    // Lets the writer's own messages appear in the test output.
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer.start(heifWriter, arguments);
    return writer.waitForFinished(60'000) && writer.exitStatus() == QProcess::NormalExit
        && writer.exitCode() == 0;
}

} // namespace

bool canWriteHeif()
{
    // The writer is started once per test program; later calls reuse the answer.
    static const bool can = runHeifWriter({ QStringLiteral("--check") });
    return can;
}

bool writeHeif(const QString &path, const HeifFile &file)
{
    // The folder is deleted on return, which works because the writer is waited for before that.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return false;
    // Without XMP an empty argument still holds the fourth place, so the images keep their
    // positions.
    QStringList arguments { path, QString::number(file.primary), QString::number(file.thumbnailSize),
        file.xmp.isEmpty() ? QString() : writeFile(scratch.filePath(QStringLiteral("xmp.xml")), file.xmp) };
    for (int i = 0; i < file.images.size(); ++i) {
        // PNG is lossless, so the writer gets the same colours. The file names are the indexes,
        // and the order of the arguments decides which image is primary.
        const QString image = scratch.filePath(QStringLiteral("%1.png").arg(i));
        if (!file.images[i].save(image, "PNG"))
            return false;
        arguments.append(image);
    }
    return runHeifWriter(arguments);
}

bool canMakeVideo()
{
    return !QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty();
}

namespace {

bool runFfmpeg(const QStringList &arguments, QString *errors)
{
    QProcess ffmpeg;
    // ffmpeg neither reads standard input nor asks before overwriting an existing target, so it
    // cannot stall on a question.
    ffmpeg.start(QStringLiteral("ffmpeg"),
        QStringList { QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y") }
            + arguments);
    const bool finished = ffmpeg.waitForFinished(60'000);
    // Filled on success as well, usually with an empty text, since only errors are printed.
    if (errors)
        *errors = QString::fromLocal8Bit(ffmpeg.readAllStandardError());
    return finished && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

} // namespace

bool makeVideo(const QString &path, const QString &filterGraph, QString *errors)
{
    // Audio is left out, and the container follows from the suffix of `path`.
    return runFfmpeg({ QStringLiteral("-filter_complex"), filterGraph, QStringLiteral("-an"), QStringLiteral("-c:v"),
                         QStringLiteral("mpeg4"), QStringLiteral("-q:v"), QStringLiteral("3"), path },
        errors);
}

bool rotateVideo(const QString &source, const QString &target, int degrees, QString *errors)
{
    // The tag becomes a display matrix only when the stream is copied, not when it is encoded.
    return runFfmpeg({ QStringLiteral("-i"), source, QStringLiteral("-c"), QStringLiteral("copy"),
                         QStringLiteral("-metadata:s:v:0"), QStringLiteral("rotate=%1").arg(degrees), target },
        errors);
}

} // namespace media_fixtures
