/*
 * Puts several backends behind the interface of one, their order in the vector being their
 * priority. A picture query stops at the first backend that knows, while watched files and stamps
 * are gathered from them all, because a backend that is silent now may answer after its settings
 * change.
 */
#include "kit/platform/desktop_picture_chain.h"

#include <QDateTime>
#include <QFileInfo>

namespace kit {

DesktopPictureChain::DesktopPictureChain(std::vector<std::unique_ptr<DesktopPictureBackend>> backends)
    : m_backends(std::move(backends))
{
    // Signal to signal, so a backend's change is passed on even when its answer is not the one in
    // use. No entry may be null.
    for (const auto &backend : m_backends)
        connect(backend.get(), &DesktopPictureBackend::changed, this, &DesktopPictureBackend::changed);
}

DesktopPictureChain::~DesktopPictureChain() = default;

DesktopPictureAnswer DesktopPictureChain::picture(const DesktopPictureScreen &screen,
                                                  const DesktopPictureContext &context) const
{
    for (const auto &backend : m_backends) {
        DesktopPictureAnswer answer = backend->picture(screen, context);
        if (answer.kind != DesktopPictureAnswer::Kind::unknown)
            return answer;
    }
    return DesktopPictureAnswer::unknown();
}

QStringList DesktopPictureChain::watchedFiles() const
{
    QStringList files;
    for (const auto &backend : m_backends)
        files += backend->watchedFiles();
    // Two backends may name the same file; its first mention keeps its place.
    files.removeDuplicates();
    return files;
}

std::optional<DesktopPictureStampSource> DesktopPictureChain::stampSource() const
{
    QList<DesktopPictureStampSource> sources;
    for (const auto &backend : m_backends) {
        if (std::optional<DesktopPictureStampSource> source = backend->stampSource())
            sources.append(*source);
    }
    if (sources.isEmpty())
        return std::nullopt;
    if (sources.size() == 1)
        return sources.first();
    QStringList parts;
    for (const DesktopPictureStampSource &source : std::as_const(sources)) {
        if (source.file.isEmpty()) {
            parts.append(source.text);
            continue;
        }
        const QFileInfo info(source.file);
        // A file is reduced to path, modification time in milliseconds and size, such as
        // "/home/u/.fehbg:1700000000000-120". A missing file ends in ":0-0", so its creation
        // changes the text.
        parts.append(QStringLiteral("%1:%2-%3")
                         .arg(source.file)
                         .arg(info.exists() ? info.lastModified().toMSecsSinceEpoch() : 0)
                         .arg(info.size()));
    }
    return DesktopPictureStampSource { .file = {}, .text = parts.join(QLatin1Char(' ')) };
}

} // namespace kit
