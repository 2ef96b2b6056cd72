/*
 * Holds the state of the background picker and carries changes between the host's bindings and the
 * picker's parts. A choice goes through select(), setCustomColor(), setCustomGradientAngle() or
 * the wallpaper switch, which write a binding and then call refresh(). refresh() compares the
 * selection with the last one shown and updates strips, sections and editor. Changes made
 * elsewhere arrive through trackBindings() and end in the same refresh(). The remembered colours
 * supply a custom preset whose own colours are not set yet.
 */
#include "pickers/background_palette_swatches.h"

#include "kit/localization.h"
#include "kit/main_queue.h"
#include "kit/observable.h"
#include "pickers/background_custom_color_editor.h"
#include "pickers/background_palette_section.h"
#include "pickers/background_swatch_button.h"
#include "pickers/background_swatch_strip.h"
#include "pickers/copy_color_hex_to_pasteboard.h"
#include "settings/color_functions.h"
#include "settings/user_settings.h"
#include "ui/tovira_toggle.h"
#include "ui/tovira_toggle_setting_row.h"

#include <QMenu>
#include <QPointer>

namespace {

using Category = BackgroundPaletteSwatches::PaletteCategory;

// The lists are cut from fixed tables that also hold presets they must not show.
QList<BackgroundPreset> without(
    std::initializer_list<BackgroundPreset> table, std::initializer_list<BackgroundPreset> hidden)
{
    // Keeps the order of the table, which is the order the presets are listed in.
    QList<BackgroundPreset> result;
    for (const BackgroundPreset preset : table) {
        if (std::find(hidden.begin(), hidden.end(), preset) == hidden.end())
            result.append(preset);
    }
    return result;
}

} // namespace

// The parameter `selection` is moved from and hides the method of the same name, so the last
// initializers call this->selection(), which reads m_selection and needs it initialized by then.
// The three hex colours are starting values, replaced as soon as a preset or a custom colour is
// chosen.
BackgroundPaletteSwatches::BackgroundPaletteSwatches(ToviraBinding<BackgroundPreset> selection,
    ColorBinding customSolidColor, ColorBinding customGradientStartColor, ColorBinding customGradientEndColor,
    ToviraBinding<double> customGradientAngle, bool compact, const UserSettings &settings, QWidget *parent)
    : QWidget(parent)
    , m_selection(std::move(selection))
    , m_customSolidColor(std::move(customSolidColor))
    , m_customGradientStartColor(std::move(customGradientStartColor))
    , m_customGradientEndColor(std::move(customGradientEndColor))
    , m_customGradientAngle(std::move(customGradientAngle))
    , m_compact(compact)
    , m_settings(settings)
    , m_lastSelectedSolidColor(colorFromHex(QStringLiteral("#237A5A")))
    , m_lastSelectedGradientStart(colorFromHex(QStringLiteral("#237A5A")))
    , m_lastSelectedGradientEnd(colorFromHex(QStringLiteral("#C9553D")))
    , m_expandedCategory(paletteCategory(this->selection()))
    , m_shownSelection(this->selection())
{
    setAttribute(Qt::WA_TranslucentBackground);
    if (compact)
        buildCompact();
    else
        buildFull();
    // Comes after the build, so that the parts exist before a change can be followed.
    trackBindings();
}

BackgroundPaletteSwatches::~BackgroundPaletteSwatches()
{
    // The parts go first, while the state they report hover and hiding to still exists.
    m_strips.fill(nullptr);
    // The loops over strips and sections skip null entries, so a hover report sent during the
    // deletion does not reach a part that is being destroyed.
    m_sections.fill(nullptr);
    m_customEditor = nullptr;
    m_customEditorBox = nullptr;
    m_wallpaperRow = nullptr;
    // Without this the base destructor would delete the children, after the members of this class
    // are gone.
    qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
}

// ---- Lists and names ---------------------------------------------------------------------------------

const QList<BackgroundPreset> &BackgroundPaletteSwatches::dynamicPresets()
{
    static const QList<BackgroundPreset> list { BackgroundPreset::dynamic };
    return list;
}

