#pragma once

#include "pickers/swatch_strip.h"
#include "settings/background_preset.h"
#include "ui/tovira_binding.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <array>
#include <optional>

class BackgroundCustomColorEditor;
class BackgroundPaletteSection;
class BackgroundSwatchButton;
class BackgroundSwatchStrip;
class QMenu;
class ToviraToggleSettingRow;
class UserSettings;

// The picker for the background behind a clock face: a switch that shows the desktop wallpaper (the
// `transparent` preset), the dynamic sky, 18 solid colours, 18 gradients and a custom colour and gradient
// that its custom editor sets. It reads and writes only the five bindings its host passes in; where they
// lead is the host's business. The custom colour wells fall back to the global colours of `settings`.
//
// Two forms: compact (the editor's panel) shows four labelled rows of swatch strips, each always
// visible, then the custom editor; full (the main window's colour settings) shows an accordion of four
// sections of which exactly one is open. Strips reach `stripOverhang(compact)` points beyond the rows on
// both sides: the picker's own frame includes that overhang, its rows are inset by it.
//
// Hover, the open section and the remembered colours are the picker's own and are lost with it. The
// picker follows changes the host makes to the bindings when their reads are observable; its own writes
// take effect at once. Main thread.
class BackgroundPaletteSwatches : public QWidget
{
    Q_OBJECT

public:
    enum class PaletteCategory { dynamic, solid, gradient, custom };
    // The custom editor's colour wells: "Color" (the custom solid colour), "Start" and "End".
    enum class Well { color, start, end };

    using ColorBinding = ToviraBinding<std::optional<QColor>>;
    using ColorPair = std::array<QColor, 2>;

    struct CopyColorItem
    {
        QString title; // localized
        QColor color;
        bool operator==(const CopyColorItem &) const = default;
    };

    static constexpr double accordionDuration = 0.2; // seconds, ease-in-out
    static constexpr double scrollDelay = 0.1; // seconds after a full strip is first shown
    static constexpr double scrollDuration = 0.25; // seconds, ease-in-out
    static constexpr qreal stripHeight = 34; // points
    static constexpr qreal captionedStripHeight = 54; // the custom presets' strips
    static constexpr qreal compactRowInset = 8; // labels and the first swatch, from the row's leading edge
    static constexpr qreal compactSpacing = 14;
    static constexpr qreal fullSpacing = 12;

    BackgroundPaletteSwatches(ToviraBinding<BackgroundPreset> selection, ColorBinding customSolidColor,
        ColorBinding customGradientStartColor, ColorBinding customGradientEndColor,
        ToviraBinding<double> customGradientAngle, bool compact, const UserSettings &settings,
        QWidget *parent = nullptr);
    ~BackgroundPaletteSwatches() override;

    // The preset lists, in the order the strips show them (not the presets' declaration order).
    static const QList<BackgroundPreset> &dynamicPresets();
    static const QList<BackgroundPreset> &solidPresets();
    static const QList<BackgroundPreset> &gradientPresets();
    static const QList<BackgroundPreset> &customPresets();
    static const QList<BackgroundPreset> &presets(PaletteCategory category);
    static PaletteCategory paletteCategory(BackgroundPreset preset);
    // The swatch's localized name: "Transparent", "Color" and "Gradient" for the custom presets, else the
    // preset's display name. Its tooltip in the full form; its accessible name is "Background %1".
    static QString swatchName(BackgroundPreset preset);
    static qreal stripOverhang(bool compact) { return SwatchStrip::overhang(compact); }
    // The localized title of a group ("Dynamic", "Solid", "Gradient", "Custom") and its subtitle (the
    // dynamic group's "Changes with time of day" only).
    static QString categoryTitle(PaletteCategory category);
    static std::optional<QString> categorySubtitle(PaletteCategory category);

    bool isCompact() const { return m_compact; }
    const UserSettings &settings() const { return m_settings; }

    // The bound values, as read now.
    BackgroundPreset selection() const;
    std::optional<QColor> customSolidColor() const;
    std::optional<QColor> customGradientStartColor() const;
    std::optional<QColor> customGradientEndColor() const;
    double customGradientAngle() const;
    // Writes through the bindings (each exactly once) and updates the picker at once.
    void setCustomColor(Well well, const QColor &color);
    void setCustomGradientAngle(double degrees);

