/*
 * Reads HEIF files through libheif's C interface and hands the results over as Qt values. open()
 * loads the file and lists its top-level images, giving null on failure, so an object that exists
 * has at least one image. The other methods reach an image through Private::handle(), which checks
 * the index, and return an empty result when it yields nothing. Pixels are decoded only in
 * thumbnail(). What libheif allocates is held in unique pointers with matching deleters, so early
 * returns release it too.
 */
#include "kit/platform/heif/heif_image_source_backend.h"

#include "kit/media/xmp_metadata.h"

#include <QFile>

#include <libheif/heif.h>

#include <vector>

namespace kit {

namespace {

struct ContextDeleter
{
    void operator()(heif_context *context) const { heif_context_free(context); }
};
struct HandleDeleter
{
    void operator()(heif_image_handle *handle) const { heif_image_handle_release(handle); }
};
struct ImageDeleter
{
    void operator()(heif_image *image) const { heif_image_release(image); }
};
struct OptionsDeleter
{
    void operator()(heif_decoding_options *options) const { heif_decoding_options_free(options); }
};
using Handle = std::unique_ptr<heif_image_handle, HandleDeleter>;

// Copies an interleaved 8-bit RGB or RGBA picture into a QImage of its own.
QImage toQImage(const heif_image *image, bool alpha)
{
    // Rows may be padded, so the stride libheif reports is passed on instead of one worked out
    // from the width.
    int stride = 0;
    const uint8_t *pixels = heif_image_get_plane_readonly(image, heif_channel_interleaved, &stride);
    const int width = heif_image_get_width(image, heif_channel_interleaved);
    const int height = heif_image_get_height(image, heif_channel_interleaved);
    if (!pixels || width <= 0 || height <= 0)
        return {};
    const QImage view(pixels, width, height, stride, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    // The view only borrows libheif's pixels, which go when the caller releases the image; the
    // deep copy outlives them.
    return view.copy();
}

} // namespace

// Holds the open file and the IDs of its top-level images. A public index is a position in
// `images`, not a libheif ID.
struct HeifImageSourceBackend::Private
{
    std::unique_ptr<heif_context, ContextDeleter> context;
    std::vector<heif_item_id> images;
    heif_item_id primary = 0;

    // Gives an owned handle, or an empty one for an index out of range or an image libheif cannot
    // open. The range is tested first, so the vector is not read outside its bounds.
    Handle handle(int index) const
    {
        heif_image_handle *handle = nullptr;
        if (index < 0 || index >= int(images.size())
            || heif_context_get_image_handle(context.get(), images[size_t(index)], &handle).code != heif_error_Ok)
            return {};
        return Handle(handle);
    }

