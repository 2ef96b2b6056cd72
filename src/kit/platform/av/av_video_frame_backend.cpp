/*
 * Extracts single frames from a local video file as RGB images. open() prepares the demuxer, the
 * decoder and the rotation once; frameAt() then seeks, decodes forward to the frame on screen at
 * the requested time, and scales and rotates it. Every request moves the same demuxer and decoder,
 * so calls on one backend must not overlap.
 */
#include "kit/platform/av/av_video_frame_backend.h"

#include "kit/media/image_source_backend.h"

#include <QFile>
#include <QTransform>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cmath>

namespace kit {

namespace {

// The demuxers a wallpaper video may need; anything else (playlists, image sequences, concat lists) is
// refused, so a file cannot make the reader open other files or the network.
const char *const allowedFormats = "mov,mp4,m4a,3gp,3g2,mj2,hevc";

// The libav functions behind these deleters take the address of a pointer and null it; here that
// is the deleter's own parameter.
struct FormatDeleter
{
    void operator()(AVFormatContext *context) const { avformat_close_input(&context); }
};
struct CodecDeleter
{
    void operator()(AVCodecContext *context) const { avcodec_free_context(&context); }
};
struct PacketDeleter
{
    void operator()(AVPacket *packet) const { av_packet_free(&packet); }
};
struct FrameDeleter
{
    void operator()(AVFrame *frame) const { av_frame_free(&frame); }
};
using Frame = std::unique_ptr<AVFrame, FrameDeleter>;

} // namespace

struct AvVideoFrameBackend::Private
{
    std::unique_ptr<AVFormatContext, FormatDeleter> format;
    std::unique_ptr<AVCodecContext, CodecDeleter> codec;
    // Owned by `format` and valid only as long as it.
    AVStream *stream = nullptr;
    // Degrees counter-clockwise, as the display matrix states them.
    double rotation = 0;

    // The stream's own duration comes first, counted in its time base: 1536 ticks of 1/512 s are 3
    // s. The container's duration, in AV_TIME_BASE units, is the fallback. -1 means unknown, so
    // callers test for a positive value.
    double durationSeconds() const
    {
        if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
            return double(stream->duration) * av_q2d(stream->time_base);
        if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
            return double(format->duration) / AV_TIME_BASE;
        return -1;
    }

    // The decoded frame on screen at `seconds`: the last one that starts at or before it (the first
    // frame when all start later). None past the end.
    Frame decodeAt(double seconds)
    {
        const int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
        // Seconds become stream ticks, offset by the stream's first timestamp: 1.5 s at 1/512 s
        // per tick is 768, or 1792 when the stream starts at 1024.
        const int64_t target = start + int64_t(std::floor(seconds / av_q2d(stream->time_base)));
        // Decoding has to begin at a keyframe, so the seek goes to one at or before the target;
        // the frames in between are decoded and passed over.
        if (av_seek_frame(format.get(), stream->index, target, AVSEEK_FLAG_BACKWARD) < 0)
            av_seek_frame(format.get(), stream->index, start, AVSEEK_FLAG_BACKWARD);
        // The decoder may still hold frames of the previous request, or be in its end-of-stream
        // state; without the flush it would return those or refuse new packets.
        avcodec_flush_buffers(codec.get());

        const std::unique_ptr<AVPacket, PacketDeleter> packet(av_packet_alloc());
        Frame shown;
        Frame next(av_frame_alloc());
        bool draining = false;
        while (true) {
            // Frames are fetched before more input is fed, because one packet may complete several
            // frames or none. EAGAIN asks for another packet.
            int status = avcodec_receive_frame(codec.get(), next.get());
            if (status == 0) {
                const int64_t timestamp = next->best_effort_timestamp;
                // The first frame after the target shows that the one before it is on screen: with
                // frames at 0, 512 and 1024 and a target of 768, reading 1024 returns 512. A frame
                // without a timestamp counts as not later.
                if (timestamp != AV_NOPTS_VALUE && timestamp > target && shown)
                    return shown;
                if (timestamp != AV_NOPTS_VALUE && timestamp > target)
                    return next;
                shown = std::move(next);
                next.reset(av_frame_alloc());
                continue;
            }
            if (status == AVERROR_EOF)
                break;
            if (status != AVERROR(EAGAIN))
                return {};
            if (draining)
                break;
            status = av_read_frame(format.get(), packet.get());
            if (status < 0) {
                // The null packet makes the decoder hand out the frames it still buffers, then
                // report AVERROR_EOF. A read error is handled like the end of the file.
                avcodec_send_packet(codec.get(), nullptr);
                draining = true;
                continue;
            }
            if (packet->stream_index == stream->index)
                avcodec_send_packet(codec.get(), packet.get());
            // Packets of other streams are released too; the packet is reused for the next read.
            av_packet_unref(packet.get());
        }
        // The end was reached: the last frame is still on screen only when `seconds` lies inside the video.
        const double duration = durationSeconds();
        // An unknown duration fails this test as well, so the last frame is not returned then.
        if (shown && duration > 0 && seconds < duration)
            return shown;
        return {};
    }

