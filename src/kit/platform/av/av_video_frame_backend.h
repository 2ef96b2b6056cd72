#pragma once

#include "kit/media/video_frame_reader.h"

#include <memory>

namespace kit {

// Video frames through libavformat (demuxing, restricted to local files and the QuickTime/MP4 and raw
// HEVC demuxers), libavcodec (decoding), libswscale (scaling into RGB) and libavutil (the rotation in the
// stream's display matrix).
class AvVideoFrameBackend final : public VideoFrameBackend
{
public:
    // None when the file cannot be opened as a video with a decodable stream.
    static std::unique_ptr<AvVideoFrameBackend> open(const QString &path);
    ~AvVideoFrameBackend() override;

    QImage frameAt(double seconds, int maxPixelSize) override;

private:
    struct Private;
    explicit AvVideoFrameBackend(std::unique_ptr<Private> d);

    std::unique_ptr<Private> d;
};

} // namespace kit
