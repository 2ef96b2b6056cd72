// Decoder modules for the tests of kit::MediaModule, built once per kind:
//   FAKE_MEDIA_MODULE_GOOD           answers as a module should: every file holds one 4x2 green picture
//   FAKE_MEDIA_MODULE_OTHER_VERSION  built for the next interface version
//   FAKE_MEDIA_MODULE_NO_ENTRY       exports a function of another name
#include "kit/media/media_module.h"

namespace {

class GreenPicture final : public kit::ImageSourceBackend
{
public:
    int count() const override { return 1; }
    QVariantMap properties(int) const override { return {}; }
    QList<kit::ImageMetadataTag> metadataTags() const override { return {}; }
    QImage thumbnail(int, const kit::ThumbnailOptions &) const override
    {
        QImage image(4, 2, QImage::Format_RGB32);
        image.fill(Qt::green);
        return image;
    }
};

[[maybe_unused]] std::unique_ptr<kit::ImageSourceBackend> openImageSource(const QString &)
{
    return std::make_unique<GreenPicture>();
}

} // namespace

#if defined(FAKE_MEDIA_MODULE_GOOD)
extern "C" Q_DECL_EXPORT const kit::MediaModuleInterface *tovira_media_module(int hostVersion)
{
    static const kit::MediaModuleInterface interface {
        kit::mediaModuleInterfaceVersion, int(sizeof(kit::MediaModuleInterface)), &openImageSource, nullptr
    };
    return hostVersion == kit::mediaModuleInterfaceVersion ? &interface : nullptr;
}
#elif defined(FAKE_MEDIA_MODULE_OTHER_VERSION)
// Answers whatever the host asks: the host must still see the version and refuse.
extern "C" Q_DECL_EXPORT const kit::MediaModuleInterface *tovira_media_module(int)
{
    static const kit::MediaModuleInterface interface {
        kit::mediaModuleInterfaceVersion + 1, int(sizeof(kit::MediaModuleInterface)), &openImageSource,
            nullptr
    };
    return &interface;
}
#elif defined(FAKE_MEDIA_MODULE_NO_ENTRY)
extern "C" Q_DECL_EXPORT const kit::MediaModuleInterface *tovira_media_module_v0(int)
{
    return nullptr;
}
#else
#error "say which fake module to build"
#endif
