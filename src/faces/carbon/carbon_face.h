#pragma once

#include "faces/core/clock_face.h"
#include "kit/text/font.h"
#include "settings/background_preset.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace kit {
class Layer;
class ShapeLayer;
class TextLayer;
} // namespace kit

// The face "monochrome-matrix-calendar": the current hour as a minute grid of 6 rows by 10 columns, one
// cell per minute. Cells of the minutes already passed show a filled square, the others a small dot.
// Above the grid stand the hour as two large digits and, above that, a lower-case date line, both in
// Handjet at weight 300.
//
// Layer tree, in y-up layer space: root > "carbon-grid" (rasterized, shadowed; per cell its dot, then
// its square, row by row from the top row), "carbon-header", "carbon-hour". A tick changes the cells'
// opacities in one 0.2 s ease-out transaction (at once under Reduce Motion), so that the rasterized
// grid repaints only the cells that changed; colours change without animation and only with the
// foreground colour, shadows only with it or the transparency. Main thread only.
class CarbonFace final : public ClockFace
{
public:
    static constexpr int rows = 6;
    static constexpr int cols = 10;

    // The two shape layers of one minute's cell.
    struct GridCell
    {
        std::shared_ptr<kit::ShapeLayer> dot; // minutes not yet passed: a small square in the middle
        std::shared_ptr<kit::ShapeLayer> square; // passed minutes: the whole cell
    };

    static QString faceId();

    CarbonFace();
    ~CarbonFace() override;

    QString id() const override;
    QString name() const override;
    FaceCategory category() const override;
    QString tagline() const override;
    BackgroundPreset preferredPreviewBackground() const { return BackgroundPreset::charcoal; }
    QStringList galleryBadges() const;

    // A fresh tree for `size` points; the previous one leaves its superlayer.
    std::shared_ptr<kit::Layer> makeLayer(QSizeF size) override;
    // Before makeLayer, records the restyle values and changes nothing else.
    void update(const QDateTime &date) override;
    // The grid, the hour and the header with a small margin, from the canvas size alone (always within
    // the unit square); an empty rectangle for a canvas without area.
    std::optional<QRectF> contentBounds(QSizeF size) const override;

    // The cells, row by row from the top row; the grid's frame in the root layer (points, y up); the
    // hour text's left side bearing (points), by which its layer reaches left of the grid so that its ink
    // lines up with the grid's edge.
    const std::vector<GridCell> &cells() const { return m_cells; }
    QRectF gridFrame() const { return m_gridFrame; }
    qreal hourLeadingInset() const { return m_hourLeadingInset; }

private:
    void buildGrid(kit::Layer &root, bool transparent);
    void layoutTexts();
    // Recolours every cell when the foreground colour changed; whether it did.
    bool restyleIfNeeded();
    void applyShadows(bool transparent);
    std::shared_ptr<kit::TextLayer> makeTextLayer(const QString &name) const;

    QString m_tagline;
    QStringList m_badges;

    std::shared_ptr<kit::Layer> m_rootLayer;
    std::vector<GridCell> m_cells;
    std::shared_ptr<kit::Layer> m_gridContainer;
    QSizeF m_canvasSize;
    QRectF m_gridFrame;
    std::shared_ptr<kit::TextLayer> m_headerLayer;
    std::shared_ptr<kit::TextLayer> m_hourLayer;
    kit::Font m_headerFont;
    kit::Font m_hourFont;
    qreal m_hourLeadingInset = 0;
    QString m_measuredHourText; // the hour text m_hourLeadingInset was measured for
    qreal m_contentInsetX = 0;
    qreal m_contentWidth = 0;
    std::optional<bool> m_lastTransparent;
    std::optional<QString> m_lastForegroundHex;
};
