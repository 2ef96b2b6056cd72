/*
 * Answers what the desktop shows on a screen by asking kit's desktop picture with three inputs:
 * the screen in pixels, dark or light, and the current workspace. The URL and the colour both go
 * through shown(), while stamp() puts the same inputs together for all screens at once. Change
 * signals from the picture, the workspaces and the appearance end in announceChange(). Off X11,
 * makeForPlatform() supplies a source that knows no picture.
 */
#include "wallpaper/linux_desktop_wallpaper_source.h"

#include "kit/desktop_picture.h"
#include "kit/platform/platform_backends.h"
#include "kit/views/appearance.h"
#include "kit/workspaces.h"
#include "settings/display_descriptor.h"
#include "wallpaper/wallpaper_store_file_source.h"

namespace {

kit::DesktopPictureScreen pictureScreen(const kit::ScreenInfo &screen, int index)
{
    // Desktops place pictures on the window system's pixels.
    const double scale = screen.backingScale > 0 ? screen.backingScale : 1.0;
    // Position and size are both scaled: a 1280 × 720 screen at (1280, 0) with scale 2 becomes
    // 2560 × 1440 at (2560, 0). Fractions are rounded outwards, so a width of 1707.5 starting at 0
    // becomes 1708.
    const QRectF pixels(screen.geometry.topLeft() * scale, screen.geometry.size() * scale);
    return { .index = index, .name = screen.name, .geometry = pixels.toAlignedRect() };
}

// Knows nothing: where no desktop draws a picture (offscreen).
class NullWallpaperSystemSource final : public WallpaperSystemSource
{
public:
    std::optional<WallpaperStoreDocument> storeDocument() const override { return std::nullopt; }
    std::optional<QUrl> desktopPictureURL(const kit::ScreenInfo &) const override { return std::nullopt; }
    std::optional<QVariant> managedDisplaySpaces() const override { return std::nullopt; }
    // Dark or light is still answered here, because it comes from the application's appearance and
    // needs no desktop picture.
    bool systemPrefersDarkAppearance() const override { return kit::Appearance::shared().isDark(); }
    QStringList watchedFiles() const override { return {}; }
    std::optional<QString> stamp() const override { return std::nullopt; }
};

} // namespace

LinuxDesktopWallpaperSource::LinuxDesktopWallpaperSource(std::unique_ptr<kit::DesktopPicture> picture,
                                                         std::unique_ptr<kit::Workspaces> workspaces, ScreenList screens,
                                                         std::function<bool()> dark)
    : m_picture(std::move(picture))
    , m_workspaces(std::move(workspaces))
    , m_screens(std::move(screens))
    , m_dark(std::move(dark))
{
    // The picture is required and must not be null; the workspaces may be. With m_connections as
    // the context object, the connections end when it is destroyed, so the captured this is not
    // called afterwards.
    QObject::connect(m_picture.get(), &kit::DesktopPicture::changed, &m_connections, [this] { announceChange(); });
    if (m_workspaces)
        QObject::connect(m_workspaces.get(), &kit::Workspaces::currentChanged, &m_connections, [this] { announceChange(); });
    // Only when no function for dark was passed in: systemPrefersDarkAppearance() then reads the
    // shared appearance, so its changes matter. Changes behind a passed function are not noticed
    // here.
    if (!m_dark)
        QObject::connect(&kit::Appearance::shared(), &kit::Appearance::changed, &m_connections, [this] { announceChange(); });
}

LinuxDesktopWallpaperSource::~LinuxDesktopWallpaperSource() = default;

std::unique_ptr<WallpaperSystemSource> LinuxDesktopWallpaperSource::makeForPlatform()
{
    if (!kit::PlatformBackends::isX11())
        return std::make_unique<NullWallpaperSystemSource>();
    return std::make_unique<LinuxDesktopWallpaperSource>(
        kit::PlatformBackends::desktopPicture(), std::make_unique<kit::Workspaces>(kit::PlatformBackends::workspaces()));
}

QList<kit::ScreenInfo> LinuxDesktopWallpaperSource::screens() const
{
    return m_screens ? m_screens() : DisplayDescriptor::screens();
}

