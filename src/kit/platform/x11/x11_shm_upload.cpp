#include "kit/platform/x11/x11_shm_upload.h"

#include "kit/platform/x11/x11_connection.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QRegion>

#include <xcb/shm.h>

#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace kit {

namespace {

// What the server offers: the first event number of MIT-SHM, or nothing.
struct ShmServer
{
    bool usable = false;
    quint8 firstEvent = 0;
};

const ShmServer &shmServer()
{
    static const ShmServer server = [] {
        ShmServer s;
        xcb_connection_t *c = X11Connection::connection();
        if (!c)
            return s;
        const xcb_setup_t *setup = xcb_get_setup(c);
        // Pixels go over as the image holds them: 32 bits, least significant byte first.
        if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
            return s;
        const xcb_query_extension_reply_t *extension = xcb_get_extension_data(c, &xcb_shm_id);
        if (!extension || !extension->present)
            return s;
        s.usable = true;
        s.firstEvent = extension->first_event;
        return s;
    }();
    return server;
}

// Whether the server stores pixels of `depth` in 32 bits.
bool hasThirtyTwoBitPixels(quint8 depth)
{
    xcb_connection_t *c = X11Connection::connection();
    for (auto it = xcb_setup_pixmap_formats_iterator(xcb_get_setup(c)); it.rem; xcb_format_next(&it)) {
        if (it.data->depth == depth)
            return it.data->bits_per_pixel == 32;
    }
    return false;
}

// Set once the server refused a segment: it will not take the next one either.
bool &attachRefused()
{
    static bool refused = false;
    return refused;
}

QHash<quint32, X11ShmUpload *> &uploadsBySegment()
{
    static QHash<quint32, X11ShmUpload *> uploads;
    return uploads;
}

// Hands the server's completion events to the upload whose segment they name.
class CompletionFilter : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != QByteArrayLiteral("xcb_generic_event_t"))
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != shmServer().firstEvent + XCB_SHM_COMPLETION)
            return false;
        const auto *completion = reinterpret_cast<const xcb_shm_completion_event_t *>(event);
        X11ShmUpload::completed(completion->shmseg, completion->offset);
        return true;
    }
};

void watchCompletions()
{
    static CompletionFilter *filter = nullptr;
    if (filter || !QCoreApplication::instance())
        return;
    filter = new CompletionFilter;
    QCoreApplication::instance()->installNativeEventFilter(filter);
}

} // namespace

std::unique_ptr<X11ShmUpload> X11ShmUpload::create(QWindow &window)
{
    if (!shmServer().usable)
        return nullptr;
    watchCompletions();
    return std::unique_ptr<X11ShmUpload>(new X11ShmUpload(window));
}

X11ShmUpload::X11ShmUpload(QWindow &window)
    : m_window(&window)
{
}

X11ShmUpload::~X11ShmUpload()
{
    detach();
    releaseWindow();
    releasePaintRows();
}

void X11ShmUpload::releasePaintRows()
{
    if (m_paintRows)
        munmap(m_paintRows, size_t(m_paintRowsSize));
    m_paintRows = nullptr;
    m_paintRowsSize = 0;
}

void X11ShmUpload::completed(quint32 segment, quint32 offset)
{
    if (X11ShmUpload *upload = uploadsBySegment().value(segment))
        upload->finish(offset);
}

void X11ShmUpload::finish(quint32 offset)
{
    // The server reads requests in order: an upload done means all before it are.
    const auto it = std::find_if(m_inFlight.begin(), m_inFlight.end(),
        [offset](const Span &span) { return span.lastOffset == offset; });
    if (it == m_inFlight.end())
        return;
    m_inFlight.erase(m_inFlight.begin(), it + 1);
    if (m_inFlight.empty() && m_buffered < 0)
        releaseUnusedPages();
}

