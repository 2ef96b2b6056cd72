#pragma once

#include "kit/text/font.h"

#include <QString>

#include <optional>

// The bundled Handjet variable face (resources "Handjet-Variable.ttf"). Main thread.
namespace HandjetFontProvider {

// The face's PostScript name, read from the file; the file is registered for the process on the first
// success and the name kept from then on. None while the file is missing or unreadable; every call
// after a failure looks for the file again.
std::optional<QString> postScriptName();

// Handjet at `size` points with its 'wght' axis at `weightAxisValue`, in the face's own units (100…900,
// for example 300). Without the file: the monospaced-digit system font of the size, light.
kit::Font font(qreal size, qreal weightAxisValue);

} // namespace HandjetFontProvider
