#pragma once

// The fonts the faces draw with, as one set. Main thread.
namespace FaceFonts {

// Registers every font file the faces bundle, with the text engine's bundled fonts and fallback faces
// (kit::FontRegistry::registerAllBundledFonts). A window that is about to draw many faces calls it before
// it lays out any text: each registration empties the process's font matches, and one made while the
// window is open would have all its texts matched again.
void registerAll();

} // namespace FaceFonts
