#pragma once

#include "faces/core/clock_face.h"
#include "kit/text/attributed_string.h"
#include "kit/text/font.h"
#include "settings/background_preset.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace kit {
class Layer;
class TextLayer;
} // namespace kit

// The face "stencil": hours and minutes as one line of large display digits in the bundled variable
// font Handjet at weight 300, centred on the canvas by the text's measured bounds; the colon dims on
// every odd second while seconds are shown. One attributed text layer under a clear root. Main thread
// only.
class StencilFace final : public ClockFace
{
public:
    static constexpr qreal textAlpha = 0.8;
    static constexpr qreal dimmedColonAlpha = 0.22;
    static constexpr qreal weightAxisValue = 300;

    static QString faceId();

    StencilFace();
    ~StencilFace() override;

    QString id() const override;
    QString name() const override;
    FaceCategory category() const override;
    QString tagline() const override;
    BackgroundPreset preferredPreviewBackground() const { return BackgroundPreset::black; }
    QStringList galleryBadges() const;

    // A fresh tree for `size` points; the previous one leaves its superlayer.
    std::shared_ptr<kit::Layer> makeLayer(QSizeF size) override;
    // Sets the text, its colours and its frame; before makeLayer it only records the restyle values.
    void update(const QDateTime &date) override;

    // Handjet at `size` points and weight 300; without the font file the monospaced system font of the
    // size, standard width, light.
    static kit::Font makeDisplayFont(qreal size);
    // The digits of `text` in `font`: the text colour, kern on every character but the last, and the
    // first colon in `colonColor`.
    static kit::AttributedString attributedTime(
        const QString &text, const kit::Font &font, const QColor &color, const QColor &colonColor);

    kit::Font displayFont() const { return m_displayFont; }

private:
    QString m_tagline;
    QStringList m_badges;

    std::shared_ptr<kit::Layer> m_rootLayer;
    std::shared_ptr<kit::TextLayer> m_timeLayer;
    QSizeF m_canvasSize;
    kit::Font m_displayFont;
    std::optional<bool> m_lastTransparent;
    std::optional<QString> m_lastForegroundHex;
};
