#pragma once

#include <QColor>

#include <optional>

class UserSettings;

// While the tutorial shows the screen saver, face previews are drawn over the night gradient's colour:
// sets the preview background override of `settings` to the colour of the `gradientNight` preset (the
// settings' render context picks the display; the current date on kit's clock), tied to no display, and
// returns the override that was set before (none when there was none). Main thread only.
std::optional<QColor> applyScreenSaverPreviewBackground(UserSettings &settings);

// The appear and disappear pair of the screen-saver illustration: the first appear applies the override
// and keeps the prior colour; a second appear without a disappear in between keeps the first prior colour;
// a disappear after an appear writes the prior colour (or none) back, tied to no display. A value kept by
// the view that shows the illustration, for as long as that view is on screen.
class ScreenSaverPreviewBackgroundOverride
{
public:
    void appear(UserSettings &settings);
    void disappear(UserSettings &settings);

    bool isApplied() const { return m_isApplied; }
    std::optional<QColor> priorOverride() const { return m_priorOverride; }

private:
    bool m_isApplied = false;
    std::optional<QColor> m_priorOverride;
};
