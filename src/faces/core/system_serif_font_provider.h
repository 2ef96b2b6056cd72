#pragma once

#include "kit/text/font.h"

#include <optional>

// The system font's serif design: the bundled Source Serif 4, a variable serif with a 'wght' axis, in two
// files, the roman ("SourceSerif4-Variable.ttf") and the italic ("SourceSerif4-Italic-Variable.ttf").
// Each file is registered for the process the first time it is found. Main thread.
namespace SystemSerifFontProvider {

// The serif design at `size` points and `weight` (kit::FontWeight), italic or roman; none while the
// file is missing or unreadable (every call after a failure looks for it again).
std::optional<kit::Font> serifFont(qreal size, qreal weight, bool italic = false);

// serifFont(), else the system font of the same size and weight (upright: the system font has no italic).
kit::Font serifFontOrSystem(qreal size, qreal weight, bool italic = false);

} // namespace SystemSerifFontProvider