std::optional<WallpaperStoreDocument> LinuxDesktopWallpaperSource::storeDocument() const
{
    return std::nullopt;
}

kit::DesktopPictureAnswer LinuxDesktopWallpaperSource::shown(const kit::ScreenInfo &screen) const
{
    const QList<kit::ScreenInfo> connected = screens();
    // The index is the screen's place in the connected list, matched by number. stamp() numbers
    // the screens from the same list, so both mean the same screen by an index. An empty list also
    // ends at 0.
    int index = 0;
    while (index < connected.size() && connected.at(index).number != screen.number)
        ++index;
    if (index == connected.size())
        index = 0; // a screen not (yet) listed counts as the primary one
    return m_picture->shown(pictureScreen(screen, index),
                            { .dark = systemPrefersDarkAppearance(),
                              .workspace = m_workspaces ? m_workspaces->current() : std::nullopt });
}

std::optional<QUrl> LinuxDesktopWallpaperSource::desktopPictureURL(const kit::ScreenInfo &screen) const
{
    const kit::DesktopPictureAnswer answer = shown(screen);
    // A desktop showing a plain colour gives none here and its colour from desktopColor(); for a
    // picture it is the other way round.
    if (answer.kind != kit::DesktopPictureAnswer::Kind::picture)
        return std::nullopt;
    return answer.url;
}

std::optional<QColor> LinuxDesktopWallpaperSource::desktopColor(const kit::ScreenInfo &screen) const
{
    const kit::DesktopPictureAnswer answer = shown(screen);
    // An invalid colour is reported as none, so callers get a usable colour or nothing.
    if (answer.kind != kit::DesktopPictureAnswer::Kind::color || !answer.color.isValid())
        return std::nullopt;
    return answer.color;
}

// Builds a list with one map per screen, all naming the same space because there is one current
// workspace for all of them. With workspace 2 each screen gets "x11-desktop:2". An unknown
// workspace gives none, while a known one without screens gives an empty list.
std::optional<QVariant> LinuxDesktopWallpaperSource::managedDisplaySpaces() const
{
    const std::optional<quint32> current = m_workspaces ? m_workspaces->current() : std::nullopt;
    if (!current)
        return std::nullopt;
    const QVariantMap space { { QStringLiteral("uuid"), QStringLiteral("x11-desktop:%1").arg(*current) } };
    QVariantList displays;
    for (const kit::ScreenInfo &screen : screens()) {
        displays.append(QVariantMap { { QStringLiteral("Display Identifier"), DisplayDescriptor::displayIdForScreen(screen) },
                                      { QStringLiteral("Current Space"), space } });
    }
    return displays;
}

bool LinuxDesktopWallpaperSource::systemPrefersDarkAppearance() const
{
    return m_dark ? m_dark() : kit::Appearance::shared().isDark();
}

QStringList LinuxDesktopWallpaperSource::watchedFiles() const
{
    return m_picture->watchedFiles();
}

// Joins one part per stamp source, in the order the picture lists them, so the text depends on
// that order as well as on the parts.
std::optional<QString> LinuxDesktopWallpaperSource::stamp() const
{
    const QList<kit::ScreenInfo> connected = screens();
    QList<kit::DesktopPictureScreen> pictureScreens;
    for (int index = 0; index < connected.size(); ++index)
        pictureScreens.append(pictureScreen(connected.at(index), index));
    QStringList parts;
    const kit::DesktopPictureContext context { .dark = systemPrefersDarkAppearance(),
                                               .workspace = m_workspaces ? m_workspaces->current() : std::nullopt };
    for (const kit::DesktopPictureStampSource &source : m_picture->stampSources(pictureScreens, context)) {
        // An empty file name marks a source that brings its own text; the others are represented
        // by their file's stamp. A file for which no stamp can be had is left out.
        if (source.file.isEmpty())
            parts.append(source.text);
        else if (const std::optional<QString> stamp = WallpaperStoreFileSource::fileStamp(source.file))
            parts.append(*stamp);
    }
    // With no parts the answer is none, which keeps "nothing to go by" apart from an empty text.
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QLatin1Char(' '));
}
