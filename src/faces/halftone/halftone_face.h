#pragma once

#include "faces/core/clock_face.h"
#include "settings/background_preset.h"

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

// The face "grid-dots": 12 columns by 5 rows of faint dots, one lit for every minute past the hour, column
// by column from the left, each column from its bottom row up. The column of the hour (modulo 12) holds a
// small inner dot in each of its dots. The hour stands above its column, the minute below the column of the
// latest lit dot, both held inside the canvas.
//
// Layer tree, y up: root > "halftone-dots" (shadowed, rasterized over the wallpaper) > "halftone-dot-<c>-<r>"
// and "halftone-hour-dot-<c>-<r>"; then "halftone-hour" and "halftone-minute". Updates change fills,
// opacities and label frames in a 0.5 s ease-in-ease-out transaction (at once under Reduce Motion).
// Main thread only.
class HalftoneFace final : public ClockFace
{
public:
    static constexpr int cols = 12;
    static constexpr int rows = 5;

    static QString faceId();

    HalftoneFace();
    ~HalftoneFace() override;

    QString id() const override;
    QString name() const override;
    FaceCategory category() const override;
    QString tagline() const override;
    BackgroundPreset preferredPreviewBackground() const { return BackgroundPreset::black; }
    QStringList galleryBadges() const;

    // A fresh tree for `size` points, drawn for the present; the previous one leaves its superlayer.
    std::shared_ptr<kit::Layer> makeLayer(QSizeF size) override;
    // Before makeLayer, records the restyle values and changes nothing else.
    void update(const QDateTime &date) override;
    // The dot area with a margin of 4 dot radii, clipped to the canvas; empty for a canvas without area.
    std::optional<QRectF> contentBounds(QSizeF size) const override;

    qreal dotRadius() const { return m_dotRadius; }

private:
    std::shared_ptr<kit::TextLayer> makeLabel(const QString &name, qreal fontSize, qreal alpha) const;
    // Whether the foreground colour or the transparency differs from the last check; stores the colour.
    bool styleChanged();
    void applyShadows(bool transparent);
    void layoutLabels(int hour, int minute, int hourColumn, int minuteColumn, bool transparent);

    QString m_tagline;
    QStringList m_badges;

    std::shared_ptr<kit::Layer> m_rootLayer;
    std::shared_ptr<kit::Layer> m_dotsContainer;
    std::vector<std::vector<std::shared_ptr<kit::ShapeLayer>>> m_baseDots;
    std::vector<std::vector<std::shared_ptr<kit::ShapeLayer>>> m_hourDots;
    std::shared_ptr<kit::TextLayer> m_hourLabel;
    std::shared_ptr<kit::TextLayer> m_minuteLabel;
    std::vector<qreal> m_colCenters;
    std::vector<qreal> m_rowCenters;
    qreal m_dotRadius = 0;
    std::optional<bool> m_lastTransparent;
    std::optional<QString> m_lastForegroundHex;
};
