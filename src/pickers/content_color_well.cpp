/*
 * Holds no colour of its own: reads and picks go straight through the picker reference, so the
 * picker must still exist whenever the well is used.
 */
#include "pickers/content_color_well.h"

#include "kit/localization.h"
#include "pickers/content_color_palette_swatches.h"

ContentColorWell::ContentColorWell(ContentColorPaletteSwatches &picker, QWidget *parent)
    : ColorWell(parent)
    , m_picker(picker)
{
    setAccessibleName(kit::tr("Custom content color"));
}

ContentColorWell::~ContentColorWell() = default;

QColor ContentColorWell::color() const
{
    return m_picker.shownCustomColor();
}

void ContentColorWell::storeColor(const QColor &picked)
{
    m_picker.takeWellColor(picked);
}
