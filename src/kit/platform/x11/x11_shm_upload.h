#pragma once

#include "kit/window_upload.h"

#include <QPointer>
#include <QWindow>

#include <deque>
#include <memory>
#include <vector>

#include <xcb/xcb.h>

namespace kit {

// A window's newly painted pixels, sent to the server without the backing store's flush. Large uploads go
// through a shared memory segment (MIT-SHM): the server copies them straight from the segment, where an
// image request passes every byte through the socket and the server's request buffer first. Each takes a
// place in the segment clear of those the server has not read yet, and the server's completion event for
// it frees that place again: nothing waits for a round trip. Uploads smaller than `smallestUpload` bytes go
// as plain image requests, which need no event at all; the backing store's own flush would make its next
// paint wait for the server to read its shared image. Those that find no room take the usual road; so do
// those larger than `largestUpload` (a whole window painted anew), which the backing store sends from its
// own shared image without a copy, so that the segment stays the size of what moves. A window with no
// backing store paints its parts straight into the segment (paintBuffer(), send()), and sends those that
// find no room there, and all parts of a paint larger than `largestUpload`, as image requests. Main thread
// only.
class X11ShmUpload : public WindowUpload
{
public:
    static constexpr qsizetype smallestUpload = 64 * 1024;
    static constexpr qsizetype largestUpload = 4 * 1024 * 1024;

    // Null when Qt does not run on xcb or the server offers no shared memory images of 32 bits a pixel.
    static std::unique_ptr<X11ShmUpload> create(QWindow &window);
    ~X11ShmUpload() override;

    bool upload(const QImage &image, const QRegion &region) override;
    QImage::Format pixelFormat() override;
    QImage paintBuffer(QSize size, qsizetype paintBytes) override;
    bool send(const QImage &image, QPoint origin, const QRegion &region) override;

    // Uploads the server has not confirmed yet.
    qsizetype uploadsInFlight() const { return qsizetype(m_inFlight.size()); }
    // Bytes of the segment (0 before the first upload through it).
    qsizetype segmentSize() const { return m_size; }
    // Bytes of the segment that hold memory of their own, as the system counts them.
    qsizetype residentSegmentBytes() const;

    // For the completion events: where the server finished reading `segment`.
    static void completed(quint32 segment, quint32 offset);

private:
    explicit X11ShmUpload(QWindow &window);
    // Takes the window's id, depth and a graphics context when the native window is new.
    bool prepareWindow();
    void releaseWindow();
    bool attach(qsizetype size);
    void detach();
    // Where `bytes` fit in the segment clear of the uploads in flight; -1 when they do not.
    qsizetype place(qsizetype bytes) const;
    void finish(quint32 offset);
    // Counts a part done with nothing in flight; at the end of a run of parts, gives back the pages past
    // all of them (those a rare large part left behind).
    void releaseUnusedPages();
    // Whether images of `format` hold pixels as the window does.
    bool takesFormat(QImage::Format format) const;
    // Sends `region` (the window's pixels) of `image`, whose pixel (0, 0) is the window's `origin`, as
    // image requests of its own pixels, as many as the server's request size needs.
    void put(const QImage &image, QPoint origin, const QRegion &region);
    // Sends the same through the segment, `bytes` in all; false when it finds no room there.
    bool putShared(const QImage &image, QPoint origin, const QRegion &region, qsizetype bytes);

    struct Span
    {
        qsizetype offset = 0;
        qsizetype size = 0;
        // The offset of its last image request, which the completion event names.
        quint32 lastOffset = 0;
    };

    QPointer<QWindow> m_window;
    xcb_window_t m_windowId = XCB_WINDOW_NONE;
    xcb_gcontext_t m_gc = 0;
    quint8 m_depth = 0;
    uchar *m_data = nullptr;
    quint32 m_segment = 0;
    qsizetype m_size = 0;
    std::deque<Span> m_inFlight;
    // The end of the segment's pages written since they were last given back.
    qsizetype m_writtenEnd = 0;
    // Parts done in this run, and the end of the pages they were written to.
    int m_partsThisRun = 0;
    qsizetype m_runEnd = 0;
    // Rows of a small upload that are not side by side in the image.
    std::vector<uchar> m_rows;
    // Where the last paintBuffer() lies in the segment, or -1 (then in m_paintRows).
    qsizetype m_buffered = -1;
    // Pixels painted outside the segment, in pages of their own rather than the heap: a whole window's
    // worth comes and goes at once, and freed from the heap it would raise glibc's mapping threshold to its
    // size, so that later blocks nearly as large fill the heap, which keeps them resident once freed.
    uchar *m_paintRows = nullptr;
    qsizetype m_paintRowsSize = 0;
    void releasePaintRows();
};

} // namespace kit