const QList<BackgroundPreset> &BackgroundPaletteSwatches::solidPresets()
{
    using P = BackgroundPreset;
    // `transparent` is reached through the wallpaper switch and `customSolid` through the custom
    // category. Of the 20 presets in the table 18 remain.
    static const QList<BackgroundPreset> list = without(
        { P::transparent, P::black, P::charcoal, P::slate, P::midnight, P::mist, P::paper, P::appleRed,
            P::appleOrange, P::appleYellow, P::appleGreen, P::appleTeal, P::appleMint, P::appleCyan,
            P::appleBlue, P::appleIndigo, P::appleBrown, P::applePurple, P::applePink, P::customSolid },
        { P::transparent, P::customSolid, P::customGradient });
    return list;
}

const QList<BackgroundPreset> &BackgroundPaletteSwatches::gradientPresets()
{
    using P = BackgroundPreset;
    // `customGradient` belongs to the custom category; 18 of 19 remain.
    static const QList<BackgroundPreset> list = without(
        { P::gradientGraphite, P::gradientNight, P::gradientPearl, P::gradientCoral, P::gradientRose,
            P::gradientSunset, P::gradientSunrise, P::gradientLime, P::gradientForest, P::gradientMint,
            P::gradientAqua, P::gradientOcean, P::gradientCyan, P::gradientBlue, P::gradientIris,
            P::gradientBerry, P::gradientMagenta, P::gradientCandy, P::customGradient },
        { P::customSolid, P::customGradient });
    return list;
}

const QList<BackgroundPreset> &BackgroundPaletteSwatches::customPresets()
{
    static const QList<BackgroundPreset> list { BackgroundPreset::customSolid,
        BackgroundPreset::customGradient };
    return list;
}

const QList<BackgroundPreset> &BackgroundPaletteSwatches::presets(PaletteCategory category)
{
    switch (category) {
    case Category::dynamic:
        return dynamicPresets();
    case Category::solid:
        return solidPresets();
    case Category::gradient:
        return gradientPresets();
    case Category::custom:
        // Shares the return after the switch, so there is a list to return on every path.
        break;
    }
    return customPresets();
}

BackgroundPaletteSwatches::PaletteCategory BackgroundPaletteSwatches::paletteCategory(BackgroundPreset preset)
{
    // Must come before the colors() test: `dynamic` has gradient stops too and would be taken for
    // a gradient.
    if (preset == BackgroundPreset::dynamic)
        return Category::dynamic;
    if (preset == BackgroundPreset::customSolid || preset == BackgroundPreset::customGradient)
        return Category::custom;
    if (colors(preset))
        return Category::gradient;
    // Whatever has no stops ends here, `transparent` included, so the solid section is the open
    // one while the wallpaper shows.
    return Category::solid;
}

QString BackgroundPaletteSwatches::swatchName(BackgroundPreset preset)
{
    switch (preset) {
    case BackgroundPreset::transparent:
        return kit::tr("Transparent");
    case BackgroundPreset::customGradient:
        return kit::tr("Gradient");
    case BackgroundPreset::customSolid:
        return kit::tr("Color");
    default:
        return displayName(preset);
    }
}

QString BackgroundPaletteSwatches::categoryTitle(PaletteCategory category)
{
    switch (category) {
    case Category::dynamic:
        return kit::tr("Dynamic");
    case Category::solid:
        return kit::tr("Solid");
    case Category::gradient:
        return kit::tr("Gradient");
    case Category::custom:
        break;
    }
    return kit::tr("Custom");
}

std::optional<QString> BackgroundPaletteSwatches::categorySubtitle(PaletteCategory category)
{
    if (category == Category::dynamic)
        return kit::tr("Changes with time of day");
    return std::nullopt;
}

QString BackgroundPaletteSwatches::wellLabel(Well well)
{
    switch (well) {
    case Well::color:
        return kit::tr("Color");
    case Well::start:
        return kit::tr("Start");
    case Well::end:
        break;
    }
    return kit::tr("End");
}

// ---- Bindings ----------------------------------------------------------------------------------------

BackgroundPreset BackgroundPaletteSwatches::selection() const
{
    // A binding without a getter reads as a fixed preset, the same one the wallpaper switch falls
    // back to.
    return m_selection.get ? m_selection.get() : BackgroundPreset::gradientSunset;
}

std::optional<QColor> BackgroundPaletteSwatches::customSolidColor() const
{
    return m_customSolidColor.get ? m_customSolidColor.get() : std::nullopt;
}

std::optional<QColor> BackgroundPaletteSwatches::customGradientStartColor() const
{
    return m_customGradientStartColor.get ? m_customGradientStartColor.get() : std::nullopt;
}

