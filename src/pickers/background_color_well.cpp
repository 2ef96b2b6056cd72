/*
 * Connects one colour well to one of the picker's custom colours. Reading prefers the picker's
 * bound colour and otherwise uses the fallback taken at construction; writing goes back through
 * the picker.
 */
#include "pickers/background_color_well.h"

#include "settings/color_functions.h"

#include <QPointer>

namespace {

// Shared by all wells; it becomes null by itself when the well is destroyed.
QPointer<BackgroundColorWell> g_activeWell;

} // namespace

BackgroundColorWell::BackgroundColorWell(
    BackgroundPaletteSwatches &picker, BackgroundPaletteSwatches::Well well, QWidget *parent)
    : ColorWell(parent)
    , m_picker(picker)
    , m_well(well)
    , m_fallback(picker.wellFallbackColor(well))
{
    setAccessibleName(BackgroundPaletteSwatches::wellLabel(well));
}

BackgroundColorWell::~BackgroundColorWell() = default;

QColor BackgroundColorWell::color() const
{
    std::optional<QColor> bound;
    switch (m_well) {
    case BackgroundPaletteSwatches::Well::color:
        bound = m_picker.customSolidColor();
        break;
    case BackgroundPaletteSwatches::Well::start:
        bound = m_picker.customGradientStartColor();
        break;
    case BackgroundPaletteSwatches::Well::end:
        bound = m_picker.customGradientEndColor();
        break;
    }
    return bound.value_or(m_fallback);
}

BackgroundColorWell *BackgroundColorWell::activeWell()
{
    return g_activeWell.data();
}

void BackgroundColorWell::openColorPanel()
{
    // Set first, so this well is already the active one when the panel opens.
    g_activeWell = this;
    ColorWell::openColorPanel();
}

void BackgroundColorWell::storeColor(const QColor &picked)
{
    // If the conversion to sRGB gives nothing, the colour is stored as picked.
    m_picker.setCustomColor(m_well, srgbColor(picked).value_or(picked));
}
