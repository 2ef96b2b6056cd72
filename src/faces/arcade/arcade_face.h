#pragma once

#include "faces/core/clock_face.h"
#include "settings/background_preset.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kit {
class Layer;
class ShapeLayer;
} // namespace kit

// The face "pixel-matrix": HH:MM as lit dots in a grid of 27 columns by 7 rows, each digit a 5 × 7
// bitmap and the colon a 3 × 7 pattern, like an old dot-matrix display. Unlit dots are clear: there is
// no dim grid. With seconds shown the colon blinks once a second.
//
// One shape layer per dot in a rasterized container, in y-up layer space (row 0, the top row, has the
// largest y). A tick only changes fill colours, in one 0.3 s ease-out transaction (at once while the
// desktop asks to reduce motion); the container's shadow is restyled only when the foreground colour or
// the transparency changes. Main thread only.
class ArcadeFace final : public ClockFace
{
public:
    static constexpr int gridCols = 27;
    static constexpr int gridRows = 7;
    // Seven rows from the top, each a 5-bit mask whose bit 16 is the leftmost column.
    using DigitGlyph = std::array<std::uint8_t, gridRows>;
    static const std::array<DigitGlyph, 10> digitGlyphs;
    // Seven rows from the top, each a 3-bit mask whose bit 4 is the leftmost column.
    static const std::array<std::uint8_t, gridRows> colonGlyph;

    static QString faceId();

    ArcadeFace();
    ~ArcadeFace() override;

    QString id() const override;
    QString name() const override;
    FaceCategory category() const override;
    QString tagline() const override;
    BackgroundPreset preferredPreviewBackground() const { return BackgroundPreset::black; }
    QStringList galleryBadges() const;

    // A fresh tree for `size` points; the previous one leaves its superlayer.
    std::shared_ptr<kit::Layer> makeLayer(QSizeF size) override;
    // Does nothing before makeLayer has built the dots.
    void update(const QDateTime &date) override;

    // The distance between dot centres and the grid's origin (its bottom-left corner) in the root
    // layer, in points; 0 until built.
    qreal dotSpacing() const { return m_dotSpacing; }
    qreal offsetX() const { return m_offsetX; }
    qreal offsetY() const { return m_offsetY; }

private:
    void restyleIfNeeded();

    QString m_tagline;
    QStringList m_badges;

    std::shared_ptr<kit::Layer> m_rootLayer;
    std::shared_ptr<kit::Layer> m_dotsContainer;
    // Row by row from the top, left to right: index = row × gridCols + column.
    std::vector<std::shared_ptr<kit::ShapeLayer>> m_pixelLayers;
    qreal m_dotSpacing = 0;
    qreal m_offsetX = 0;
    qreal m_offsetY = 0;
    std::optional<bool> m_lastTransparent;
    std::optional<QString> m_lastForegroundHex;
};
