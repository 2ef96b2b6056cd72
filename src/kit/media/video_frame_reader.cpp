/*
 * Puts video decoding behind a module that is looked up on demand. open() and isAvailable() both
 * go through avModule(), and a reader exists only once the module has returned a backend, to which
 * frameAt() then forwards.
 */
#include "kit/media/video_frame_reader.h"

#include "kit/media/media_module.h"

#include <cmath>

namespace kit {

namespace {

// Video through FFmpeg: a module loaded at the first video, in a build that has it.
const MediaModuleInterface *avModule()
{
#if TOVIRA_HAVE_LIBAV
    const MediaModuleInterface *module = MediaModule::shared(QStringLiteral("tovira-av"));
    // A module may load and still not offer video, which counts as no decoder.
    return module && module->openVideoFrames ? module : nullptr;
#else
    return nullptr;
#endif
}

} // namespace

bool VideoFrameReader::isAvailable()
{
    return avModule() != nullptr;
}

std::unique_ptr<VideoFrameReader> VideoFrameReader::open(const QString &path)
{
    if (const MediaModuleInterface *av = avModule()) {
        if (auto backend = av->openVideoFrames(path))
            return std::make_unique<VideoFrameReader>(std::move(backend));
    }
    return {};
}

VideoFrameReader::VideoFrameReader(std::unique_ptr<VideoFrameBackend> backend) : m_backend(std::move(backend)) {}

VideoFrameReader::~VideoFrameReader() = default;

QImage VideoFrameReader::frameAt(double seconds, int maxPixelSize) const
{
    // NaN, infinities and negative times stop here; times past the end are left to the backend,
    // which must not be null.
    if (!std::isfinite(seconds) || seconds < 0)
        return {};
    return m_backend->frameAt(seconds, maxPixelSize);
}

} // namespace kit