void X11ShmUpload::releaseUnusedPages()
{
    // The segment is sized for the largest part (a change of hour turning three cards), and its pages
    // would stay with the process and the server long after. Parts are counted in runs of 32: the pages
    // past every part of a whole run go back, shared memory freed for both. The pages parts keep using
    // stay, so that no frame pays a fault.
    constexpr qsizetype leastRelease = 256 * 1024;
    constexpr int partsARun = 32;
    if (++m_partsThisRun < partsARun)
        return;
    const qsizetype page = qsizetype(sysconf(_SC_PAGESIZE));
    const qsizetype keep = (m_runEnd + page - 1) / page * page;
    if (m_data && m_writtenEnd - keep >= leastRelease) {
        madvise(m_data + keep, size_t(m_writtenEnd - keep), MADV_REMOVE);
        m_writtenEnd = keep;
    }
    m_partsThisRun = 0;
    m_runEnd = 0;
}

qsizetype X11ShmUpload::residentSegmentBytes() const
{
    if (!m_data)
        return 0;
    const qsizetype page = qsizetype(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> resident(size_t((m_size + page - 1) / page));
    if (mincore(m_data, size_t(m_size), resident.data()) != 0)
        return 0;
    return page * std::count_if(resident.begin(), resident.end(), [](unsigned char p) { return p & 1; });
}

bool X11ShmUpload::prepareWindow()
{
    xcb_connection_t *c = X11Connection::connection();
    if (!c || !m_window)
        return false;
    const auto id = xcb_window_t(m_window->winId());
    if (id == m_windowId)
        return m_depth != 0;
    // A new native window: what went to the old one no longer matters, but the server may still read it.
    releaseWindow();
    detach();
    m_windowId = id;
    X11Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    if (!geometry || !hasThirtyTwoBitPixels(geometry->depth))
        return false;
    m_depth = geometry->depth;
    m_gc = xcb_generate_id(c);
    const uint32_t noExposures = 0;
    xcb_create_gc(c, m_gc, id, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    return true;
}

void X11ShmUpload::releaseWindow()
{
    xcb_connection_t *c = X11Connection::connection();
    if (c && m_gc)
        xcb_free_gc(c, m_gc);
    m_gc = 0;
    m_depth = 0;
    m_windowId = XCB_WINDOW_NONE;
}

bool X11ShmUpload::attach(qsizetype size)
{
    detach();
    xcb_connection_t *c = X11Connection::connection();
    if (!c)
        return false;
    const int id = shmget(IPC_PRIVATE, size_t(size), IPC_CREAT | 0600);
    if (id < 0)
        return false;
    void *data = shmat(id, nullptr, 0);
    if (data == reinterpret_cast<void *>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return false;
    }
    const quint32 segment = xcb_generate_id(c);
    // Once per segment: a server on another host cannot attach it, and says so only in an error.
    X11Reply<xcb_generic_error_t> error(
        xcb_request_check(c, xcb_shm_attach_checked(c, segment, quint32(id), true)));
    // Gone with the last of both attachments, whatever becomes of this process.
    shmctl(id, IPC_RMID, nullptr);
    if (error) {
        shmdt(data);
        attachRefused() = true;
        return false;
    }
    m_data = static_cast<uchar *>(data);
    m_segment = segment;
    m_size = size;
    m_writtenEnd = 0;
    m_partsThisRun = 0;
    m_runEnd = 0;
    uploadsBySegment().insert(segment, this);
    return true;
}

void X11ShmUpload::detach()
{
    if (!m_data)
        return;
    uploadsBySegment().remove(m_segment);
    // The server detaches after the requests before this one, so it reads what is in flight first.
    if (xcb_connection_t *c = X11Connection::connection()) {
        xcb_shm_detach(c, m_segment);
        xcb_flush(c);
    }
    shmdt(m_data);
    m_data = nullptr;
    m_segment = 0;
    m_size = 0;
    m_writtenEnd = 0;
    m_partsThisRun = 0;
    m_runEnd = 0;
    m_inFlight.clear();
}

qsizetype X11ShmUpload::place(qsizetype bytes) const
{
    if (m_inFlight.empty())
        return bytes <= m_size ? 0 : -1;
    const Span &oldest = m_inFlight.front();
    const Span &newest = m_inFlight.back();
    const qsizetype end = newest.offset + newest.size;
    if (newest.offset >= oldest.offset) {
        // In flight: one run from the oldest to the newest; free after it, and before it from the start.
        if (m_size - end >= bytes)
            return end;
        return oldest.offset >= bytes ? 0 : -1;
    }
    // Wrapped round: free between the newest's end and the oldest's start.
    return oldest.offset - end >= bytes ? end : -1;
}

namespace {

void flushConnection()
{
    if (xcb_connection_t *c = X11Connection::connection())
        xcb_flush(c);
}

// Copies `rect` of `image` to `to`, its rows side by side.
void copyRows(uchar *to, const QImage &image, const QRect &rect)
{
    const qsizetype rowBytes = qsizetype(rect.width()) * 4;
    for (int y = 0; y < rect.height(); ++y)
        std::memcpy(
            to + y * rowBytes, image.constScanLine(rect.top() + y) + rect.left() * 4, size_t(rowBytes));
}

} // namespace

namespace {

// Bytes of pixels one image request may carry: the server's limit (with big requests, where it has them),
// less room for the request's own fields.
qsizetype largestRequestBytes()
{
    static const qsizetype largest = [] {
        xcb_connection_t *c = X11Connection::connection();
        return std::max<qsizetype>(qsizetype(xcb_get_maximum_request_length(c)) * 4 - 1024, 4096);
    }();
    return largest;
}

} // namespace

void X11ShmUpload::put(const QImage &image, QPoint origin, const QRegion &region)
{
    xcb_connection_t *c = X11Connection::connection();
    for (const QRect &rect : region) {
        const QRect source = rect.translated(-origin);
        const qsizetype rowBytes = qsizetype(rect.width()) * 4;
        const bool sideBySide = image.bytesPerLine() == rowBytes;
        // Rows that lie apart in the image are copied side by side a few at a time, so the copy stays small.
        const qsizetype each
            = sideBySide ? largestRequestBytes() : std::min(largestRequestBytes(), smallestUpload);
        const int rowsEach = int(std::max<qsizetype>(1, each / rowBytes));
        for (int top = 0; top < rect.height(); top += rowsEach) {
            const int rows = std::min(rowsEach, rect.height() - top);
            const QRect part(source.left(), source.top() + top, source.width(), rows);
            const uchar *data = image.constScanLine(part.top()) + part.left() * 4;
            if (!sideBySide && rows > 1) {
                m_rows.resize(size_t(rowBytes * rows));
                copyRows(m_rows.data(), image, part);
                data = m_rows.data();
            }
            xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_windowId, m_gc, quint16(rect.width()),
                quint16(rows), qint16(rect.left()), qint16(rect.top() + top), 0, m_depth,
                quint32(rowBytes * rows), data);
        }
    }
    sendWhenBatchEnds(flushConnection);
}

bool X11ShmUpload::putShared(const QImage &image, QPoint origin, const QRegion &region, qsizetype bytes)
{
    if (bytes > largestUpload || attachRefused())
        return false;
    if (bytes > m_size) {
        // A larger segment only once nothing is in flight in the old one: room for two such uploads.
        if (!m_inFlight.empty() || !attach(std::clamp<qsizetype>(2 * bytes, 1 << 20, 2 * largestUpload)))
            return false;
    }
    const qsizetype at = place(bytes);
    if (at < 0)
        return false;
    xcb_connection_t *c = X11Connection::connection();
    qsizetype offset = at;
    quint32 lastOffset = 0;
    int left = region.rectCount();
    for (const QRect &rect : region) {
        copyRows(m_data + offset, image, rect.translated(-origin));
        lastOffset = quint32(offset);
        // Only the last request asks for a completion event: the server reads them in order.
        xcb_shm_put_image(c, m_windowId, m_gc, quint16(rect.width()), quint16(rect.height()), 0, 0,
            quint16(rect.width()), quint16(rect.height()), qint16(rect.left()), qint16(rect.top()), m_depth,
            XCB_IMAGE_FORMAT_Z_PIXMAP, --left == 0, m_segment, quint32(offset));
        offset += qsizetype(rect.width()) * 4 * rect.height();
    }
    m_inFlight.push_back({ at, bytes, lastOffset });
    m_writtenEnd = std::max(m_writtenEnd, at + bytes);
    m_runEnd = std::max(m_runEnd, at + bytes);
    sendWhenBatchEnds(flushConnection);
    return true;
}

namespace {

qsizetype bytesOf(const QRegion &region)
{
    qsizetype bytes = 0;
    for (const QRect &rect : region)
        bytes += qsizetype(rect.width()) * rect.height() * 4;
    return bytes;
}

} // namespace

bool X11ShmUpload::takesFormat(QImage::Format format) const
{
    // Pixels as the server keeps them: premultiplied ARGB at depth 32; at depth 24 the top byte is padding.
    const bool premultiplied = format == QImage::Format_ARGB32_Premultiplied;
    return (m_depth == 32 && premultiplied)
        || (m_depth == 24 && (premultiplied || format == QImage::Format_RGB32));
}

bool X11ShmUpload::upload(const QImage &image, const QRegion &region)
{
    const QRegion clipped = devicePixels(region, image.devicePixelRatio()) & QRect(QPoint(), image.size());
    if (clipped.isEmpty() || !prepareWindow() || !takesFormat(image.format()))
        return false;
    const qsizetype bytes = bytesOf(clipped);
    if (bytes < smallestUpload) {
        put(image, QPoint(), clipped);
        return true;
    }
    return putShared(image, QPoint(), clipped, bytes);
}

QImage::Format X11ShmUpload::pixelFormat()
{
    if (!prepareWindow())
        return QImage::Format_Invalid;
    return m_depth == 32 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
}

QImage X11ShmUpload::paintBuffer(QSize size, qsizetype paintBytes)
{
    m_buffered = -1;
    const QImage::Format format = pixelFormat();
    if (format == QImage::Format_Invalid || size.isEmpty())
        return {};
    const qsizetype bytes = qsizetype(size.width()) * size.height() * 4;
    // As with uploads, a small paint goes as image requests, which need no completion event, and the
    // segment stays the size of what moves: a whole window painted anew goes apart.
    if (bytes >= smallestUpload && bytes <= largestUpload && paintBytes >= smallestUpload
        && paintBytes <= largestUpload && !attachRefused()) {
        qsizetype at = place(bytes);
        // Room for two such parts, the server reading one while the next is painted: a new segment
        // otherwise. The server reads what is in flight in the old one before it lets go of it (detach()).
        if (at < 0 && 2 * bytes > m_size
            && attach(std::clamp<qsizetype>(2 * bytes, 4 * smallestUpload, 2 * largestUpload)))
            at = place(bytes);
        if (at >= 0) {
            m_buffered = at;
            m_writtenEnd = std::max(m_writtenEnd, at + bytes);
            m_runEnd = std::max(m_runEnd, at + bytes);
            return QImage(m_data + at, size.width(), size.height(), size.width() * 4, format);
        }
    }
    if (m_paintRowsSize < bytes) {
        releasePaintRows();
        void *pages
            = mmap(nullptr, size_t(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED)
            return {};
        m_paintRows = static_cast<uchar *>(pages);
        m_paintRowsSize = bytes;
    }
    return QImage(m_paintRows, size.width(), size.height(), size.width() * 4, format);
}

bool X11ShmUpload::send(const QImage &image, QPoint origin, const QRegion &region)
{
    const qsizetype buffered = std::exchange(m_buffered, -1);
    if (!prepareWindow() || !takesFormat(image.format()))
        return false;
    const QRegion clipped = region & QRect(origin, image.size());
    if (!clipped.isEmpty() && buffered >= 0 && image.constBits() == m_data + buffered) {
        // Painted in the segment: the server reads each rectangle from there. All name the part's offset,
        // which the completion event of the last gives back.
        xcb_connection_t *c = X11Connection::connection();
        int left = clipped.rectCount();
        for (const QRect &rect : clipped) {
            const QPoint from = rect.topLeft() - origin;
            xcb_shm_put_image(c, m_windowId, m_gc, quint16(image.width()), quint16(image.height()),
                quint16(from.x()), quint16(from.y()), quint16(rect.width()), quint16(rect.height()),
                qint16(rect.left()), qint16(rect.top()), m_depth, XCB_IMAGE_FORMAT_Z_PIXMAP, --left == 0,
                m_segment, quint32(buffered));
        }
        m_inFlight.push_back({ buffered, image.sizeInBytes(), quint32(buffered) });
        sendWhenBatchEnds(flushConnection);
    } else if (!clipped.isEmpty()) {
        put(image, origin, clipped);
    }
    // Memory for parts painted outside the segment is not kept once it is larger than a small change.
    if (m_paintRowsSize > smallestUpload)
        releasePaintRows();
    return true;
}

} // namespace kit
