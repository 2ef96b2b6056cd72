#pragma once

#include "kit/desktop_picture.h"

namespace kit {

// The pictures feh set, read from the ~/.fehbg it writes: the file is read as text and never run, and a
// path in it is only ever opened as an image. feh puts its images on the monitors in order (primary
// first), again from the first when there are more monitors than images; spanning or tiled pictures
// (--no-xinerama, --bg-tile, --bg-center) are only known from the root pixmap.
class FehDesktopPicture final : public DesktopPictureBackend
{
    Q_OBJECT

public:
    explicit FehDesktopPicture(QString homeFolder);

    struct Command
    {
        QString mode; // "fill", "max", "scale", "center", "tile"
        bool spansScreens = false; // --no-xinerama
        QStringList images; // absolute paths, in order
        bool operator==(const Command &) const = default;
    };
    // The feh command in a ~/.fehbg text; none without one.
    static std::optional<Command> parse(const QString &text, const QString &homeFolder);
    // The words of one shell line, quotes removed; nothing is expanded.
    static QStringList shellWords(const QString &line);

    DesktopPictureAnswer picture(const DesktopPictureScreen &screen,
                                 const DesktopPictureContext &context) const override;
    QStringList watchedFiles() const override;
    std::optional<DesktopPictureStampSource> stampSource() const override;

private:
    QString filePath() const;

    QString m_homeFolder;
};

} // namespace kit