std::optional<QColor> BackgroundPaletteSwatches::customGradientEndColor() const
{
    return m_customGradientEndColor.get ? m_customGradientEndColor.get() : std::nullopt;
}

double BackgroundPaletteSwatches::customGradientAngle() const
{
    return m_customGradientAngle.get ? m_customGradientAngle.get() : 0.0;
}

void BackgroundPaletteSwatches::writeSelection(BackgroundPreset preset)
{
    // Without a setter the choice is dropped and the picker stays on what the getter returns.
    if (m_selection.set)
        m_selection.set(preset);
}

void BackgroundPaletteSwatches::setCustomColor(Well well, const QColor &color)
{
    // The remembered colour is updated even when the binding has no setter, so gradientStops() and
    // representativeColor() can still fall back on the latest pick.
    switch (well) {
    case Well::color:
        if (m_customSolidColor.set)
            m_customSolidColor.set(color);
        m_lastSelectedSolidColor = color;
        break;
    case Well::start:
        if (m_customGradientStartColor.set)
            m_customGradientStartColor.set(color);
        m_lastSelectedGradientStart = color;
        break;
    case Well::end:
        if (m_customGradientEndColor.set)
            m_customGradientEndColor.set(color);
        m_lastSelectedGradientEnd = color;
        break;
    }
    refresh();
}

void BackgroundPaletteSwatches::setCustomGradientAngle(double degrees)
{
    if (m_customGradientAngle.set)
        m_customGradientAngle.set(degrees);
    refresh();
}

void BackgroundPaletteSwatches::trackBindings()
{
    // A host's bindings may read observable state changed elsewhere (another window): follow it.
    QPointer<BackgroundPaletteSwatches> self(this);
    kit::withObservationTracking(
        [this] {
            // The values are not used; reading them is what registers the state behind them. A
            // binding left out here would not be followed.
            selection();
            customSolidColor();
            customGradientStartColor();
            customGradientEndColor();
            customGradientAngle();
        },
        [self] {
            // Reads the bindings in a later turn of the main queue, not from inside the change
            // being reported. The picker may be gone by then, hence the guarded pointer.
            kit::MainQueue::async([self] {
                if (self) {
                    self->refresh();
                    // Tracking is set up again after each report, so that the next change is
                    // noticed too.
                    self->trackBindings();
                }
            });
        });
}

void BackgroundPaletteSwatches::refresh()
{
    const BackgroundPreset current = selection();
    if (current != m_shownSelection) {
        const BackgroundPreset previous = m_shownSelection;
        // Stored before the call, so a refresh() reached from within it finds no difference and
        // does not repeat the work.
        m_shownSelection = current;
        selectionDidChange(previous, current);
    }
    // Done even for an unchanged selection, since a custom colour or the angle may have changed.
    for (BackgroundSwatchStrip *strip : m_strips) {
        if (strip)
            strip->pickerDidChange();
    }
    if (m_customEditor) {
        m_customEditor->pickerDidChange();
        // Asks isHidden(), the editor's own flag. isVisible() would also be false while a parent
        // is not shown, and the box would then stay hidden.
        m_customEditorBox->setVisible(!m_customEditor->isHidden());
    }
    updateGeometry();
}

void BackgroundPaletteSwatches::selectionDidChange(BackgroundPreset previous, BackgroundPreset current)
{
    // The switch follows observable bindings by itself; this reaches it for the others too.
    if (m_wallpaperRow
        && (previous == BackgroundPreset::transparent) != (current == BackgroundPreset::transparent))
        m_wallpaperRow->toggle()->refresh();
    // Only the full form has sections to open: going from `black` to `gradientNight` closes Solid
    // and opens Gradient.
    if (!m_compact) {
        const PaletteCategory category = paletteCategory(current);
        if (category != m_expandedCategory)
            expandCategory(category);
    }
    for (BackgroundSwatchStrip *strip : m_strips) {
        if (strip)
            strip->selectionDidChange(current);
    }
}

// ---- Wallpaper switch and selecting ------------------------------------------------------------------

