/*
 * Reads a rectangle of an X pixmap into a reduced QImage and offers it as an image source with one
 * picture. open() parses the address and gives no backend for a malformed one; properties() then
 * answers from the parsed area alone, while thumbnail() goes to the server. read() checks the
 * pixel format, clips the area to the pixmap and feeds it row by row to AreaAverage, whose sums
 * become the image after the last band.
 */
#include "kit/platform/x11/x11_root_pixmap_area.h"

#include <QUrlQuery>

#include <xcb/xcb.h>

#include <cstdlib>
#include <vector>

namespace kit {

namespace {

// xcb_connect() gives an object even when connecting fails, and that one needs xcb_disconnect()
// too; the early returns in read() rely on this deleter for it.
struct ConnectionDeleter
{
    void operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }
};

// xcb allocates replies with malloc and leaves them to the caller, so they need free() and not
// delete.
template<typename T>
struct Freed
{
    void operator()(T *pointer) const { std::free(pointer); }
};

// The bits per pixel the server uses for `depth`.
int bitsPerPixel(const xcb_setup_t *setup, uint8_t depth)
{
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
        if (it.data->depth == depth)
            return it.data->bits_per_pixel;
    }
    return 0;
}

// Sums of the source pixels each output pixel covers.
class AreaAverage
{
public:
    // Each output pixel has four sums in a row: red, green, blue and the number of source pixels
    // added.
    AreaAverage(QSize source, QSize target) : m_source(source), m_target(target), m_sums(size_t(target.width()) * target.height() * 4, 0)
    {
        m_columns.resize(size_t(source.width()));
        // The output column of each source column is the same for every row, so it is worked out
        // once. With 5 source and 2 target columns, x = 0 to 4 map to 0, 0, 0, 1, 1.
        for (int x = 0; x < source.width(); ++x)
            m_columns[size_t(x)] = int(qint64(x) * target.width() / source.width());
    }

    void addRow(int y, const quint32 *pixels)
    {
        // y counts from the top of the whole source, not of a band, and must stay below the source
        // height or the sums are overrun.
        const int row = int(qint64(y) * m_target.height() / m_source.height());
        quint64 *sums = m_sums.data() + size_t(row) * m_target.width() * 4;
        for (int x = 0; x < m_source.width(); ++x) {
            quint64 *cell = sums + size_t(m_columns[size_t(x)]) * 4;
            const quint32 pixel = pixels[x];
            cell[0] += (pixel >> 16) & 0xff;
            cell[1] += (pixel >> 8) & 0xff;
            cell[2] += pixel & 0xff;
            cell[3] += 1;
        }
    }

    QImage image() const
    {
        QImage image(m_target, QImage::Format_RGB32);
        for (int y = 0; y < m_target.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            const quint64 *sums = m_sums.data() + size_t(y) * m_target.width() * 4;
            for (int x = 0; x < m_target.width(); ++x) {
                const quint64 *cell = sums + size_t(x) * 4;
                // A cell that received no pixel would divide by zero; with a count of 1 it comes
                // out black.
                const quint64 n = qMax<quint64>(1, cell[3]);
                // Adding n / 2 rounds to the nearest value: a sum of 5 over 2 pixels gives (5 + 1)
                // / 2 = 3, where plain division gives 2.
                line[x] = qRgb(int((cell[0] + n / 2) / n), int((cell[1] + n / 2) / n), int((cell[2] + n / 2) / n));
            }
        }
        return image;
    }

private:
    QSize m_source;
    QSize m_target;
    std::vector<int> m_columns;
    std::vector<quint64> m_sums;
};

} // namespace

