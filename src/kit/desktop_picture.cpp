/*
 * Asks up to two backends in turn what a screen's desktop shows. answer() holds that order, and
 * pictureURL(), shown() and stampSources() go through it, so they agree on which backend speaks
 * for a screen. Nothing is cached here: each call asks the backends again, and their changed()
 * signals are passed on.
 */
#include "kit/desktop_picture.h"

#include <QFileInfo>

namespace kit {

DesktopPictureBackend::~DesktopPictureBackend() = default;

DesktopPicture::DesktopPicture(std::unique_ptr<DesktopPictureBackend> setting,
                               std::unique_ptr<DesktopPictureBackend> fallback)
    : m_setting(std::move(setting))
    , m_fallback(std::move(fallback))
{
    for (DesktopPictureBackend *backend : { m_setting.get(), m_fallback.get() }) {
        if (backend)
            connect(backend, &DesktopPictureBackend::changed, this, &DesktopPicture::changed);
    }
}

DesktopPicture::~DesktopPicture() = default;

std::pair<const DesktopPictureBackend *, DesktopPictureAnswer>
DesktopPicture::answer(const DesktopPictureScreen &screen, const DesktopPictureContext &context) const
{
    for (const DesktopPictureBackend *backend : { m_setting.get(), m_fallback.get() }) {
        if (!backend)
            continue;
        DesktopPictureAnswer answer = backend->picture(screen, context);
        // An unreadable local file becomes unknown, so the next backend gets its turn; addresses
        // that are not local files pass unchecked.
        if (answer.kind == DesktopPictureAnswer::Kind::picture && answer.url.isLocalFile()
            && !isReadablePictureFile(answer.url))
            answer = DesktopPictureAnswer::unknown();
        // None and a plain colour are answers too and end the search.
        if (answer.kind != DesktopPictureAnswer::Kind::unknown)
            return { backend, answer };
    }
    return { nullptr, DesktopPictureAnswer::unknown() };
}

std::optional<QUrl> DesktopPicture::pictureURL(const DesktopPictureScreen &screen,
                                               const DesktopPictureContext &context) const
{
    const DesktopPictureAnswer found = answer(screen, context).second;
    if (found.kind != DesktopPictureAnswer::Kind::picture)
        return std::nullopt;
    return found.url;
}

DesktopPictureAnswer DesktopPicture::shown(const DesktopPictureScreen &screen,
                                           const DesktopPictureContext &context) const
{
    return answer(screen, context).second;
}

QStringList DesktopPicture::watchedFiles() const
{
    QStringList files;
    for (const DesktopPictureBackend *backend : { m_setting.get(), m_fallback.get() }) {
        if (backend)
            files += backend->watchedFiles();
    }
    files.removeDuplicates();
    return files;
}

QList<DesktopPictureStampSource> DesktopPicture::stampSources(const QList<DesktopPictureScreen> &screens,
                                                              const DesktopPictureContext &context) const
{
    QList<DesktopPictureStampSource> sources;
    if (m_setting) {
        // Added even if the setting answers for no screen.
        if (const auto source = m_setting->stampSource())
            sources.append(*source);
    }
    if (!m_fallback)
        return sources;
    for (const DesktopPictureScreen &screen : screens) {
        // Compares pointers to see who answered. If the setting answers for screen 0 and the
        // fallback for screen 1, screen 0 is skipped and screen 1 adds the fallback's source,
        // after which one match is enough.
        if (answer(screen, context).first != m_fallback.get())
            continue;
        if (const auto source = m_fallback->stampSource(); source && !sources.contains(*source))
            sources.append(*source);
        break;
    }
    return sources;
}

bool isReadablePictureFile(const QUrl &url)
{
    if (!url.isLocalFile())
        return false;
    const QFileInfo info(url.toLocalFile());
    // A folder exists but is not a file, so it is refused.
    return info.isFile() && info.isReadable();
}

} // namespace kit
