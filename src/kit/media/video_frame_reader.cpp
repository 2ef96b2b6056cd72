#include "kit/media/video_frame_reader.h"

#if TOVIRA_HAVE_LIBAV
#include "kit/platform/av/av_video_frame_backend.h"
#endif

namespace kit {

VideoFrameBackend::~VideoFrameBackend() = default;

bool VideoFrameReader::isAvailable()
{
    return TOVIRA_HAVE_LIBAV;
}

std::unique_ptr<VideoFrameReader> VideoFrameReader::open(const QString &path)
{
#if TOVIRA_HAVE_LIBAV
    if (auto backend = AvVideoFrameBackend::open(path))
        return std::make_unique<VideoFrameReader>(std::move(backend));
#else
    Q_UNUSED(path);
#endif
    return {};
}

VideoFrameReader::VideoFrameReader(std::unique_ptr<VideoFrameBackend> backend) : m_backend(std::move(backend)) {}

VideoFrameReader::~VideoFrameReader() = default;

QImage VideoFrameReader::frameAt(double seconds, int maxPixelSize) const
{
    if (!std::isfinite(seconds) || seconds < 0)
        return {};
    return m_backend->frameAt(seconds, maxPixelSize);
}

} // namespace kit
