#pragma once

class QColor;

// The one way the colour pickers copy a colour: the clipboard (not the X11 primary selection) is cleared
// and then holds hexString(color) as plain text ("#RRGGBB", sRGB, no opacity), whatever it held before.
// Main thread.
void copyColorHexToPasteboard(const QColor &color);
