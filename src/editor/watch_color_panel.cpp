/*
 * Supplies the shared colour panel with a localised title, an icon name and an amber colour
 * through look(), and hands the bindings, callbacks and shadow flag on to the base unchanged.
 */
#include "editor/watch_color_panel.h"

#include "kit/localization.h"

WatchColorPanel::WatchColorPanel(ToviraBinding<ContentColorMode> mode,
    ContentColorPaletteSwatches::ColorBinding customSolidColor, std::function<void()> onDismiss,
    bool showsPanelShadow, std::function<void()> onReset, QWidget *parent)
    : ContentColorPanel(look(), std::move(mode), std::move(customSolidColor), std::move(onDismiss),
        showsPanelShadow, std::move(onReset), parent)
{
}

ContentColorPanel::Look WatchColorPanel::look()
{
    return { kit::tr("Clock Color"), QStringLiteral("paintbrush"),
        QColor::fromRgbF(0.77f, 0.57f, 0.27f, 1.0f) };
}