ToviraBinding<bool> BackgroundPaletteSwatches::showsWallpaper()
{
    QPointer<BackgroundPaletteSwatches> self(this);
    // The binding may outlive the picker: it then reads as off and ignores writes.
    return {
        [self] { return self && self->selection() == BackgroundPreset::transparent; },
        [self](const bool &on) {
            if (!self)
                return;
            if (on) {
                // Remembers where to return to: on from `gradientNight` and off again gives
                // `gradientNight`. A second "on" while already transparent must not overwrite that
                // preset.
                const BackgroundPreset current = self->selection();
                if (current != BackgroundPreset::transparent)
                    self->m_lastNonTransparentPreset = current;
                self->writeSelection(BackgroundPreset::transparent);
            } else {
                // The fallback applies when no preset was remembered, as when the picker started
                // out transparent.
                self->writeSelection(
                    self->m_lastNonTransparentPreset.value_or(BackgroundPreset::gradientSunset));
            }
            self->refresh();
        },
    };
}

void BackgroundPaletteSwatches::select(BackgroundPreset preset)
{
    // Read before the write, since the custom presets below take their first colours from the
    // preset being left.
    const BackgroundPreset previous = selection();
    writeSelection(preset);
    if (preset != BackgroundPreset::customSolid && preset != BackgroundPreset::customGradient) {
        // A plain preset is remembered at once, so its colours are at hand when a custom preset
        // has none.
        rememberPresetColors(preset);
        refresh();
        return;
    }
    // For a custom preset the colours of the one being left are remembered instead, as the new one
    // may have none yet.
    rememberPresetColors(previous);
    if (preset == BackgroundPreset::customGradient) {
        const QColor representative = representativeColor(previous);
        // Both stops are taken before either is written, so the first write cannot alter the
        // second. Leaving `gradientNight` gives its two colours; leaving `black`, which has no
        // stops, gives black twice.
        const ColorPair stops
            = gradientStops(previous).value_or(ColorPair { representative, representative });
        // Fills only what is missing: a colour set earlier survives switching away and back.
        if (!customGradientStartColor() && m_customGradientStartColor.set)
            m_customGradientStartColor.set(stops[0]);
        if (!customGradientEndColor() && m_customGradientEndColor.set)
            m_customGradientEndColor.set(stops[1]);
    } else if (!customSolidColor() && m_customSolidColor.set) {
        // Leaving a gradient seeds the solid colour with the mix halfway between its two stops.
        m_customSolidColor.set(representativeColor(previous));
    }
    refresh();
}

void BackgroundPaletteSwatches::expandCategory(PaletteCategory category)
{
    // A click on the header of the open section thus leaves it open.
    if (category == m_expandedCategory)
        return;
    // Stored before the sections move, because their headers ask the picker which category is
    // open.
    m_expandedCategory = category;
    for (BackgroundPaletteSection *section : m_sections) {
        if (section)
            section->setOpen(section->header()->category() == category, true);
    }
}

void BackgroundPaletteSwatches::setHoveredCategory(std::optional<PaletteCategory> category)
{
    if (category == m_hoveredCategory)
        return;
    m_hoveredCategory = category;
    // Repaints all headers, as one loses the hover while another may gain it.
    for (BackgroundPaletteSection *section : m_sections) {
        if (section)
            section->header()->update();
    }
}

void BackgroundPaletteSwatches::setHoveredSwatch(std::optional<BackgroundPreset> preset)
{
    if (preset == m_hoveredSwatch)
        return;
    m_hoveredSwatch = preset;
    for (BackgroundSwatchStrip *strip : m_strips) {
        if (strip)
            strip->pickerDidChange();
    }
}

BackgroundSwatchButton *BackgroundPaletteSwatches::swatchButton(BackgroundPreset preset) const
{
    // Gives the first strip's button for the preset, or null when no strip holds one.
    for (BackgroundSwatchStrip *strip : m_strips) {
        if (strip) {
            if (BackgroundSwatchButton *button = strip->button(preset))
                return button;
        }
    }
    return nullptr;
}

// ---- Colours -----------------------------------------------------------------------------------------

std::optional<BackgroundPaletteSwatches::ColorPair> BackgroundPaletteSwatches::gradientStops(
    BackgroundPreset preset) const
{
    if (preset == BackgroundPreset::customGradient) {
        const std::optional<QColor> start = customGradientStartColor();
        const std::optional<QColor> end = customGradientEndColor();
        // With a single colour set, that colour serves as both stops: a red start and no end give
        // red to red. With neither set, the remembered pair is used.
        if (start && end)
            return ColorPair { *start, *end };
        if (start)
            return ColorPair { *start, *start };
        if (end)
            return ColorPair { *end, *end };
        return ColorPair { m_lastSelectedGradientStart, m_lastSelectedGradientEnd };
    }
    // `dynamic` gives the sky of this moment at the last known place.
    if (const std::optional<BackgroundGradientColors> stops = colors(preset))
        return ColorPair { (*stops)[0], (*stops)[1] };
    return std::nullopt;
}

