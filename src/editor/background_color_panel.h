#pragma once

#include "pickers/background_palette_swatches.h"

#include <QWidget>

#include <functional>

class QAbstractButton;
class QScrollArea;
class ScrollEdgeShadowModifier;
class ScrollTrackIndicatorModifier;
class ToviraPanelHeader;
class ToviraPanelSurface;

// The panel of the editor's Background tab: a header ("Background Color", Reset left of the close button
// when `onReset` is given) over a vertical scroll area, at most `visibleContentHeight` points tall, that
// holds the compact background picker over the five bindings (padded 2 pt on top, 16 pt at the sides,
// 12 pt at the bottom), with shadows at its top and bottom edges, a slim thumb and bottom corners
// rounded as the panel's. It adds nothing of its own to the picker: what the bindings write, and what a
// reset does, are the caller's. `settings` (the picker's well fallbacks) must outlive the panel. The
// picker's state lives as long as the panel. Main thread.
class BackgroundColorPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal topPadding = 16;
    static constexpr qreal sectionSpacing = 12;
    static constexpr qreal contentSideInset = 16;
    static constexpr qreal contentTopInset = 2;
    static constexpr qreal contentBottomInset = 12;
    static constexpr qreal bottomCornerRadius = 26;

    BackgroundColorPanel(const UserSettings &settings, ToviraBinding<BackgroundPreset> selection,
        BackgroundPaletteSwatches::ColorBinding customSolidColor,
        BackgroundPaletteSwatches::ColorBinding customGradientStartColor,
        BackgroundPaletteSwatches::ColorBinding customGradientEndColor,
        ToviraBinding<double> customGradientAngle, std::function<void()> onDismiss, bool showsPanelShadow,
        std::function<void()> onReset, qreal visibleContentHeight, QWidget *parent = nullptr);
    ~BackgroundColorPanel() override;

    ToviraPanelSurface *surface() const { return m_surface; }
    ToviraPanelHeader *header() const { return m_header; }
    // Null without `onReset`.
    QAbstractButton *resetButton() const { return m_reset; }
    QAbstractButton *closeButton() const { return m_close; }
    QScrollArea *scrollArea() const { return m_scrollArea; }
    BackgroundPaletteSwatches *picker() const { return m_picker; }
    ScrollEdgeShadowModifier *edgeShadows() const { return m_edgeShadows; }
    ScrollTrackIndicatorModifier *scrollThumb() const { return m_thumb; }

private:
    ToviraPanelSurface *m_surface = nullptr;
    ToviraPanelHeader *m_header = nullptr;
    QAbstractButton *m_reset = nullptr;
    QAbstractButton *m_close = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    BackgroundPaletteSwatches *m_picker = nullptr;
    ScrollEdgeShadowModifier *m_edgeShadows = nullptr;
    ScrollTrackIndicatorModifier *m_thumb = nullptr;
};
