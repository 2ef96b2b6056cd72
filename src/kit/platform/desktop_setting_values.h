#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace kit {

// Values as the desktops' settings write them, read the way the desktops read them.
namespace DesktopSettingValues {

// "#rgb", "#rrggbb", "#rrrgggbbb" and "#rrrrggggbbbb" (GDK's and Qt's forms), or a colour name; opaque
// sRGB. None for anything else, an alpha form included.
std::optional<QColor> color(const QString &text);

// The absolute path a picture setting names: a path, "~" or "~/…" (below `homeFolder`), a path relative to
// `homeFolder`, or a "file://" URI. Empty for an empty setting or another kind of URI. The file need not
// exist.
QString picturePath(const QString &text, const QString &homeFolder);

} // namespace DesktopSettingValues

} // namespace kit