    // The wallpaper switch: on exactly while `transparent` is selected. Turning it on remembers the
    // preset it replaces; turning it off selects that preset again, or `gradientSunset` when none was
    // remembered by this picker.
    ToviraBinding<bool> showsWallpaper();
    std::optional<BackgroundPreset> lastNonTransparentPreset() const { return m_lastNonTransparentPreset; }

    // A tap on a swatch. A custom preset picked for the first time starts from the colours of the
    // preset selected before; a colour already chosen is never replaced.
    void select(BackgroundPreset preset);

    // The full form's open section; opening the open one changes nothing, another one animates over
    // accordionDuration.
    PaletteCategory expandedCategory() const { return m_expandedCategory; }
    void expandCategory(PaletteCategory category);
    std::optional<PaletteCategory> hoveredCategory() const { return m_hoveredCategory; }
    void setHoveredCategory(std::optional<PaletteCategory> category);

    std::optional<BackgroundPreset> hoveredSwatch() const { return m_hoveredSwatch; }
    void setHoveredSwatch(std::optional<BackgroundPreset> preset);

    // The colours a preset stands for, as the picker sees them now: the sky of this moment for
    // `dynamic`, the custom colours (or the remembered ones) for the custom presets.
    std::optional<ColorPair> gradientStops(BackgroundPreset preset) const;
    QColor representativeColor(BackgroundPreset preset) const;
    // The remembered colours become those of `preset`.
    void rememberPresetColors(BackgroundPreset preset);
    QColor lastSelectedSolidColor() const { return m_lastSelectedSolidColor; }
    QColor lastSelectedGradientStart() const { return m_lastSelectedGradientStart; }
    QColor lastSelectedGradientEnd() const { return m_lastSelectedGradientEnd; }

    // What a well shows while its binding holds no colour: the global custom colours of the settings,
    // else the store's fallback colours; its binding's colour when it holds one.
    QColor wellFallbackColor(Well well) const;
    static QString wellLabel(Well well); // localized "Color", "Start", "End"

    // The swatch's context menu, as built now; `menu` builds it (owned by the caller), empty when there is
    // nothing to copy.
    QList<CopyColorItem> copyColorMenuItems(BackgroundPreset preset) const;
    QMenu *copyColorMenu(BackgroundPreset preset, QWidget *parent) const;

    // The parts, for the host and tests.
    ToviraToggleSettingRow *wallpaperRow() const { return m_wallpaperRow; }
    BackgroundSwatchStrip *strip(PaletteCategory category) const { return m_strips[size_t(category)]; }
    BackgroundSwatchButton *swatchButton(BackgroundPreset preset) const;
    // Null in the compact form.
    BackgroundPaletteSection *section(PaletteCategory category) const { return m_sections[size_t(category)]; }
    BackgroundCustomColorEditor *customEditor() const { return m_customEditor; }

    // Reads the bindings again and applies what changed (the picker calls it after its own writes and
    // when an observed read changes).
    void refresh();

private:
    void buildCompact();
    void buildFull();
    void trackBindings();
    void selectionDidChange(BackgroundPreset previous, BackgroundPreset current);
    void writeSelection(BackgroundPreset preset);

    ToviraBinding<BackgroundPreset> m_selection;
    ColorBinding m_customSolidColor;
    ColorBinding m_customGradientStartColor;
    ColorBinding m_customGradientEndColor;
    ToviraBinding<double> m_customGradientAngle;
    bool m_compact;
    const UserSettings &m_settings;

    QColor m_lastSelectedSolidColor;
    QColor m_lastSelectedGradientStart;
    QColor m_lastSelectedGradientEnd;
    std::optional<BackgroundPreset> m_hoveredSwatch;
    std::optional<BackgroundPreset> m_lastNonTransparentPreset;
    PaletteCategory m_expandedCategory;
    std::optional<PaletteCategory> m_hoveredCategory;
    BackgroundPreset m_shownSelection;

    ToviraToggleSettingRow *m_wallpaperRow = nullptr;
    std::array<BackgroundSwatchStrip *, 4> m_strips {};
    std::array<BackgroundPaletteSection *, 4> m_sections {};
    BackgroundCustomColorEditor *m_customEditor = nullptr;
    QWidget *m_customEditorBox = nullptr;
};
