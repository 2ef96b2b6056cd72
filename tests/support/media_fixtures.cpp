#include "support/media_fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

#if TOVIRA_FIXTURES_HAVE_LIBHEIF
#include <libheif/heif.h>
#endif

#include <cstring>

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

#if TOVIRA_FIXTURES_HAVE_LIBHEIF

namespace {

heif_image *toHeifImage(const QImage &source)
{
    const QImage rgb = source.convertToFormat(QImage::Format_RGB888);
    heif_image *image = nullptr;
    if (heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image).code
        != heif_error_Ok)
        return nullptr;
    heif_image_add_plane(image, heif_channel_interleaved, rgb.width(), rgb.height(), 8);
    int stride = 0;
    uint8_t *pixels = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(pixels + qsizetype(y) * stride, rgb.constScanLine(y), size_t(rgb.width()) * 3);
    return image;
}

} // namespace

bool canWriteHeif()
{
    heif_context *context = heif_context_alloc();
    heif_encoder *encoder = nullptr;
    const bool ok = heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code == heif_error_Ok;
    if (encoder)
        heif_encoder_release(encoder);
    heif_context_free(context);
    return ok;
}

bool writeHeif(const QString &path, const HeifFile &file)
{
    heif_context *context = heif_context_alloc();
    heif_encoder *encoder = nullptr;
    bool ok = heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code == heif_error_Ok;
    if (ok)
        heif_encoder_set_lossy_quality(encoder, 60);
    for (int i = 0; ok && i < file.images.size(); ++i) {
        heif_image *image = toHeifImage(file.images[i]);
        heif_image_handle *handle = nullptr;
        ok = image && heif_context_encode_image(context, image, encoder, nullptr, &handle).code == heif_error_Ok;
        if (ok && i == 0 && !file.xmp.isEmpty())
            ok = heif_context_add_XMP_metadata(context, handle, file.xmp.constData(), int(file.xmp.size())).code
                == heif_error_Ok;
        if (ok && file.thumbnailSize > 0) {
            heif_image_handle *thumbnail = nullptr;
            ok = heif_context_encode_thumbnail(context, image, handle, encoder, nullptr, file.thumbnailSize, &thumbnail)
                     .code
                == heif_error_Ok;
            if (thumbnail)
                heif_image_handle_release(thumbnail);
        }
        if (ok && i == file.primary)
            ok = heif_context_set_primary_image(context, handle).code == heif_error_Ok;
        if (handle)
            heif_image_handle_release(handle);
        if (image)
            heif_image_release(image);
    }
    if (ok)
        ok = heif_context_write_to_file(context, QFile::encodeName(path).constData()).code == heif_error_Ok;
    if (encoder)
        heif_encoder_release(encoder);
    heif_context_free(context);
    return ok;
}

#else

bool canWriteHeif()
{
    return false;
}

bool writeHeif(const QString &, const HeifFile &)
{
    return false;
}

#endif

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
