/*
 * Serves one shared AdageState in three ways: as a live view, as a still image and as an estimate
 * of the drawn area. Ticks enter through update(), which passes the date, the adopted display and
 * the face id on to the state; a view listens to that state by itself, so the face keeps no
 * pointer to the views it hands out. Live views are brought to the present and observe day
 * changes, while snapshots use the render date. contentBounds() stands apart: it works from the
 * canvas size, measured text and the clock setting, without the state.
 */
#include "faces/adage/adage_face.h"

#include "complications/face_environment_keys.h"
#include "faces/adage/adage_state.h"
#include "faces/adage/adage_view.h"
#include "faces/core/hosted_face_helpers.h"
#include "faces/core/system_serif_font_provider.h"
#include "kit/clock.h"
#include "kit/localization.h"
#include "kit/views/view_image.h"
#include "settings/clock_text.h"

#include <QtMath>

#include <algorithm>

namespace {

qreal lineHeight(const kit::Font &font)
{
    // Rounded up to whole points and at least 1, so a font without metrics still counts as a line.
    return std::max(qreal(1), std::ceil(font.ascender() - font.descender() + font.leading()));
}

} // namespace

QString AdageFace::faceId()
{
    return QStringLiteral("serif-quote");
}

AdageFace::AdageFace()
    : m_tagline(kit::tr("Time in classic typography with a daily quote"))
    , m_badges { kit::tr("Serif"), kit::tr("Quote") }
    , m_state(std::make_shared<AdageState>())
{
}

AdageFace::~AdageFace() = default;

QString AdageFace::id() const
{
    return faceId();
}

QString AdageFace::name() const
{
    return QStringLiteral("Adage");
}

FaceCategory AdageFace::category() const
{
    return FaceCategory::numeric;
}

QString AdageFace::tagline() const
{
    return m_tagline;
}

QStringList AdageFace::galleryBadges() const
{
    return m_badges;
}

std::shared_ptr<kit::Layer> AdageFace::makeLayer(QSizeF size)
{
    return makeClearFaceLayer(m_displayId, size);
}

// The display is adopted first because update() reads the settings for it. The frame is set and
// laid out here so that the caller receives a view whose parts already have their places.
std::unique_ptr<kit::View> AdageFace::makeView(QSizeF size)
{
    adoptRenderingDisplayId(m_displayId);
    m_state->start();
    // The present, not the render date: a live view starts from now. The state is brought there before
    // the view is built, so its digits start on the time of now instead of rolling to it.
    update(kit::Clock::current().now());
    auto view = std::make_unique<AdageView>(m_state);
    setComplicationSlotEnvironmentValues(*view, m_displayId);
    view->setFrame(QRectF(QPointF(), size));
    view->layoutSubtreeIfNeeded();
    return view;
}

void AdageFace::update(const QDateTime &date)
{
    m_state->update(date, m_displayId, faceId());
}

void AdageFace::setActive(bool active)
{
    if (active)
        m_state->start();
    else
        m_state->stopObservingDayChanges();
}

// Draws a temporary view on the face's own state. The snapshot flag has to be in the view's
// environment before rendering, and this path does not start the observation of day changes.
QImage AdageFace::snapshotImage(qreal width, qreal height, qreal scale)
{
    update(faceRenderDate(kit::Clock::current().now()));
    AdageView view(m_state);
    setComplicationSlotEnvironmentValues(view, m_displayId);
    view.setEnvironmentValue<SnapshotModeKey>(true);
    return kit::renderViewImage(view, scale, kit::ProposedSize(QSizeF(width, height)));
}

qreal AdageFace::boundsTimeFontSize(qreal width, qreal height)
{
    return AdageState::fittingFontSize(QStringLiteral("88:88"),
        [](qreal size) { return SystemSerifFontProvider::serifFontOrSystem(size, kit::FontWeight::light); }, width,
        height);
}

std::optional<QRectF> AdageFace::contentBounds(QSizeF size) const
{
    const qreal w = size.width();
    const qreal h = size.height();
    // Written as a negation so that NaN is turned away together with zero and negative sizes; the
    // divisions at the end rely on it.
    if (!(w > 0) || !(h > 0))
        return std::nullopt;
    const qreal mx = w * 0.06;
    const qreal my = h * 0.06;
    const qreal aw = std::max(qreal(1), w - 2 * mx);
    const qreal ah = std::max(qreal(1), h - 2 * my);

    const qreal ts = boundsTimeFontSize(aw, ah * 0.5);
    const qreal timeWidth = AdageState::textSize(QStringLiteral("88:88"),
        SystemSerifFontProvider::serifFontOrSystem(ts, kit::FontWeight::light)).width();
    const qreal periodWidth = uses24HourClock()
        ? 0
        : AdageState::textSize(QStringLiteral("PM"),
              SystemSerifFontProvider::serifFontOrSystem(ts * 0.22, kit::FontWeight::regular)).width()
            + ts * 0.12;
    const qreal tw = std::min(aw, ts * 0.08 + timeWidth + periodWidth);

    const qreal qs = std::max(qreal(10), h * 0.028);
    const kit::Font quoteFont = SystemSerifFontProvider::serifFontOrSystem(qs, kit::FontWeight::regular);
    const kit::Font authorFont
        = SystemSerifFontProvider::serifFontOrSystem(std::max(qreal(9), qs * 0.85), kit::FontWeight::regular);
    const qreal quoteWidth = AdageState::textSize(
        QStringLiteral("\u201CIf you judge people, you have no time to love them.\u201D"), quoteFont).width();
    // At least 34% of the box: in a box 880 wide the content counts as 299.2 wide or more, however
    // short the text, and as 880 at most.
    const qreal cw = std::min(aw, std::max(tw, std::min(aw, std::max(quoteWidth, aw * 0.34))));

    const qreal qh = std::min(ah * 0.37, qs * 0.45 + 3 * lineHeight(quoteFont) + lineHeight(authorFont));
    // With ah at 440 this is 220 for the time, 26.4, the rule's 1, 26.4 and at most 162.8 for the
    // quote, 436.6 in all.
    const qreal ch = std::min(ah, ah * 0.5 + ah * 0.06 + 1 + ah * 0.06 + qh);
    // In fractions of the canvas, not points: a 1000 × 500 canvas has margins of 60 and 30, so the
    // origin is (0.06, 0.06).
    return QRectF(mx / w, my / h, cw / w, ch / h);
}
