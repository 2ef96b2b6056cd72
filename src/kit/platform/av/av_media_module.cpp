// The entry point of the tovira-av module (kit/media/media_module.h).
#include "kit/media/media_module.h"
#include "kit/platform/av/av_video_frame_backend.h"

namespace {

std::unique_ptr<kit::VideoFrameBackend> openVideoFrames(const QString &path)
{
    return kit::AvVideoFrameBackend::open(path);
}

} // namespace

// A host of another version gets nullptr, so it never reads a table whose layout it does not know.
// The table is static, so the pointer stays valid while the module is loaded.
extern "C" Q_DECL_EXPORT const kit::MediaModuleInterface *tovira_media_module(int hostVersion)
{
    static const kit::MediaModuleInterface interface {
        kit::mediaModuleInterfaceVersion, int(sizeof(kit::MediaModuleInterface)), nullptr, &openVideoFrames
    };
    return hostVersion == kit::mediaModuleInterfaceVersion ? &interface : nullptr;
}
