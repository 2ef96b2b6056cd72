#pragma once

#include "settings/content_color_mode.h"
#include "ui/tovira_binding.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class ContentColorPaletteSection;
class ContentColorSwatchButton;
class ContentColorSwatchRow;
class ContentColorWell;
class CustomColorEditor;
class ToviraSettingRow;

// The picker for the colour of the clock's text and hands: the automatic colour (adapts to the
// background), 17 fixed solid colours and a custom colour chosen in a colour well. It reads and writes
// only the two bindings its host passes in; where they lead is the host's business.
//
// Two forms: compact (the editor's clock and flap colour panels) stacks the three groups, all open,
// without headers and without animations of its own; full (the main window's colour settings) is an
// accordion of three sections of which exactly one is open, following every change of `mode` and
// bringing a solid mode's swatch to the centre of its row. Rows reach `rowOverhang(compact)` points
// beyond the column on both sides: the picker's own frame includes that overhang.
//
// `mode` is written only by the swatches, `customSolidColor` only by ensureCustomColor() and the well; the
// picker never clears the custom colour. Hover, the open section and the remembered custom colour are the
// picker's own and are lost with it. The picker follows changes the host makes to the bindings when their
// reads are observable. Main thread.
class ContentColorPaletteSwatches : public QWidget
{
    Q_OBJECT

public:
    enum class ContentPaletteCategory { automatic, solid, custom };

    using ColorBinding = ToviraBinding<std::optional<QColor>>;

    static constexpr double accordionDuration = 0.2; // seconds, ease-in-out
    static constexpr double scrollDelay = 0.1; // seconds after the full form's solid row is first shown
    static constexpr double scrollDuration = 0.25; // seconds, ease-in-out
    static constexpr qreal compactSpacing = 14;
    static constexpr qreal compactGroupSpacing = 6;
    static constexpr qreal compactLabelInset = 8;
    static constexpr qreal fullSpacing = 12;
    static constexpr qreal fullContentInset = 20;

    ContentColorPaletteSwatches(ToviraBinding<ContentColorMode> mode, ColorBinding customSolidColor,
        bool compact, QWidget *parent = nullptr);
    ~ContentColorPaletteSwatches() override;

    // The solid swatches in the order shown (not the modes' declaration order).
    static const QList<ContentColorMode> &solidModes();
    static bool isSolidSwatch(ContentColorMode mode);
    static ContentPaletteCategory paletteCategory(ContentColorMode mode);
    // "Auto", "Solid", "Custom", localized.
    static QString categoryTitle(ContentPaletteCategory category);
    // The automatic colour's description: the text of the key "Adapts to background color", by default
    // "Automatically matches the background color". Localized once per process.
    static QString autoDescription();
    static qreal rowOverhang(bool compact);

    // The swatch views, wired to whatever their inputs read. The picker makes its own with these.
    static ContentColorSwatchButton *autoSwatch(
        std::function<bool()> isSelected, std::function<void()> action);
    static ContentColorSwatchButton *solidSwatch(ContentColorMode mode, std::function<bool()> isSelected,
        std::function<bool()> isHovered, std::function<void(bool)> onHover, std::function<void()> action);
    static ContentColorSwatchButton *customSwatch(std::function<QColor()> color,
        std::function<bool()> showsColor, std::function<bool()> isSelected, std::function<bool()> isHovered,
        std::function<void(bool)> onHover, std::function<void()> action);

    bool isCompact() const { return m_compact; }

    // The bound values, as read now.
    ContentColorMode mode() const;
    std::optional<QColor> customSolidColor() const;
    QColor lastSelectedCustomColor() const { return m_lastSelectedCustomColor; }
    // What the custom swatch and the well show: the custom colour, else the remembered one.
    QColor shownCustomColor() const;

    // The swatches' actions.
    void selectAuto();
    void selectSolid(ContentColorMode mode);
    void selectCustom();
    // Seeds the custom colour when there is none: from the solid mode selected now, else the remembered
    // custom colour; the seed is remembered too. Nothing when a custom colour exists.
    void ensureCustomColor();
    // A colour chosen in the well: converted to sRGB (as given when that fails), written to the custom
    // colour and remembered; `mode` is not written.
    void takeWellColor(const QColor &color);

    // The full form's open section; opening the open one changes nothing, another one animates over
    // accordionDuration. Hover of the headers: leaving clears only the header that is still named.
    ContentPaletteCategory expandedCategory() const { return m_expandedCategory; }
    void expandCategory(ContentPaletteCategory category);
    std::optional<ContentPaletteCategory> hoveredCategory() const { return m_hoveredCategory; }
    void headerHoverDidChange(ContentPaletteCategory category, bool hovered);

    std::optional<ContentColorMode> hoveredSwatch() const { return m_hoveredSwatch; }
    bool hoveredCustom() const { return m_hoveredCustom; }

    // The parts, for the host and tests.
    ContentColorSwatchButton *autoSwatchButton() const { return m_autoSwatch; }
    ContentColorSwatchButton *solidSwatchButton(ContentColorMode mode) const;
    ContentColorSwatchButton *customSwatchButton() const { return m_customSwatch; }
    ContentColorSwatchRow *row(ContentPaletteCategory category) const { return m_rows[size_t(category)]; }
    // Null in the compact form.
    ContentColorPaletteSection *section(ContentPaletteCategory category) const
    {
        return m_sections[size_t(category)];
    }
    // The custom colour row; shown only while `mode` is custom.
    ToviraSettingRow *customColorRow() const { return m_customColorRow; }
    ContentColorWell *colorWell() const { return m_well; }

    // Reads the bindings again and applies what changed (the picker calls it after its own writes and
    // when an observed read changes).
    void refresh();

private:
    void buildSwatches();
    void buildCompact();
    void buildFull();
    QWidget *makeAutoTitle(int leadingInset);
    void makeCustomColorEditor(int leadingInset, int trailingInset);
    void trackBindings();
    void modeDidChange(ContentColorMode current);
    void writeMode(ContentColorMode mode);
    void setHoveredSwatch(std::optional<ContentColorMode> mode);
    void setHoveredCustom(bool hovered);
    void updateCustomColorRow();

    ToviraBinding<ContentColorMode> m_mode;
    ColorBinding m_customSolidColor;
    bool m_compact;

    std::optional<ContentColorMode> m_hoveredSwatch;
    bool m_hoveredCustom = false;
    ContentPaletteCategory m_expandedCategory;
    std::optional<ContentPaletteCategory> m_hoveredCategory;
    QColor m_lastSelectedCustomColor { Qt::white };
    ContentColorMode m_shownMode;

    ContentColorSwatchButton *m_autoSwatch = nullptr;
    QList<ContentColorSwatchButton *> m_solidSwatches;
    ContentColorSwatchButton *m_customSwatch = nullptr;
    std::array<ContentColorSwatchRow *, 3> m_rows {};
    std::array<ContentColorPaletteSection *, 3> m_sections {};
    ToviraSettingRow *m_customColorRow = nullptr;
    CustomColorEditor *m_customColorEditor = nullptr;
    ContentColorWell *m_well = nullptr;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
