#pragma once

#include "settings/background_preset.h"

#include <QBrush>
#include <QPointer>
#include <QWidget>

#include <optional>

class FacePreviewView;
struct FacePreviewEnvironment;

// A face tile of the tutorial: a snapshot preview of one face over a background preset, in the system
// clock language and with no colour overrides, filling the tile; a dark placeholder with a clock symbol
// when the registry holds no such face. The tile is clipped to a rounded rectangle of radius 14 with a
// thin white outline, and may carry a caption capsule at its bottom-leading corner.
//
// Its shadow falls outside it, so the view that lays tiles out draws it (drawShadow) under the tile.
// The preview is a rectangle: the tile paints its corners outside the rounding with `cornerBrush`
// (what lies behind the tile, in the tile's coordinates; none leaves them as drawn). Sizes in points;
// main thread only.
class OnboardingFaceScreenshot : public QWidget
{
public:
    static constexpr qreal cornerRadius = 14;

    OnboardingFaceScreenshot(const QString &faceId, BackgroundPreset preset,
        const std::optional<QString> &overlayLabel, QWidget *parent = nullptr);
    // With the preview's collaborators given (tests, benchmarks).
    OnboardingFaceScreenshot(const QString &faceId, BackgroundPreset preset,
        const std::optional<QString> &overlayLabel, const FacePreviewEnvironment &environment,
        QWidget *parent = nullptr);
    ~OnboardingFaceScreenshot() override;

    QString faceId() const { return m_faceId; }
    BackgroundPreset preset() const { return m_preset; }
    std::optional<QString> overlayLabel() const { return m_overlayLabel; }
    // The live preview; null when the tile shows the placeholder.
    FacePreviewView *preview() const { return m_preview; }

    // "onboarding|<faceId>|<preset raw value>".
    static QString backgroundCacheKey(const QString &faceId, BackgroundPreset preset);

    void setCornerBrush(const QBrush &brush);
    // The tile's shadow for a tile at `rect` (painter coordinates): black at 0.3, radius 12, 6 down.
    static void drawShadow(QPainter &painter, const QRectF &rect);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    class Chrome;
    void paintChrome(QPainter &painter);

    QString m_faceId;
    BackgroundPreset m_preset;
    std::optional<QString> m_overlayLabel;
    QBrush m_cornerBrush;
    QPointer<FacePreviewView> m_preview;
    Chrome *m_chrome = nullptr;
};
