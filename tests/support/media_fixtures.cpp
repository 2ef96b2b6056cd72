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
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

QImage picture(const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, size.width(), qMax(1, size.height() / 4)), Qt::white);
    return image;
}

QByteArray xmpPacket(const QString &prefix, const QString &namespaceUri,
    const QList<std::pair<QString, QString>> &properties)
{
    QString attributes;
    for (const auto &[name, value] : properties)
        attributes += QStringLiteral(" %1:%2=\"%3\"").arg(prefix, name, value.toHtmlEscaped());
    return QStringLiteral("<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
                          "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
                          "<rdf:Description rdf:about=\"\" xmlns:%1=\"%2\"%3/>"
                          "</rdf:RDF></x:xmpmeta>")
        .arg(prefix, namespaceUri, attributes)
        .toUtf8();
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
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer.start(heifWriter, arguments);
    return writer.waitForFinished(60'000) && writer.exitStatus() == QProcess::NormalExit
        && writer.exitCode() == 0;
}

} // namespace

bool canWriteHeif()
{
    static const bool can = runHeifWriter({ QStringLiteral("--check") });
    return can;
}

bool writeHeif(const QString &path, const HeifFile &file)
{
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return false;
    QStringList arguments { path, QString::number(file.primary), QString::number(file.thumbnailSize),
        file.xmp.isEmpty() ? QString() : writeFile(scratch.filePath(QStringLiteral("xmp.xml")), file.xmp) };
    for (int i = 0; i < file.images.size(); ++i) {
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
    ffmpeg.start(QStringLiteral("ffmpeg"),
        QStringList { QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y") }
            + arguments);
    const bool finished = ffmpeg.waitForFinished(60'000);
    if (errors)
        *errors = QString::fromLocal8Bit(ffmpeg.readAllStandardError());
    return finished && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

} // namespace

bool makeVideo(const QString &path, const QString &filterGraph, QString *errors)
{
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
