#pragma once

#include "faces/core/clock_face.h"
#include "settings/background_preset.h"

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

// The face "binary-clock": hours, minutes and seconds each as a group of dots in two columns (5, 6 and
// 6 dots), a lit dot a binary one and a dim dot a zero, with the value in decimal under each group.
// Dot 0 of a group is its most significant bit; reading the places row by row from the top, left to
// right, gives the number. The 5-dot group leaves its top-left place empty. With seconds hidden the
// seconds group is hidden and the other two move right by half a group stride, centring the pair.
//
// Layer tree, in y-up layer space: root > "cipher-dots" (rasterized, shadowed) > "cipher-group-<g>" >
// "cipher-dot-<g>-<i>", then the labels "cipher-label-<g>" on the root. A tick changes dot fills, label
// strings, transforms and hidden flags in one 0.3 s ease-out transaction (at once under Reduce Motion);
// shadows and label colours change only with the foreground colour or the transparency. Main thread only.
class CipherFace final : public ClockFace
{
public:
    static constexpr std::array<int, 3> bitCounts { 5, 6, 6 };

    static QString faceId();

    CipherFace();
    ~CipherFace() override;

    QString id() const override;
    QString name() const override;
    FaceCategory category() const override;
    QString tagline() const override;
    BackgroundPreset preferredPreviewBackground() const { return BackgroundPreset::black; }
    QStringList galleryBadges() const;

    // A fresh tree for `size` points; the previous one leaves its superlayer.
    std::shared_ptr<kit::Layer> makeLayer(QSizeF size) override;
    // Before makeLayer, records the restyle values and changes nothing else.
    void update(const QDateTime &date) override;
    // The dots and labels with a margin of 2 units, from the canvas size alone; an empty rectangle for a
    // canvas without area.
    std::optional<QRectF> contentBounds(QSizeF size) const override;

    // Half a group stride (points), by which hours and minutes move when seconds are hidden.
    qreal groupRecenteringShiftX() const { return m_groupRecenteringShiftX; }

private:
    void restyle(bool transparent, const QColor &labelColor);

    QString m_tagline;
    QStringList m_badges;

    std::shared_ptr<kit::Layer> m_rootLayer;
    std::vector<std::vector<std::shared_ptr<kit::ShapeLayer>>> m_groupDots;
    std::vector<std::shared_ptr<kit::Layer>> m_groupContainers;
    std::shared_ptr<kit::Layer> m_dotsContainer;
    std::vector<std::shared_ptr<kit::TextLayer>> m_valueLabels;
    std::optional<bool> m_lastTransparent;
    std::optional<QString> m_lastForegroundHex;
    qreal m_groupRecenteringShiftX = 0;
};
