#pragma once

#include "kit/desktop_picture.h"

#include <memory>
#include <vector>

namespace kit {

// Several desktops' settings asked in turn, for a session that names no desktop (a bare window manager
// with feh or `pcmanfm --desktop`): the first answer that is not unknown is the answer. Owns its
// backends; their changed() is this one's. Main thread.
class DesktopPictureChain final : public DesktopPictureBackend
{
    Q_OBJECT

public:
    explicit DesktopPictureChain(std::vector<std::unique_ptr<DesktopPictureBackend>> backends);
    ~DesktopPictureChain() override;

    DesktopPictureAnswer picture(const DesktopPictureScreen &screen,
                                 const DesktopPictureContext &context) const override;
    QStringList watchedFiles() const override;
    // The one backend's source where one has a source; otherwise a text of them all.
    std::optional<DesktopPictureStampSource> stampSource() const override;

private:
    std::vector<std::unique_ptr<DesktopPictureBackend>> m_backends;
};

} // namespace kit
