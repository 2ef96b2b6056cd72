#pragma once

#include "pickers/content_color_palette_swatches.h"

#include <QWidget>

#include <functional>

class QAbstractButton;
class ToviraPanelHeader;
class ToviraPanelSurface;

// What the editor's clock colour and flap colour panels share: the design-system surface (top padding 16,
// bottom 12, standard tone, its shadow only with `showsPanelShadow`) holding a header (title, symbol on
// its colour, Reset left of the close button when `onReset` is given) over the compact clock colour picker
// on the two bindings (padded 2 pt on top, 16 pt at the sides, 12 pt at the bottom). The panel adds
// nothing to the picker's writes and neither closes nor resets anything itself: the close button calls
// `onDismiss`, the reset button `onReset`, once per press. Main thread.
class ContentColorPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal topPadding = 16;
    static constexpr qreal bottomPadding = 12;
    static constexpr qreal spacing = 12;
    static constexpr qreal contentSideInset = 16;
    static constexpr qreal contentTopInset = 2;
    static constexpr qreal contentBottomInset = 12;

    struct Look
    {
        QString title; // localized
        QString icon; // symbol name
        QColor iconBackground;
    };

    ContentColorPanel(const Look &look, ToviraBinding<ContentColorMode> mode,
        ContentColorPaletteSwatches::ColorBinding customSolidColor, std::function<void()> onDismiss,
        bool showsPanelShadow, std::function<void()> onReset, QWidget *parent = nullptr);
    ~ContentColorPanel() override;

    ToviraPanelSurface *surface() const { return m_surface; }
    ToviraPanelHeader *header() const { return m_header; }
    // Null without `onReset`.
    QAbstractButton *resetButton() const { return m_reset; }
    QAbstractButton *closeButton() const { return m_close; }
    ContentColorPaletteSwatches *picker() const { return m_picker; }

private:
    ToviraPanelSurface *m_surface = nullptr;
    ToviraPanelHeader *m_header = nullptr;
    QAbstractButton *m_reset = nullptr;
    QAbstractButton *m_close = nullptr;
    ContentColorPaletteSwatches *m_picker = nullptr;
};
