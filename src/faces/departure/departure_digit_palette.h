#pragma once

#include "settings/theme_palette.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

// The six colours that paint the split-flap digit panels of the Departure face, and how they are
// derived: from the user's flap colour when one is set, from the face's foreground otherwise, and, for a
// transparent face over the built-in Macintosh wallpaper, from that wallpaper's colour scheme as its
// wallpaper variant token names it. A value: equal when every colour is equal.
//
// Colours that cannot be converted to sRGB (invalid QColors) are used as they are, read as luminance
// 0.5, or let the tint fall back; no operation fails. Pure functions; any thread.
//
// The variant token is a text of entries joined by "#", such as
// "provider:com.apple.wallpaper.choice.macintosh#colorscheme:dark-gray"; only its "provider:" and
// "colorscheme:" entries are read here.
struct DepartureDigitPalette
{
    QColor topText; // the digit glyph on the upper half
    QColor bottomText; // the digit glyph on the lower half
    QColor topBackground; // fill of the upper half
    QColor bottomBackground; // fill of the lower half
    QColor panelBackground; // the panel behind both halves, seen in the split line
    QColor baseBackground; // under each half's fill: the face's background

    friend bool operator==(const DepartureDigitPalette &, const DepartureDigitPalette &) = default;

    // The panel colours for a face. The text colours are always clear (the face sets them) and the base
    // is the theme's background. With a flap colour, the panels are that colour at fixed alphas (less
    // opaque over a transparent face); without one, the foreground at low alphas over an opaque
    // background, and over the desktop black under bright text and white under dark text; on the Macintosh
    // wallpaper, white (spectrum and random schemes) or the scheme's tint darkened under bright text and
    // lightened under dark text.
    static DepartureDigitPalette make(const std::optional<QColor> &flapColor, bool isTransparent,
        const ThemePalette &theme, bool onMacintoshWallpaper, const QColor &foreground,
        const std::optional<QString> &wallpaperToken);

    // `foreground` when it reads well on both halves as they look over `baseBackground` (a contrast
    // score of at least 450); otherwise white, or "#111111" when that scores strictly higher.
    static QColor readableDigitColor(const QColor &foreground, const QColor &topBackground,
        const QColor &bottomBackground, const QColor &baseBackground);

    // The opaque colours a half of `half`'s fill shows over `baseBackground`, at both ends of the light
    // and dark sheen the flap lays over it: what the digit's glyph is read against.
    static QList<QColor> halfGrounds(const QColor &half, const QColor &baseBackground, bool isTop);

    // 0.2126 r + 0.7152 g + 0.0722 b of the gamma-encoded sRGB components, each clamped to 0…1 (not
    // linearised, unlike colorLuminance); 0.5 for a colour that cannot be converted.
    static double relativeLuminance(const QColor &color);

    // Whether the token names the Macintosh wallpaper in its "spectrum" or "random" colour scheme (case
    // ignored); false without a token.
    static bool isSpectrumOrRandomWallpaper(const std::optional<QString> &token);

    // The tint of the token's colour scheme (lower-cased, "-" and "_" removed) from the scheme table;
    // without a token or a known scheme, `fallback` in sRGB, or none when it is absent or invalid.
    static std::optional<QColor> wallpaperTint(
        const std::optional<QString> &token, const std::optional<QColor> &fallback);

    // The rest of the first "colorscheme:" entry of the token, with every "-" and "_" removed; none when
    // no entry starts with "colorscheme:" (matched as written: callers lower-case first).
    static std::optional<QString> colorSchemeName(const QString &token);

    // The opaque sRGB colour of `color` laid over `background` at `color`'s alpha (clamped to 0…1).
    static QColor composite(const QColor &color, const QColor &background);

    // How well `color` reads on two backgrounds: with r1 and r2 the contrast ratios against each (linear
    // relative luminance, as colorLuminance), (r1 + r2) / 2 + 100 × min(r1, r2). The weaker side
    // dominates.
    static double contrastScore(const QColor &color, const QColor &background1, const QColor &background2);
};
