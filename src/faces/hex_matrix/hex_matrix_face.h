#pragma once

#include "faces/core/clock_face.h"
#include "kit/text/font.h"
#include "settings/background_preset.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace kit {
class GradientLayer;
class Layer;
class TextLayer;
} // namespace kit

// The face "hex-matrix": the time of day as a colour (hour to red, minute to green, second to blue), shown
// as a round swatch beside its code "#RRGGBB" under the time. A left-aligned block of two lines, centred
// vertically, its fonts fitted to the canvas on every update.
//
// Layer tree, y up: root > "spectrum-swatch" (border) > "spectrum-swatch-color", "spectrum-swatch-vignette";
// then the text layers "spectrum-time", "spectrum-period", "spectrum-seconds", "spectrum-code". Updates
// open no transaction: every change animates with the default implicit action, whatever Reduce Motion
// says, since the colour's glide is the face. Shadows change only with the text colour or the
// transparency. Main thread only.
class SpectrumFace final : public ClockFace
{
public:
    static QString faceId();

    SpectrumFace();
    ~SpectrumFace() override;

    QString id() const override;
    QString name() const override;
    FaceCategory category() const override;
    QString tagline() const override;
    BackgroundPreset preferredPreviewBackground() const { return BackgroundPreset::black; }
    QStringList galleryBadges() const;

    // A fresh tree for `size` points, drawn for the present; the previous one leaves its superlayer.
    std::shared_ptr<kit::Layer> makeLayer(QSizeF size) override;
    void update(const QDateTime &date) override;
    // An estimate of the block from the canvas's nominal font sizes; empty for a canvas without area.
    std::optional<QRectF> contentBounds(QSizeF size) const override;

    // The colour of hour 0…23, minute and second 0…59 (clamped), in sRGB.
    static QColor timeColor(int hour, int minute, int second);
    // The width of `text` in `font` with `kern` after every character but the last, rounded up, plus 2;
    // 0 for an empty text.
    static qreal measureText(const QString &text, const kit::Font &font, qreal kern);

    // The fonts of the last update.
    const kit::Font &timeFont() const { return m_timeFont; }
    const kit::Font &periodFont() const { return m_periodFont; }
    const kit::Font &secondsFont() const { return m_secondsFont; }
    const kit::Font &hexFont() const { return m_hexFont; }

private:
    std::shared_ptr<kit::TextLayer> makeTextLayer(const QString &name) const;
    void applyShadows(bool transparent);

    QString m_tagline;
    QStringList m_badges;

    QSizeF m_canvasSize;
    std::shared_ptr<kit::Layer> m_rootLayer;
    std::shared_ptr<kit::Layer> m_hexSwatchLayer;
    std::shared_ptr<kit::Layer> m_hexSwatchColorLayer;
    std::shared_ptr<kit::GradientLayer> m_hexSwatchVignetteLayer;
    std::shared_ptr<kit::TextLayer> m_timeLayer;
    std::shared_ptr<kit::TextLayer> m_periodLayer;
    std::shared_ptr<kit::TextLayer> m_secondsLayer;
    std::shared_ptr<kit::TextLayer> m_hexLayer;
    kit::Font m_timeFont;
    kit::Font m_periodFont;
    kit::Font m_secondsFont;
    kit::Font m_hexFont;
    std::optional<bool> m_lastTransparent;
    std::optional<QString> m_lastForegroundHex;
};