    QImage toImage(const AVFrame *frame, int maxPixelSize) const
    {
        if (frame->width <= 0 || frame->height <= 0)
            return {};
        QSize display(frame->width, frame->height);
        const AVRational aspect = frame->sample_aspect_ratio;
        // Non-square pixels are evened out by changing the width: 1440x1080 with a 4:3 pixel
        // aspect is shown as 1920x1080.
        if (aspect.num > 0 && aspect.den > 0 && aspect.num != aspect.den)
            display.setWidth(qMax(1, int(std::lround(frame->width * av_q2d(aspect)))));
        const QSize target = fittedSize(display, maxPixelSize);
        // RGB32 means a native-endian 32-bit pixel to both libav and QImage, so the scaler can
        // write straight into the image's memory, using its stride.
        SwsContext *scaler = sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format),
            target.width(), target.height(), AV_PIX_FMT_RGB32, SWS_AREA, nullptr, nullptr, nullptr);
        if (!scaler)
            return {};
        QImage image(target, QImage::Format_RGB32);
        uint8_t *planes[4] = { image.bits(), nullptr, nullptr, nullptr };
        const int strides[4] = { int(image.bytesPerLine()), 0, 0, 0 };
        const int rows = sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
        sws_freeContext(scaler);
        if (rows <= 0)
            return {};
        // The matrix angle is counter-clockwise while QTransform turns clockwise with y pointing
        // down, hence the sign: -90 becomes a clockwise quarter turn.
        if (rotation != 0)
            image = image.transformed(QTransform().rotate(-rotation));
        return image;
    }
};

std::unique_ptr<AvVideoFrameBackend> AvVideoFrameBackend::open(const QString &path)
{
    // Damaged files are expected input: the caller learns of them from the result, not from stderr.
    av_log_set_level(AV_LOG_QUIET);
    auto d = std::make_unique<Private>();
    AVDictionary *options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", allowedFormats, 0);
    AVFormatContext *format = nullptr;
    // The explicit "file:" prefix keeps a colon in the path from being read as the end of a
    // protocol name.
    const QByteArray url = "file:" + QFile::encodeName(path);
    const int opened = avformat_open_input(&format, url.constData(), nullptr, &options);
    av_dict_free(&options);
    // On failure libav has already freed the context, so it is handed to `d` only after this
    // check.
    if (opened < 0)
        return {};
    d->format.reset(format);
    if (avformat_find_stream_info(format, nullptr) < 0)
        return {};
    const AVCodec *decoder = nullptr;
    const int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (index < 0 || !decoder)
        return {};
    d->stream = format->streams[index];
    // Cover art is exposed as a video stream holding one still picture; it is not a video.
    if (d->stream->disposition & AV_DISPOSITION_ATTACHED_PIC)
        return {};
    d->codec.reset(avcodec_alloc_context3(decoder));
    if (!d->codec || avcodec_parameters_to_context(d->codec.get(), d->stream->codecpar) < 0
        || avcodec_open2(d->codec.get(), decoder, nullptr) < 0)
        return {};
    if (const uint8_t *matrix = av_stream_get_side_data(d->stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr)) {
        const double degrees = av_display_rotation_get(reinterpret_cast<const int32_t *>(matrix));
        // A singular matrix gives NaN and leaves the frame unrotated. Other angles snap to quarter
        // turns: 89.6 becomes 90.
        if (std::isfinite(degrees))
            d->rotation = std::round(degrees / 90.0) * 90.0;
    }
    return std::unique_ptr<AvVideoFrameBackend>(new AvVideoFrameBackend(std::move(d)));
}

AvVideoFrameBackend::AvVideoFrameBackend(std::unique_ptr<Private> d) : d(std::move(d)) {}

AvVideoFrameBackend::~AvVideoFrameBackend() = default;

QImage AvVideoFrameBackend::frameAt(double seconds, int maxPixelSize)
{
    const double duration = d->durationSeconds();
    // Spares the seek and decoding for times past a known end; with an unknown duration decodeAt()
    // decides.
    if (duration > 0 && seconds >= duration)
        return {};
    const Frame frame = d->decodeAt(seconds);
    if (!frame)
        return {};
    return d->toImage(frame.get(), maxPixelSize);
}

} // namespace kit