std::optional<RootPixmapArea::Address> RootPixmapArea::parse(const QString &address)
{
    const QUrl url(address);
    if (url.scheme() != QLatin1String("x11-root-pixmap"))
        return std::nullopt;
    bool ok = false;
    const QString id = url.path();
    // "0x1f" and "31" both give pixmap 31. An id of 0 is refused below, since in X it means no
    // pixmap.
    const quint32 pixmap = id.startsWith(QLatin1String("0x")) ? id.mid(2).toUInt(&ok, 16) : id.toUInt(&ok, 10);
    if (!ok || pixmap == 0)
        return std::nullopt;
    const QStringList rect = QUrlQuery(url).queryItemValue(QStringLiteral("rect")).split(QLatin1Char(','));
    if (rect.size() != 4)
        return std::nullopt;
    int values[4] = {};
    for (int i = 0; i < 4; ++i) {
        values[i] = rect.at(i).toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    // A width or height of zero or less makes the area empty and the address invalid. A negative x
    // or y passes here and is left to the clipping in read().
    const QRect area(values[0], values[1], values[2], values[3]);
    if (area.isEmpty())
        return std::nullopt;
    return Address { pixmap, area };
}

QImage RootPixmapArea::read(quint32 pixmap, const QRect &area, int maxPixelSize)
{
    // Null arguments take the display from the DISPLAY environment variable.
    const std::unique_ptr<xcb_connection_t, ConnectionDeleter> connection(xcb_connect(nullptr, nullptr));
    xcb_connection_t *c = connection.get();
    if (xcb_connection_has_error(c))
        return {};
    const std::unique_ptr<xcb_get_geometry_reply_t, Freed<xcb_get_geometry_reply_t>> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, pixmap), nullptr));
    if (!geometry)
        return {};
    const xcb_setup_t *setup = xcb_get_setup(c);
    // addRow() takes each pixel as one 32-bit value with red in bits 16 to 23, so a server with
    // another pixel width or byte order gets a null image.
    if ((geometry->depth != 24 && geometry->depth != 32) || bitsPerPixel(setup, geometry->depth) != 32
        || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return {};
    // The server answers a GetImage that reaches outside the pixmap with an error, so the area is
    // cut first: 400 columns from x = 1800 of a 1920 wide pixmap become 120.
    const QRect clipped = area.intersected(QRect(0, 0, geometry->width, geometry->height));
    if (clipped.isEmpty())
        return {};

    AreaAverage average(clipped.size(), fittedSize(clipped.size(), maxPixelSize));
    // Bands of about 1 MiB, well within the server's request size.
    const int bandRows = qMax(1, (1 << 20) / (clipped.width() * 4));
    // At a width of 1920 a row takes 7680 bytes, so a band has 1048576 / 7680 = 136 rows, and a
    // height of 1080 takes eight bands, the last of 128 rows.
    for (int top = 0; top < clipped.height(); top += bandRows) {
        const int rows = qMin(bandRows, clipped.height() - top);
        const std::unique_ptr<xcb_get_image_reply_t, Freed<xcb_get_image_reply_t>> band(xcb_get_image_reply(
            c,
            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, int16_t(clipped.x()), int16_t(clipped.y() + top),
                          uint16_t(clipped.width()), uint16_t(rows), ~0u),
            nullptr));
        // The pixmap can be freed between two bands. One failed or short band drops the whole
        // picture, as the rows without sums would come out black.
        if (!band || xcb_get_image_data_length(band.get()) < clipped.width() * rows * 4)
            return {};
        const auto *pixels = reinterpret_cast<const quint32 *>(xcb_get_image_data(band.get()));
        // Rows of 32-bit pixels carry no padding, so each starts exactly clipped.width() pixels
        // after the one before.
        for (int row = 0; row < rows; ++row)
            average.addRow(top + row, pixels + size_t(row) * clipped.width());
    }
    return average.image();
}

std::unique_ptr<RootPixmapImageSourceBackend> RootPixmapImageSourceBackend::open(const QString &address)
{
    const std::optional<RootPixmapArea::Address> parsed = RootPixmapArea::parse(address);
    if (!parsed)
        return nullptr;
    return std::unique_ptr<RootPixmapImageSourceBackend>(new RootPixmapImageSourceBackend(*parsed));
}

QVariantMap RootPixmapImageSourceBackend::properties(int index) const
{
    if (index != 0)
        return {};
    // This is the size the address asks for; read() may return less where the area reaches past
    // the pixmap.
    return { { ImageSource::pixelWidthProperty, m_address.area.width() },
             { ImageSource::pixelHeightProperty, m_address.area.height() },
             { ImageSource::primaryImageProperty, 1 } };
}

QImage RootPixmapImageSourceBackend::thumbnail(int index, const ThumbnailOptions &options) const
{
    if (index != 0)
        return {};
    // Nothing is kept between calls: each one opens a connection and fetches the pixels again.
    return RootPixmapArea::read(m_address.pixmap, m_address.area, options.maxPixelSize);
}

} // namespace kit
