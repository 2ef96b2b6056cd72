/*
 * Presets a ContentColorPanel with its own title, symbol and purple accent, passing the caller's
 * bindings and callbacks straight through; look() is static because it is called before the base
 * object exists.
 */
#include "editor/flap_color_panel.h"

#include "kit/localization.h"

FlapColorPanel::FlapColorPanel(ToviraBinding<ContentColorMode> mode,
    ContentColorPaletteSwatches::ColorBinding customSolidColor, std::function<void()> onDismiss,
    bool showsPanelShadow, std::function<void()> onReset, QWidget *parent)
    : ContentColorPanel(look(), std::move(mode), std::move(customSolidColor), std::move(onDismiss),
        showsPanelShadow, std::move(onReset), parent)
{
}

ContentColorPanel::Look FlapColorPanel::look()
{
    return { kit::tr("Flap Color"), QStringLiteral("rectangle.split.2x1"),
        QColor::fromRgbF(0.58f, 0.48f, 0.74f, 1.0f) };
}
