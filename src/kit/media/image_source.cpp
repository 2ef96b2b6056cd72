#include "kit/media/image_source.h"

#include "kit/media/image_source_backend.h"
#include "kit/media/media_module.h"
#include "kit/platform/qtimage/qt_image_source_backend.h"
#include "kit/platform/x11/x11_root_pixmap_area.h"

#include <QFile>
#include <QtEndian>

namespace kit {

namespace {

// HEIC/HEIF through libheif: a module loaded at the first such file, in a build that has it.
const MediaModuleInterface *heifModule()
{
#if TOVIRA_HAVE_LIBHEIF
    const MediaModuleInterface *module = MediaModule::shared(QStringLiteral("tovira-heif"));
    return module && module->openImageSource ? module : nullptr;
#else
    return nullptr;
#endif
}

// Whether `head` starts an ISO base media file whose brands name a HEIF image (HEIC, AVIF and the
// generic image brands); videos in the same container carry other brands.
bool isHeifContainer(const QByteArray &head)
{
    if (head.size() < 16 || head.mid(4, 4) != "ftyp")
        return false;
    static const QByteArrayList brands = { "heic", "heix", "heim", "heis", "hevc", "hevx", "mif1", "msf1",
        "avif", "avis" };
    const qsizetype boxSize = qMin<qsizetype>(qFromBigEndian<quint32>(head.constData()), head.size());
    if (brands.contains(head.mid(8, 4)))
        return true;
    // The compatible brands follow the major brand and its version.
    for (qsizetype at = 16; at + 4 <= boxSize; at += 4) {
        if (brands.contains(head.mid(at, 4)))
            return true;
    }
    return false;
}

} // namespace

bool ImageSource::supportsHeif()
{
    return heifModule() != nullptr;
}

// The one place that decides which library reads a file: by its first bytes.
std::unique_ptr<ImageSource> ImageSource::open(const QString &path)
{
    if (path.startsWith(QLatin1String("x11-root-pixmap:"))) {
        std::unique_ptr<ImageSourceBackend> backend = RootPixmapImageSourceBackend::open(path);
        return backend ? std::make_unique<ImageSource>(std::move(backend)) : nullptr;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(64);
    file.close();

    std::unique_ptr<ImageSourceBackend> backend;
    if (isHeifContainer(head)) {
        if (const MediaModuleInterface *heif = heifModule())
            backend = heif->openImageSource(path);
    } else {
        backend = QtImageSourceBackend::open(path);
    }
    if (!backend || backend->count() < 1)
        return {};
    return std::make_unique<ImageSource>(std::move(backend));
}

std::unique_ptr<ImageSource> ImageSource::open(const QUrl &url)
{
    if (url.isLocalFile())
        return open(url.toLocalFile());
    if (url.scheme() == QLatin1String("x11-root-pixmap"))
        return open(url.toString());
    return {};
}

ImageSource::ImageSource(std::unique_ptr<ImageSourceBackend> backend) : m_backend(std::move(backend)) {}

ImageSource::~ImageSource() = default;

int ImageSource::count() const
{
    return m_backend->count();
}

QVariantMap ImageSource::properties(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return m_backend->properties(index);
}

QList<ImageMetadataTag> ImageSource::metadataTags() const
{
    return m_backend->metadataTags();
}

QImage ImageSource::thumbnail(int index, const ThumbnailOptions &options) const
{
    if (index < 0 || index >= count())
        return {};
    return m_backend->thumbnail(index, options);
}

} // namespace kit
