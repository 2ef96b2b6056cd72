#pragma once

#include "editor/content_color_panel.h"

// The editor's flap colour panel ("Flap Color"): the colour of the split-flap face's flaps, over the
// host's two bindings. See ContentColorPanel.
class FlapColorPanel : public ContentColorPanel
{
    Q_OBJECT

public:
    FlapColorPanel(ToviraBinding<ContentColorMode> mode,
        ContentColorPaletteSwatches::ColorBinding customSolidColor, std::function<void()> onDismiss,
        bool showsPanelShadow, std::function<void()> onReset, QWidget *parent = nullptr);

    static Look look();
};
