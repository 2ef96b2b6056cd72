#pragma once

#include "editor/content_color_panel.h"

// The editor's clock colour panel ("Clock Color"): the colour of the clock's text, over the host's two
// bindings. See ContentColorPanel.
class WatchColorPanel : public ContentColorPanel
{
    Q_OBJECT

public:
    WatchColorPanel(ToviraBinding<ContentColorMode> mode,
        ContentColorPaletteSwatches::ColorBinding customSolidColor, std::function<void()> onDismiss,
        bool showsPanelShadow, std::function<void()> onReset, QWidget *parent = nullptr);

    static Look look();
};
