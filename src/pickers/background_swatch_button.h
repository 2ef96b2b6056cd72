#pragma once

#include "pickers/swatch_button.h"
#include "settings/background_preset.h"

#include <QColor>
#include <QPointF>

#include <optional>
#include <utility>

class BackgroundPaletteSwatches;

// One choice of the background picker: a swatch (see SwatchButton) picturing `preset`. With a caption
// the name sits below the disc, leading, in a tile at least 64 pt wide. A click selects the preset through
// the picker; the context menu copies its colours. Reads everything else from the picker each time it
// draws.
class BackgroundSwatchButton : public SwatchButton
{
    Q_OBJECT

public:
    static constexpr qreal minimumCaptionedWidth = 64;
    static constexpr qreal captionSpacing = 6;

    BackgroundSwatchButton(BackgroundPaletteSwatches &picker, BackgroundPreset preset, bool showsCaption,
        QWidget *parent = nullptr);
    ~BackgroundSwatchButton() override;

    BackgroundPreset preset() const { return m_preset; }
    bool showsCaption() const { return m_showsCaption; }
    bool isSelected() const override;
    bool isShownHovered() const override;

    // The unit-square (y down) end points of the custom gradient's line at `degrees`: the angle taken
    // modulo 360 keeping its sign, 0 running leading to trailing and 90 top to bottom.
    static std::pair<QPointF, QPointF> customGradientPoints(double degrees);
    // The gradient presets' fixed line, bottom-leading to top-trailing (that of 315 degrees).
    static std::pair<QPointF, QPointF> presetGradientPoints();

    // Draws the face of `preset` into `rect` with the given custom values.
    struct CustomValues
    {
        std::optional<QColor> solid;
        std::optional<QColor> start;
        std::optional<QColor> end;
        double angle = 0;
    };
    static void drawFace(QPainter &painter, const QRectF &rect, BackgroundPreset preset,
        const CustomValues &custom, const QWidget *appearanceSource);

    QSize sizeHint() const override;

    // Re-reads the picker: the selected state (accessibility) and the hover target.
    void pickerDidChange();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void drawFace(QPainter &painter, const QRectF &face) const override;
    void drawExtras(QPainter &painter, const QRectF &ring) const override;
    void hoverDidChange(bool hovered);

    BackgroundPaletteSwatches &m_picker;
    BackgroundPreset m_preset;
    bool m_showsCaption;
};
