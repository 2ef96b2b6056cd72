/*
 * Hands the same swatches to the base strip as plain SwatchButton pointers and keeps the typed
 * list beside it, so that a refresh can reach each swatch's own inputs.
 */
#include "pickers/content_color_swatch_row.h"

#include "pickers/content_color_swatch_button.h"

ContentColorSwatchRow::ContentColorSwatchRow(
    const QList<ContentColorSwatchButton *> &buttons, bool compact, QWidget *parent)
    : SwatchStrip(QList<SwatchButton *>(buttons.begin(), buttons.end()), compact, height, parent)
    , m_buttons(buttons)
{
}

ContentColorSwatchRow::~ContentColorSwatchRow() = default;

void ContentColorSwatchRow::inputsDidChange()
{
    for (ContentColorSwatchButton *button : m_buttons)
        button->inputsDidChange();
}