QColor BackgroundPaletteSwatches::representativeColor(BackgroundPreset preset) const
{
    // Reduces a gradient to one colour, the even mix of its stops.
    if (const std::optional<ColorPair> stops = gradientStops(preset))
        return interpolateColor((*stops)[0], (*stops)[1], 0.5);
    if (preset == BackgroundPreset::customSolid)
        return customSolidColor().value_or(m_lastSelectedSolidColor);
    // The leading :: calls the free function; without it the name would mean this method, which
    // would call itself without end.
    return ::representativeColor(preset);
}

void BackgroundPaletteSwatches::rememberPresetColors(BackgroundPreset preset)
{
    // Set first, because the branch without stops copies it into both ends. For `customSolid` with
    // no bound colour it reads back the remembered one and so leaves it as it was.
    m_lastSelectedSolidColor = representativeColor(preset);
    if (const std::optional<ColorPair> stops = gradientStops(preset)) {
        m_lastSelectedGradientStart = (*stops)[0];
        m_lastSelectedGradientEnd = (*stops)[1];
    } else {
        m_lastSelectedGradientStart = m_lastSelectedSolidColor;
        m_lastSelectedGradientEnd = m_lastSelectedSolidColor;
    }
}

QColor BackgroundPaletteSwatches::wellFallbackColor(Well well) const
{
    // The global colours, also when the picker edits a display's or a face's background.
    const auto global = m_settings.globalBackgroundVisuals();
    const UserSettingsFallbackColorState::ColorPair pair
        = m_settings.shownGradientColors(global.customGradientStartColor, global.customGradientEndColor);
    // The picker's own bound colour comes first, then the global ones, and for the solid well the
    // last solid fallback after those. The colours remembered by this picker are not consulted.
    switch (well) {
    case Well::start:
        return customGradientStartColor().value_or(pair[0]);
    case Well::end:
        return customGradientEndColor().value_or(pair[1]);
    case Well::color:
        break;
    }
    return customSolidColor().value_or(
        global.customSolidColor.value_or(m_settings.fallbackColorState().lastSolidFallbackColor()));
}

// ---- Copy menu ---------------------------------------------------------------------------------------

QList<BackgroundPaletteSwatches::CopyColorItem> BackgroundPaletteSwatches::copyColorMenuItems(
    BackgroundPreset preset) const
{
    const QString copyColor = kit::tr("Copy Color");
    const QString copyStart = kit::tr("Copy Start Color");
    const QString copyEnd = kit::tr("Copy End Color");
    // There is no colour to copy, so the menu stays empty.
    if (preset == BackgroundPreset::transparent)
        return {};
    if (preset == BackgroundPreset::customGradient) {
        // Offers only the stops that are set: one item for a lone start colour, none when both are
        // missing.
        QList<CopyColorItem> items;
        if (const std::optional<QColor> start = customGradientStartColor())
            items.append({ copyStart, *start });
        if (const std::optional<QColor> end = customGradientEndColor())
            items.append({ copyEnd, *end });
        return items;
    }
    if (preset == BackgroundPreset::customSolid) {
        if (const std::optional<QColor> solid = customSolidColor())
            return { { copyColor, *solid } };
        return { { copyColor, ::representativeColor(preset) } };
    }
    // Plain gradients and `dynamic` offer both ends; `dynamic` offers those of the moment the menu
    // is made.
    if (const std::optional<BackgroundGradientColors> stops = colors(preset))
        return { { copyStart, (*stops)[0] }, { copyEnd, (*stops)[1] } };
    return { { copyColor, ::representativeColor(preset) } };
}

QMenu *BackgroundPaletteSwatches::copyColorMenu(BackgroundPreset preset, QWidget *parent) const
{
    // Belongs to `parent`; with a null parent the caller must delete it.
    auto *menu = new QMenu(parent);
    for (const CopyColorItem &item : copyColorMenuItems(preset)) {
        // Copied, because the action runs after the loop and its temporary list are gone.
        const QColor color = item.color;
        menu->addAction(item.title, menu, [color] { copyColorHexToPasteboard(color); });
    }
    return menu;
}
