#pragma once

#include "faces/core/clock_face.h"
#include "settings/background_preset.h"

#include <QPointF>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace kit {
class Layer;
class ShapeLayer;
class TextLayer;
} // namespace kit

// The face "hourglass": a dot-matrix hourglass of 160 grains in two bulbs of 80 with the time in its neck.
// Over the hour the grains move from the top bulb to the bottom one, one or two a minute, each shown
// falling from the neck through the empty cells of the lower bulb before it settles; at the top of the
// hour the glass resets without a fall. While seconds are shown the time's colon dims on odd seconds.
//
// Layer tree, y up: root > top container (80 grains) and bottom container (80 grains), both rasterized
// and shadowed as a whole, then the time label. Grains change only at a minute change or a colour change,
// the label only when its text or colour does. Main thread only.
class SablierFace final : public ClockFace
{
public:
    // Grains per row from the top of the glass to its bottom: the top bulb, then the bottom bulb.
    static constexpr std::array<int, 16> rowDotCounts { 17, 15, 13, 11, 9, 7, 5, 3, 3, 5, 7, 9, 11, 13, 15, 17 };
    // Seconds between the falls of two grains of one minute, and per cell of a fall.
    static constexpr double grainDelay = 0.15;
    static constexpr double cellDuration = 0.09;

    static QString faceId();

    SablierFace();
    ~SablierFace() override;

    QString id() const override;
    QString name() const override;
    FaceCategory category() const override;
    QString tagline() const override;
    BackgroundPreset preferredPreviewBackground() const { return BackgroundPreset::charcoal; }
    QStringList galleryBadges() const;

    // A fresh tree for `size` points, drawn for the present without a fall; the previous one leaves its
    // superlayer.
    std::shared_ptr<kit::Layer> makeLayer(QSizeF size) override;
    void update(const QDateTime &date) override;
    // The glass with a margin of 0.02 × the shorter side, clamped to the canvas; empty for a canvas
    // without area.
    std::optional<QRectF> contentBounds(QSizeF size) const override;

    // The grains that have left the top bulb of `grains` at `minute` (0…59) of the hour.
    static int movedGrains(int minute, int grains);

    // The top grains in drain order and the bottom grains in fill order.
    const std::vector<std::shared_ptr<kit::ShapeLayer>> &topDots() const { return m_topDots; }
    const std::vector<std::shared_ptr<kit::ShapeLayer>> &bottomDots() const { return m_bottomDots; }
    // The grains by row, left to right: the top bulb from the top, the bottom bulb from below the neck.
    const std::vector<std::vector<std::shared_ptr<kit::ShapeLayer>>> &topRowArrays() const { return m_topRowArrays; }
    const std::vector<std::vector<std::shared_ptr<kit::ShapeLayer>>> &bottomRowArrays() const
    {
        return m_bottomRowArrays;
    }
    const std::shared_ptr<kit::TextLayer> &timeLabel() const { return m_timeLabel; }

    // The empty cells a grain passes on its way to bottom grain `fillIndex`, from the row below the neck
    // down to the row above its own, the grains before it in fill order being settled.
    std::vector<std::shared_ptr<kit::ShapeLayer>> fallPath(int fillIndex) const;

private:
    // Recolours every grain at once for `minute` when the foreground colour changed; whether it did.
    bool refreshColors(int minute);
    void applyShadows(bool transparent);
    void setGrains(int moved, const std::vector<bool> &leftForFall);
    void animateGrainDrop(double delay, kit::ShapeLayer &target, int fillIndex, int order);

    QString m_tagline;
    QStringList m_badges;

    std::shared_ptr<kit::Layer> m_rootLayer;
    std::shared_ptr<kit::Layer> m_topDotsContainer;
    std::shared_ptr<kit::Layer> m_bottomDotsContainer;
    std::vector<std::shared_ptr<kit::ShapeLayer>> m_topDots;
    std::vector<std::shared_ptr<kit::ShapeLayer>> m_bottomDots;
    std::shared_ptr<kit::TextLayer> m_timeLabel;
    int m_lastMinute = -1;
    int m_lastSecond = -1;
    std::vector<std::vector<std::shared_ptr<kit::ShapeLayer>>> m_topRowArrays;
    std::vector<std::vector<std::shared_ptr<kit::ShapeLayer>>> m_bottomRowArrays;
    qreal m_labelFontSize = 0;
    std::optional<bool> m_lastTransparent;
    std::optional<QString> m_lastForegroundHex;
};
