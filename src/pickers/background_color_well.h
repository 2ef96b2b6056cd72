#pragma once

#include "kit/notification_center.h"
#include "pickers/background_palette_swatches.h"
#include "ui/tovira_plain_button_style.h"

#include <QColor>

// A colour well of the custom background editor: a small button filled with its colour (the bound one,
// else the fallback taken when the well is made). A click opens the application's colour panel
// (kit::ColorPanel, kept above other windows, opacity not offered) at that colour; from then on each
// colour the panel reports goes to the well that opened it last, converted to sRGB, through the picker
// (one binding write and the matching remembered colour). Opening the panel writes nothing.
class BackgroundColorWell : public ToviraPlainButtonStyle
{
    Q_OBJECT

public:
    static constexpr qreal wellWidth = 38;
    static constexpr qreal wellHeight = 22;

    BackgroundColorWell(
        BackgroundPaletteSwatches &picker, BackgroundPaletteSwatches::Well well, QWidget *parent = nullptr);
    ~BackgroundColorWell() override;

    BackgroundPaletteSwatches::Well well() const { return m_well; }
    // The colour shown now.
    QColor color() const;
    // The well the colour panel writes to: the last one that opened it (none once it is gone).
    static BackgroundColorWell *activeWell();

    // Opens the colour panel for this well (what a click does).
    void openColorPanel();
    // A colour picked for this well.
    void takeColor(const QColor &picked);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BackgroundPaletteSwatches &m_picker;
    BackgroundPaletteSwatches::Well m_well;
    QColor m_fallback;
    kit::NotificationCenter::Token m_panelObserver;
    bool m_observesPanel = false;
};
