/*
 * Draws the time as one text layer, centred by measuring the string on each update instead of
 * relying on the layer's alignment. makeLayer stores the canvas size and a font scaled to it, then
 * calls update, which reads both to build, measure and place the text. The last colour and
 * transparency are kept between calls, so the shadow is styled again only when one of them
 * changes.
 */
#include "faces/stencil/stencil_face.h"

#include "faces/core/clock_face_monospace_font.h"
#include "faces/core/clock_face_style.h"
#include "faces/core/handjet_font_provider.h"
#include "faces/core/layer_face_helpers.h"
#include "kit/clock.h"
#include "kit/graphics/text_layer.h"
#include "kit/localization.h"
#include "kit/text/text_block.h"
#include "settings/clock_text.h"
#include "settings/color_functions.h"
#include "settings/user_settings.h"

#include <algorithm>
#include <cmath>

namespace {

// Seconds for the transaction that changes the text and its frame together.
constexpr double tickDuration = 0.2;

} // namespace

QString StencilFace::faceId()
{
    return QStringLiteral("stencil");
}

// The display font gets a value here so that an update before makeLayer has something to measure
// with.
StencilFace::StencilFace()
    : m_tagline(kit::tr("Large industrial-style digits"))
    , m_badges { kit::tr("Stencil") }
    , m_displayFont(ClockFaceMonospaceFont::monospacedFont(
          ClockFaceMonospaceFont::SFWidthVariant::standard, false, 72, kit::FontWeight::regular))
{
}

StencilFace::~StencilFace()
{
    if (m_rootLayer)
        m_rootLayer->removeFromSuperlayer();
}

QString StencilFace::id() const
{
    return faceId();
}

QString StencilFace::name() const
{
    return QStringLiteral("Stencil");
}

FaceCategory StencilFace::category() const
{
    return FaceCategory::numeric;
}

QString StencilFace::tagline() const
{
    return m_tagline;
}

QStringList StencilFace::galleryBadges() const
{
    return m_badges;
}

kit::Font StencilFace::makeDisplayFont(qreal size)
{
    // Without a name from the provider the face falls back to a light monospaced system font of
    // the same size.
    if (HandjetFontProvider::postScriptName())
        return HandjetFontProvider::font(size, weightAxisValue);
    return ClockFaceMonospaceFont::monospacedFont(
        ClockFaceMonospaceFont::SFWidthVariant::standard, false, size, kit::FontWeight::light);
}

kit::AttributedString StencilFace::attributedTime(
    const QString &text, const kit::Font &font, const QColor &color, const QColor &colonColor)
{
    kit::AttributedString string(text, kit::TextAttributes(font, color));
    // The last character gets no kerning, since space after it would widen the measured text and
    // push it left of centre. The check also keeps the range from being empty or negative for
    // texts of one or no characters.
    if (text.size() > 1)
        string.setKern(0, text.size() - 1, std::max<qreal>(0, 0.015 * font.pointSize()));
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        string.setForegroundColor(colon, 1, colonColor);
    return string;
}

std::shared_ptr<kit::Layer> StencilFace::makeLayer(QSizeF size)
{
    const std::shared_ptr<kit::Layer> root = LayerFaceHelpers::makeRootLayer(m_rootLayer, size);
    m_canvasSize = size;
    // The tighter side decides: 400 × 200 gives the smaller of 68 and 96, so 68 points, while 200
    // × 200 gives 48 because of its width. Size and font must be set before update runs.
    m_displayFont = makeDisplayFont(std::min(0.34 * size.height(), 0.24 * size.width()));

    auto text = std::make_shared<kit::TextLayer>();
    text->setName(QStringLiteral("stencil-time"));
    // A provisional frame, replaced by the measured one in update.
    text->setFrame(root->bounds());
    text->setAlignmentMode(kit::TextAlignment::left);
    text->setContentsScale(LayerFaceHelpers::mainScreenScale());
    text->setWrapped(false);
    root->addSublayer(text);
    m_rootLayer = root;
    m_timeLayer = text;

    update(kit::Clock::current().now());
    // Once the layer carries its text, so that the shadow contrasts with the text colour.
    const ThemePalette palette = ClockFaceStyle::currentThemePalette();
    // Needed although update can style the shadow too: when a tree is rebuilt with unchanged
    // colours, update sees nothing to restyle and the new layer would have no shadow.
    ClockFaceStyle::applyLayerShadow(
        ClockFaceStyle::ShadowLevel::primary, palette.isTransparent, *text, palette);
    return root;
}

void StencilFace::update(const QDateTime &date)
{
    const ThemePalette palette = ClockFaceStyle::currentThemePalette();
    const bool transparent = palette.isTransparent;
    const QString hex = hexString(LayerFaceHelpers::withAlpha(palette.textPrimary, 1));
    const bool colourChanged = m_lastForegroundHex != hex;
    // Stored after the comparison above, which would otherwise never find a change.
    m_lastForegroundHex = hex;
    const bool restyles = !m_lastTransparent || colourChanged || *m_lastTransparent != transparent;
    m_lastTransparent = transparent;

    const int second = date.toLocalTime().time().second();
    const bool showsSeconds = UserSettings::shared().showsSecondsForFace(faceId());
    const QColor color = LayerFaceHelpers::withAlpha(palette.textPrimary, textAlpha);
    // With seconds shown the colon dims at :01 and returns at :02; otherwise it keeps the text's
    // colour.
    const QColor colonColor = showsSeconds && second % 2 == 1
        ? LayerFaceHelpers::withAlpha(palette.textPrimary, dimmedColonAlpha)
        : color;
    const kit::AttributedString string
        = attributedTime(formatClockTimeWithPeriod(date), m_displayFont, color, colonColor);

    const QRectF measured = kit::TextBlock(string, 0).boundingRect();
    const qreal width = std::max<qreal>(1, std::ceil(measured.width()));
    const qreal height = std::max<qreal>(1, std::ceil(measured.height()));
    // Half the free space goes on each side, less the offset of the measured rectangle. A text of
    // 250.3 × 70.2 at offset 0 on 400 × 200 becomes 251 × 71 at (74.5, 64.5). Aligning grows it
    // outwards to whole points, (74, 64) with 252 × 72, so no edge is cut.
    const QRectF frame = QRectF((m_canvasSize.width() - width) * 0.5 - measured.x(),
        (m_canvasSize.height() - height) * 0.5 - measured.y(), width, height)
                             .toAlignedRect();

    if (!m_timeLayer)
        return;
    {
        // Frame and text change in one transaction, so a text of another width moves to its new
        // centre together with its characters.
        const LayerFaceHelpers::TickTransaction transaction(tickDuration);
        m_timeLayer->setFrame(frame);
        m_timeLayer->setString(string);
    }
    // Comes after the new string is set, for the same contrast with the text colour as in
    // makeLayer.
    if (restyles)
        ClockFaceStyle::applyLayerShadow(
            ClockFaceStyle::ShadowLevel::primary, transparent, *m_timeLayer, palette);
}
