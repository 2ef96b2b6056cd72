#pragma once

#include <QImage>
#include <QString>

#include <memory>

namespace kit {

class VideoFrameBackend;

// Still frames of a video file (QuickTime/MP4 family and raw HEVC streams), read through FFmpeg's
// libraries when the build has them (in a module loaded at the first video). Only local files are
// opened; references a file makes to other files or to the network are not followed. One thread at a time;
// may be moved between threads.
class VideoFrameReader
{
public:
    // None when the file is no video this build reads, or the build has no video decoder.
    static std::unique_ptr<VideoFrameReader> open(const QString &path);
    // Whether video can be decoded at all: the build has FFmpeg and its module (tovira-av) loads, which the
    // first ask does (see MediaModule).
    static bool isAvailable();

    explicit VideoFrameReader(std::unique_ptr<VideoFrameBackend> backend);
    ~VideoFrameReader();
    VideoFrameReader(const VideoFrameReader &) = delete;
    VideoFrameReader &operator=(const VideoFrameReader &) = delete;

    // The frame on screen `seconds` after the start, scaled to fit within maxPixelSize × maxPixelSize
    // (never enlarged; 0 or less keeps the full size) and turned by the stream's rotation. A null image
    // when `seconds` lies at or past the end of the video, or the frame cannot be decoded.
    QImage frameAt(double seconds, int maxPixelSize) const;

private:
    std::unique_ptr<VideoFrameBackend> m_backend;
};

// What a decoder library provides behind VideoFrameReader (kit/platform/<library>/, in a decoder module:
// kit/media/media_module.h).
class VideoFrameBackend
{
public:
    virtual ~VideoFrameBackend() = default;
    virtual QImage frameAt(double seconds, int maxPixelSize) = 0;
};

} // namespace kit
