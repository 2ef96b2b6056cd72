#pragma once

#include <QString>

#include <optional>

// The bundled DSEG14 Classic Mini Italic face (resources "DSEG14ClassicMini-Italic.ttf"). Main thread.
namespace DSEGClassicMiniFontProvider {

// The face's PostScript name, read from the file; the file is registered for the process on the first
// success and the name kept from then on. None while the file is missing or unreadable; every call
// after a failure looks for the file again. Use it with kit::Font(name, size).
std::optional<QString> postScriptName();

} // namespace DSEGClassicMiniFontProvider
