#pragma once

#include "settings/background_preset.h"
#include "ui/tovira_fade.h"
#include "ui/tovira_plain_button_style.h"

#include <QColor>
#include <QPointF>

#include <optional>
#include <utility>

class BackgroundPaletteSwatches;

// One choice of the background picker: a 22 pt disc picturing `preset` under a 28 pt ring (the accent at
// 2 pt while selected, else the primary colour at 1 pt, opacity 0.35 hovered and 0.15 not) and a shadow
// while hovered (primary at 0.2, radius 3, 1 pt down); hover eases over 0.15 s. With a caption the name
// sits below the disc, leading, in a tile at least 64 pt wide. A click selects the preset through the
// picker; the context menu copies its colours. Reads everything else from the picker each time it draws.
// The widget leaves `shadowMargin` around the tile for the shadow; only the tile takes clicks.
class BackgroundSwatchButton : public ToviraPlainButtonStyle
{
    Q_OBJECT

public:
    static constexpr qreal faceSize = 22;
    static constexpr qreal ringSize = 28;
    static constexpr qreal shadowMargin = 3;
    static constexpr qreal minimumCaptionedWidth = 64;
    static constexpr qreal captionSpacing = 6;
    static constexpr double hoverDuration = 0.15;

    BackgroundSwatchButton(BackgroundPaletteSwatches &picker, BackgroundPreset preset, bool showsCaption,
        QWidget *parent = nullptr);
    ~BackgroundSwatchButton() override;

    BackgroundPreset preset() const { return m_preset; }
    bool showsCaption() const { return m_showsCaption; }
    bool isSelected() const;
    bool isShownHovered() const;
    // The hover reaction now, 0…1 (eased).
    qreal hoverProgress() const { return m_hover.value(); }
    // The ring's colour and line width now.
    QColor ringColor() const;
    qreal ringWidth() const;

    // The tile (disc and caption) inside the widget.
    QRectF tileRect() const;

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
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Re-reads the picker: the selected state (accessibility) and the hover target.
    void pickerDidChange();

protected:
    bool hitButton(const QPoint &pos) const override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void hoverDidChange(bool hovered);

    BackgroundPaletteSwatches &m_picker;
    BackgroundPreset m_preset;
    bool m_showsCaption;
    bool m_wasSelected = false;
    ToviraFade m_hover;
};
