/*
 * Builds a face tile from two stacked children: the preview with the rendered face and, above it,
 * a chrome widget that paints the corners, outline and caption. When the registry does not know
 * the face there is no preview, and the tile paints a placeholder itself. Both children get their
 * geometry in resizeEvent(), which also hands the preview its new size.
 */
#include "onboarding/onboarding_face_screenshot.h"

#include "facehost/face_preview_view.h"
#include "faces/core/face_registry.h"
#include "kit/graphics/symbols.h"
#include "kit/text/attributed_string.h"
#include "kit/text/text_line.h"
#include "onboarding/onboarding_style.h"
#include "ui/tovira_shape.h"

#include <QPainter>

// Drawn over the preview (a child window that paints over its parent): the corners, outline and caption.
class OnboardingFaceScreenshot::Chrome : public QWidget
{
public:
    explicit Chrome(OnboardingFaceScreenshot *tile)
        : QWidget(tile)
        , m_tile(tile)
    {
        // The chrome covers the whole tile and would otherwise take the mouse events meant for
        // what lies under it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The chrome has the tile's own rect() as its geometry, so the tile can draw here in its
        // own coordinates.
        m_tile->paintChrome(painter);
    }

private:
    OnboardingFaceScreenshot *m_tile;
};

OnboardingFaceScreenshot::OnboardingFaceScreenshot(const QString &faceId, BackgroundPreset preset,
    const std::optional<QString> &overlayLabel, QWidget *parent)
    : OnboardingFaceScreenshot(faceId, preset, overlayLabel, FacePreviewEnvironment {}, parent)
{
}

OnboardingFaceScreenshot::OnboardingFaceScreenshot(const QString &faceId, BackgroundPreset preset,
    const std::optional<QString> &overlayLabel, const FacePreviewEnvironment &environment, QWidget *parent)
    : QWidget(parent)
    , m_faceId(faceId)
    , m_preset(preset)
    , m_overlayLabel(overlayLabel)
{
    setAttribute(Qt::WA_TranslucentBackground);
    const FaceRegistry &registry = environment.registry ? *environment.registry : FaceRegistry::shared();
    // For an unknown face m_preview stays null, which the painting methods take as the sign for
    // the placeholder.
    if (registry.face(faceId)) {
        FacePreviewView::Value value;
        value.face = std::shared_ptr<ClockFace>(registry.makeFace(faceId));
        value.backgroundCacheKey = backgroundCacheKey(faceId, preset);
        value.galleryPreviewPreset = preset;
        value.rendersBackground = true;
        value.showsComplicationSlotHighlights = false;
        value.complicationRevision = 0;
        value.clockLanguageToken = QStringLiteral("system");
        value.liveRefreshToken = 0;
        m_preview = new FacePreviewView(value, this, environment);
    }
    // Created after the preview, so it stacks above it.
    m_chrome = new Chrome(this);
    setAccessibleName(overlayLabel.value_or(QString()));
}

OnboardingFaceScreenshot::~OnboardingFaceScreenshot() = default;

// Both the face and the preset are in the key, so one face shown over three presets gets three
// keys.
QString OnboardingFaceScreenshot::backgroundCacheKey(const QString &faceId, BackgroundPreset preset)
{
    return QStringLiteral("onboarding|") + faceId + QLatin1Char('|') + rawValue(preset);
}

// Only the chrome paints with this brush, so the preview needs no update.
void OnboardingFaceScreenshot::setCornerBrush(const QBrush &brush)
{
    m_cornerBrush = brush;
    m_chrome->update();
}

void OnboardingFaceScreenshot::drawShadow(QPainter &painter, const QRectF &rect)
{
    ToviraShape::drawShadow(painter, ToviraShape::roundedRect(rect, cornerRadius), OnboardingStyle::black(0.3), 12, 6);
}

void OnboardingFaceScreenshot::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_preview) {
        // The preview is the tile's size; its snapshot is rebuilt for it.
        FacePreviewView::Value value = m_preview->value();
        value.previewSize = QSizeF(size());
        m_preview->setGeometry(rect());
        m_preview->update(value);
    }
    m_chrome->setGeometry(rect());
    // Keeps the corners, outline and caption on top after the preview has been updated.
    m_chrome->raise();
}

void OnboardingFaceScreenshot::paintEvent(QPaintEvent *)
{
    // The preview fills the tile, so nothing painted here would be seen.
    if (m_preview)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = ToviraShape::roundedRect(QRectF(rect()), cornerRadius);
    painter.fillPath(shape, OnboardingStyle::black(0.3));
    kit::SymbolConfiguration symbol;
    symbol.pointSize = 16;
    symbol.weight = kit::FontWeight::semibold;
    symbol.color = OnboardingStyle::white(0.78);
    // Half the symbol's side back from the centre: in a tile of 200 × 100 the box starts at (92,
    // 42).
    const QRectF box(QRectF(rect()).center() - QPointF(8, 8), QSizeF(16, 16));
    kit::Symbols::draw(painter, QStringLiteral("clock.fill"), box, symbol);
}

void OnboardingFaceScreenshot::paintChrome(QPainter &painter)
{
    const QRectF bounds(rect());
    const QPainterPath shape = ToviraShape::roundedRect(bounds, cornerRadius);
    // What is left of the rectangle outside the rounding is painted over, hiding the preview's
    // square corners. The placeholder is filled as a rounded shape and needs no cover.
    if (m_preview && m_cornerBrush.style() != Qt::NoBrush) {
        QPainterPath corners;
        corners.addRect(bounds);
        painter.fillPath(corners.subtracted(shape), m_cornerBrush);
    }
    // The outline is centred on the clip's edge: only its inner half shows.
    painter.save();
    painter.setClipPath(shape);
    ToviraShape::fillAndRim(painter, shape, QColor(), OnboardingStyle::white(0.12), 1);
    painter.restore();

    if (!m_overlayLabel || m_overlayLabel->isEmpty())
        return;
    const kit::TextLine caption(kit::AttributedString(*m_overlayLabel,
        kit::TextAttributes(kit::Font::roundedSystemFont(10, kit::FontWeight::semibold), OnboardingStyle::white(0.78))));
    const qreal textHeight = caption.ascent() + caption.descent();
    // The text has 8 points on either side and 4 above and below. A text of 60 × 12 gives a
    // capsule of 76 × 20, whose top is at 72 in a tile 100 high.
    const QSizeF capsuleSize(caption.advanceWidth() + 16, textHeight + 8);
    const QRectF capsule(QPointF(8, bounds.height() - 8 - capsuleSize.height()), capsuleSize);
    painter.save();
    // Keeps a caption wider than the tile inside the rounded outline.
    painter.setClipPath(shape);
    painter.fillPath(ToviraShape::capsule(capsule), OnboardingStyle::black(0.3));
    caption.draw(painter, QPointF(capsule.left() + 8, capsule.top() + 4 + caption.ascent()));
    painter.restore();
}
