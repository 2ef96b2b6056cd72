// The entry point of the tovira-heif module (kit/media/media_module.h).
#include "kit/media/media_module.h"
#include "kit/platform/heif/heif_image_source_backend.h"

namespace {

// Has the plain function form the module's table stores, so the host can call it by pointer.
std::unique_ptr<kit::ImageSourceBackend> openImageSource(const QString &path)
{
    return kit::HeifImageSourceBackend::open(path);
}

} // namespace

// A host of another interface version gets null, so it does not use a differently laid out table.
// The table is static and outlives the call.
extern "C" Q_DECL_EXPORT const kit::MediaModuleInterface *tovira_media_module(int hostVersion)
{
    static const kit::MediaModuleInterface interface {
        kit::mediaModuleInterfaceVersion, int(sizeof(kit::MediaModuleInterface)), &openImageSource, nullptr
    };
    return hostVersion == kit::mediaModuleInterfaceVersion ? &interface : nullptr;
}