    // Decodes `handle` (an image or one of its thumbnails) to 8-bit RGB(A), scaled to fit.
    static QImage decode(const heif_image_handle *handle, const ThumbnailOptions &options)
    {
        // Decides both the layout asked of libheif and the QImage format in toQImage(). The two
        // must agree: four bytes a pixel with alpha, three without.
        const bool alpha = heif_image_handle_has_alpha_channel(handle);
        std::unique_ptr<heif_decoding_options, OptionsDeleter> decoding(heif_decoding_options_alloc());
        // Ignoring transformations leaves out the rotation and mirroring recorded in the file and
        // gives the pixels as stored.
        decoding->ignore_transformations = options.applyOrientation ? 0 : 1;
        heif_image *decoded = nullptr;
        if (heif_decode_image(handle, &decoded, heif_colorspace_RGB,
                alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, decoding.get())
                .code
            != heif_error_Ok)
            return {};
        QImage image;
        {
            // Freed here, before the scaled copy is made, so the full-size pixels are held only once.
            const std::unique_ptr<heif_image, ImageDeleter> owner(decoded);
            image = toQImage(decoded, alpha);
        }
        // The fitted size is final, so scaling goes to exactly that size, and is skipped when the
        // picture already has it.
        const QSize fitted = fittedSize(image.size(), options.maxPixelSize);
        if (fitted != image.size())
            image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return image;
    }
};

std::unique_ptr<HeifImageSourceBackend> HeifImageSourceBackend::open(const QString &path)
{
    auto d = std::make_unique<Private>();
    d->context.reset(heif_context_alloc());
    if (!d->context)
        return {};
    if (heif_context_read_from_file(d->context.get(), QFile::encodeName(path).constData(), nullptr).code
        != heif_error_Ok)
        return {};
    const int count = heif_context_get_number_of_top_level_images(d->context.get());
    if (count < 1)
        return {};
    d->images.resize(size_t(count));
    // The first resize makes room for the IDs, the second trims the list to as many as libheif
    // wrote.
    d->images.resize(size_t(heif_context_get_list_of_top_level_image_IDs(d->context.get(), d->images.data(), count)));
    if (d->images.empty())
        return {};
    // A file without a readable primary image still opens; 0 then stands in for the ID.
    if (heif_context_get_primary_image_ID(d->context.get(), &d->primary).code != heif_error_Ok)
        d->primary = 0;
    return std::unique_ptr<HeifImageSourceBackend>(new HeifImageSourceBackend(std::move(d)));
}

HeifImageSourceBackend::HeifImageSourceBackend(std::unique_ptr<Private> d) : d(std::move(d)) {}

// Defaulted here, where Private is a complete type, as unique_ptr needs in order to delete it.
HeifImageSourceBackend::~HeifImageSourceBackend() = default;

int HeifImageSourceBackend::count() const
{
    return int(d->images.size());
}

QVariantMap HeifImageSourceBackend::properties(int index) const
{
    const Handle handle = d->handle(index);
    if (!handle)
        return {};
    return {
        { ImageSource::primaryImageProperty, d->images[size_t(index)] == d->primary ? 1 : 0 },
        { ImageSource::pixelWidthProperty, heif_image_handle_get_width(handle.get()) },
        { ImageSource::pixelHeightProperty, heif_image_handle_get_height(handle.get()) },
    };
}

// XMP is stored as a "mime" item, a type it shares with other content, so each block's content
// type is compared as well. Tags from several matching packets are appended in block order, and a
// block that cannot be read is skipped without losing the rest.
QList<ImageMetadataTag> HeifImageSourceBackend::metadataTags() const
{
    const Handle handle = d->handle(0);
    if (!handle)
        return {};
    const int blocks = heif_image_handle_get_number_of_metadata_blocks(handle.get(), "mime");
    std::vector<heif_item_id> ids(size_t(qMax(0, blocks)));
    heif_image_handle_get_list_of_metadata_block_IDs(handle.get(), "mime", ids.data(), blocks);
    QList<ImageMetadataTag> tags;
    for (heif_item_id id : ids) {
        const char *contentType = heif_image_handle_get_metadata_content_type(handle.get(), id);
        if (!contentType || qstrcmp(contentType, "application/rdf+xml") != 0)
            continue;
        // The buffer takes its size from libheif and is left unfilled, since the next call writes
        // it.
        QByteArray packet(qsizetype(heif_image_handle_get_metadata_size(handle.get(), id)), Qt::Uninitialized);
        if (heif_image_handle_get_metadata(handle.get(), id, packet.data()).code != heif_error_Ok)
            continue;
        tags += xmpMetadataTags(packet);
    }
    return tags;
}

// Takes the first embedded thumbnail, in libheif's order, whose longer side reaches the size
// asked, even if a later one fits more closely. Asked for 256 with thumbnails of 160 and 320, it
// passes over the 160 one, then decodes the 320 one and scales it down. A limit of 0 or less goes
// straight to the full image.
QImage HeifImageSourceBackend::thumbnail(int index, const ThumbnailOptions &options) const
{
    const Handle handle = d->handle(index);
    if (!handle)
        return {};
    // An embedded thumbnail at least as large as asked gives the same picture for a fraction of the work.
    if (options.maxPixelSize > 0) {
        const int thumbnails = heif_image_handle_get_number_of_thumbnails(handle.get());
        std::vector<heif_item_id> ids(size_t(qMax(0, thumbnails)));
        heif_image_handle_get_list_of_thumbnail_IDs(handle.get(), ids.data(), thumbnails);
        for (heif_item_id id : ids) {
            heif_image_handle *thumbnail = nullptr;
            if (heif_image_handle_get_thumbnail(handle.get(), id, &thumbnail).code != heif_error_Ok)
                continue;
            const Handle owner(thumbnail);
            const int longer = qMax(heif_image_handle_get_width(thumbnail), heif_image_handle_get_height(thumbnail));
            if (longer >= options.maxPixelSize) {
                QImage image = Private::decode(thumbnail, options);
                // A thumbnail that fails to decode is no failure yet: the search goes on and can
                // still end at the full image.
                if (!image.isNull())
                    return image;
            }
        }
    }
    return Private::decode(handle.get(), options);
}

} // namespace kit
