// Writes the HEIC fixtures of media_fixtures through libheif's encoder, in a process of its own so that
// no test program links libheif (they decode HEIC through Tovira's module only).
//   heif_fixture_writer --check     exits 0 when libheif has an HEVC encoder here
//   heif_fixture_writer <out.heic> <primary index> <thumbnail size, 0 for none> <XMP file or ""> <image>…
#include <QFile>
#include <QImage>

#include <libheif/heif.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Returns a new image that the caller must release, or null when libheif cannot create one.
// Converting first means that any source format ends up as three bytes per pixel.
heif_image *toHeifImage(const QImage &source)
{
    const QImage rgb = source.convertToFormat(QImage::Format_RGB888);
    heif_image *image = nullptr;
    if (heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image)
            .code
        != heif_error_Ok)
        return nullptr;
    heif_image_add_plane(image, heif_channel_interleaved, rgb.width(), rgb.height(), 8);
    int stride = 0;
    uint8_t *pixels = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    // The two sides pad their rows differently: a row 3 pixels wide holds 9 bytes, but QImage
    // gives it 12 and libheif uses its own stride. So only the pixel bytes are copied, row by row.
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(pixels + qsizetype(y) * stride, rgb.constScanLine(y), size_t(rgb.width()) * 3);
    return image;
}

// Only asks for the encoder and gives it back; nothing is encoded.
bool canWrite()
{
    heif_context *context = heif_context_alloc();
    heif_encoder *encoder = nullptr;
    const bool ok
        = heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code == heif_error_Ok;
    if (encoder)
        heif_encoder_release(encoder);
    heif_context_free(context);
    return ok;
}

// Encodes the images in order with one context and one encoder. `ok` carries the first failure
// forward: later steps are skipped, while the releases still run.
bool write(
    const char *path, int primary, int thumbnailSize, const QByteArray &xmp, const QList<QImage> &images)
{
    heif_context *context = heif_context_alloc();
    heif_encoder *encoder = nullptr;
    bool ok
        = heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code == heif_error_Ok;
    if (ok)
        heif_encoder_set_lossy_quality(encoder, 60);
    for (int i = 0; ok && i < images.size(); ++i) {
        heif_image *image = toHeifImage(images[i]);
        heif_image_handle *handle = nullptr;
        ok = image
            && heif_context_encode_image(context, image, encoder, nullptr, &handle).code == heif_error_Ok;
        // XMP goes to image 0 even when another image is the primary one.
        if (ok && i == 0 && !xmp.isEmpty())
            ok = heif_context_add_XMP_metadata(context, handle, xmp.constData(), int(xmp.size())).code
                == heif_error_Ok;
        if (ok && thumbnailSize > 0) {
            heif_image_handle *thumbnail = nullptr;
            ok = heif_context_encode_thumbnail(
                     context, image, handle, encoder, nullptr, thumbnailSize, &thumbnail)
                     .code
                == heif_error_Ok;
            if (thumbnail)
                heif_image_handle_release(thumbnail);
        }
        // The index counts from 0 in command-line order; one that matches no image skips this call
        // without failing.
        if (ok && i == primary)
            ok = heif_context_set_primary_image(context, handle).code == heif_error_Ok;
        // The context keeps the encoded image, so the handle and the source pixels can go after
        // each round.
        if (handle)
            heif_image_handle_release(handle);
        if (image)
            heif_image_release(image);
    }
    // Reached with `ok` only after every image was encoded, so a failed encode leaves the output
    // path untouched.
    if (ok)
        ok = heif_context_write_to_file(context, path).code == heif_error_Ok;
    if (encoder)
        heif_encoder_release(encoder);
    heif_context_free(context);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--check") == 0)
        return canWrite() ? 0 : 1;
    // Six arguments are the program name, four settings and at least one image, which is why the
    // images start at index 5.
    if (argc < 6) {
        std::fprintf(stderr,
            "usage: heif_fixture_writer <out.heic> <primary> <thumbnail size> <xmp file> <image>...\n");
        return 2;
    }
    QByteArray xmp;
    if (argv[4][0] != '\0') {
        QFile file(QFile::decodeName(argv[4]));
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        xmp = file.readAll();
    }
    QList<QImage> images;
    // Every image is loaded before encoding starts; one unreadable file ends the run with 1.
    for (int i = 5; i < argc; ++i) {
        const QImage image(QFile::decodeName(argv[i]));
        if (image.isNull())
            return 1;
        images.append(image);
    }
    return write(argv[1], std::atoi(argv[2]), std::atoi(argv[3]), xmp, images) ? 0 : 1;
}
