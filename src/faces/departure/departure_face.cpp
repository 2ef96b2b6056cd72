/*
 * Turns the local time, the user's settings and the wallpaper into the values of the shared
 * DepartureState, and makes the views that draw it. update() does the deriving: digits and colon
 * from the time, the panel palette from the theme, then text colours whose alphas are raised until
 * they read on that palette. makeView and snapshotImage call update() before buildView(), because
 * a view takes the state's values when it is constructed and after that reacts to changes. Slot
 * and content rectangles come from DepartureLayout, as fractions of the canvas.
 */
#include "faces/departure/departure_face.h"

#include "complications/complication_editing_state.h"
#include "complications/face_environment_keys.h"
#include "faces/core/hosted_face_helpers.h"
#include "faces/core/inline_date_slot.h"
#include "faces/core/layer_face_helpers.h"
#include "faces/departure/departure_layout.h"
#include "faces/departure/departure_state.h"
#include "faces/departure/departure_view.h"
#include "kit/clock.h"
#include "kit/localization.h"
#include "kit/views/view_image.h"
#include "settings/clock_text.h"
#include "settings/color_functions.h"
#include "settings/complication_config.h"
#include "settings/text_contrast.h"
#include "settings/user_settings.h"

#include <algorithm>

namespace {

// Replaces the alpha instead of multiplying it: a colour that comes in at 0.5 leaves at 0.85 when
// 0.85 is asked for.
QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

// Kept in lower case because update() searches for it in the lower-cased token.
const QString macintoshProvider = QStringLiteral("provider:com.apple.wallpaper.choice.macintosh");
// What the digits and the date line read at against what lies under them, at least: 4.5:1, with a little
// to spare for the rounding of the painted pixels to 8 bits.
constexpr double readableTextContrast = 4.6;

} // namespace

QString DepartureFace::faceId()
{
    return QStringLiteral("flip-type");
}

const QList<ComplicationType> &DepartureFace::allowedDateKinds()
{
    return dateSlotComplicationKinds();
}

ComplicationType DepartureFace::resolveDateKind(
    const UserSettings &settings, const std::optional<QString> &displayId)
{
    return InlineDateSlot::resolveKind(settings, faceId(), displayId);
}

qreal DepartureFace::displayScale(const std::optional<QString> &displayId)
{
    return LayerFaceHelpers::displayScale(displayId);
}

DepartureFace::DepartureFace()
    : m_tagline(kit::tr("Airport-style flip clock with rolling date"))
    , m_badges { kit::tr("Flip clock") }
    , m_state(std::make_shared<DepartureState>())
{
}

DepartureFace::~DepartureFace() = default;

QString DepartureFace::id() const
{
    return faceId();
}

QString DepartureFace::name() const
{
    return QStringLiteral("Departure");
}

FaceCategory DepartureFace::category() const
{
    return FaceCategory::numeric;
}

QString DepartureFace::tagline() const
{
    return m_tagline;
}

QStringList DepartureFace::galleryBadges() const
{
    return m_badges;
}

std::shared_ptr<kit::Layer> DepartureFace::makeLayer(QSizeF size)
{
    return makeClearFaceLayer(m_displayId, size);
}

std::unique_ptr<DepartureView> DepartureFace::buildView() const
{
    auto view = std::make_unique<DepartureView>(m_state, m_displayId, ComplicationEditingState::shared());
    setComplicationSlotEnvironmentValues(*view, m_displayId);
    return view;
}

std::unique_ptr<kit::View> DepartureFace::makeView(QSizeF size)
{
    adoptRenderingDisplayId(m_displayId);
    // The present, not the render date: a live view starts from now. The state is brought there before
    // the view is built, so its panels start on the digits of now instead of flipping to them.
    update(kit::Clock::current().now());
    std::unique_ptr<DepartureView> view = buildView();
    // The view sizes its panels from its bounds, so the frame has to be set before the layout is
    // asked for.
    view->setFrame(QRectF(QPointF(), size));
    // Laid out before the host takes it: a layout asked for by a view without a superview reaches no
    // host.
    view->layoutSubtreeIfNeeded();
    return view;
}

void DepartureFace::update(const QDateTime &date)
{
    const QTime time = date.toLocalTime().time();
    UserSettings &settings = UserSettings::shared();
    const bool showsSeconds = settings.showsSecondsForFace(faceId());

    const int hour = LayerFaceHelpers::displayedHour(time.hour());
    // A displayed hour of 9 at five past gives 0, 9, 0, 5.
    const DepartureState::Digits digits { hour / 10, hour % 10, time.minute() / 10, time.minute() % 10 };
    // With seconds shown the colon is lit on even seconds and dim on odd ones; otherwise it stays
    // lit.
    const bool colonOn = !showsSeconds || time.second() % 2 == 0;

    const ThemePalette theme = settings.themePalette(m_displayId, date);
    const QColor foreground = theme.textPrimary;
    const bool isTransparent = theme.isTransparent;
    const std::optional<QString> token = settings.desktopWallpaperTraits(m_displayId).wallpaperVariantToken;
    const std::optional<QColor> flapColor = settings.departureFlapColor(faceId(), m_displayId);
    const bool onMacintosh = isTransparent && token && token->toLower().contains(macintoshProvider);
    DepartureDigitPalette palette
        = DepartureDigitPalette::make(flapColor, isTransparent, theme, onMacintosh, foreground, token);

    const ContentColorMode contentMode = settings.contentColorModeForFace(faceId(), m_displayId);
    QColor textBase = foreground;
    qreal upperAlpha = 0.85;
    // Here the panels take their colour from the flap colour or the wallpaper, so the foreground
    // may not stand out on them. Automatic mode may swap it; in the other modes the colour stays
    // and just its alpha is fitted below.
    if (flapColor || onMacintosh) {
        if (contentMode == ContentColorMode::automatic) {
            textBase = DepartureDigitPalette::readableDigitColor(
                foreground, palette.topBackground, palette.bottomBackground, palette.baseBackground);
        }
        upperAlpha = 0.86;
    }
    // The digits and the date line read at 4.5:1 on what lies under them: their alphas are raised as far
    // as that asks, and text that cannot reach it at any alpha gives way to white or dark.
    const QList<QColor> top = DepartureDigitPalette::halfGrounds(palette.topBackground, palette.baseBackground, true);
    const QList<QColor> bottom
        = DepartureDigitPalette::halfGrounds(palette.bottomBackground, palette.baseBackground, false);
    // One digit spans both halves, so its colour is tested against the grounds of the two
    // together, while the alphas are then fitted to each half by itself.
    const QList<QColor> halves = top + bottom;
    if (contentMode == ContentColorMode::automatic
        && contrastOver(withAlpha(textBase, 1.0), halves) < readableTextContrast) {
        const QColor white(Qt::white);
        textBase = contrastOver(darkTextColor(), halves) > contrastOver(white, halves) ? darkTextColor() : white;
    }
    palette.topText = withAlphaForContrast(withAlpha(textBase, upperAlpha), top, readableTextContrast);
    palette.bottomText = withAlphaForContrast(withAlpha(textBase, 0.95), bottom, readableTextContrast);
    // The unlit colon is dimmed to 0.22 instead of removed. It follows the foreground, not the
    // digit colour, as it stands between the panels and not on them.
    const QColor colonDotColor = withAlpha(foreground, colonOn ? 0.95 : 0.22);
    const QColor dateLabelColor = withAlphaForContrast(withAlpha(foreground, isTransparent ? 0.75 : 0.55),
        { palette.baseBackground }, readableTextContrast);

    DepartureState &state = *m_state;
    // The order matters to the view: its transparency handler reads the colon and label colours
    // from the state, so both are published before isTransparent.
    DepartureState::publishIfChanged(state.digits, digits);
    DepartureState::publishIfChanged(state.colonOn, colonOn);
    DepartureState::publishIfChanged(state.palette, palette);
    DepartureState::publishIfChanged(state.colonDotColor, colonDotColor);
    DepartureState::publishIfChanged(state.dateLabelColor, dateLabelColor);
    DepartureState::publishIfChanged(state.isTransparent, isTransparent);

    state.updateDateString(date, resolveDateKind(settings, m_displayId));
}

QImage DepartureFace::snapshotImage(qreal width, qreal height, qreal scale)
{
    // The state is shared, so a live view of this face is notified of the values for the render
    // date as well.
    update(faceRenderDate(kit::Clock::current().now()));
    std::unique_ptr<DepartureView> view = buildView();
    view->setEnvironmentValue<SnapshotModeKey>(true);
    view->setDisplayScale(scale);
    return kit::renderViewImage(*view, scale, kit::ProposedSize(QSizeF(width, height)));
}

QList<ComplicationSlot> DepartureFace::complicationSlots(QSizeF size) const
{
    const qreal width = size.width();
    const qreal height = size.height();
    // Laid out with the label even when the slot's kind is none, so an empty slot still has a
    // frame. On a 1000 × 600 canvas at scale 1 the box is x 155, y 147, 690 wide and 27 high,
    // which becomes 0.155, 0.245, 0.69, 0.045.
    const DepartureLayout layout = DepartureLayout::make(true, width, height, displayScale(m_displayId));
    const QRectF &date = layout.dateRect;
    const std::optional<QRectF> frame = ComplicationEditingState::sanitizedNormalizedRect(
        QRectF(date.x() / width, date.y() / height, date.width() / width, date.height() / height));

    return { InlineDateSlot::declaration(frame.value_or(QRectF(0.15, 0.3, 0.7, 0.1))) };
}

std::optional<QRectF> DepartureFace::contentBounds(QSizeF size) const
{
    const UserSettings &settings = UserSettings::shared();
    std::optional<QString> display = m_displayId;
    // A face that has not taken a display yet uses the one on top of the render context, for this
    // call only: the method is const and does not keep it.
    if (!display)
        display = settings.renderContextState().renderingDisplayContextStack().top().value_or(std::nullopt);
    const ComplicationType kind = resolveDateKind(settings, display);
    const qreal width = size.width();
    const qreal height = size.height();
    // Written as a negation so that NaN is refused along with zero and negative sizes, before the
    // divisions below.
    if (!(width > 0) || !(height > 0))
        return std::nullopt;
    const DepartureLayout layout
        = DepartureLayout::make(kind != ComplicationType::none, width, height, displayScale(display));

    QRectF content = layout.digitsRect;
    if (!layout.dateRectAbsent)
        content = content.united(layout.dateRect);
    // Margins around digits and label: on a 1000 × 600 canvas at scale 1, dx is max(9, 7.5) = 9
    // and dy is max(10.2, 11.016) = 11.016. Cutting the result to the canvas keeps the returned
    // fractions within 0 to 1.
    const qreal dx = std::max(layout.colonDotRadius, layout.panelWidth * 0.05);
    const qreal dy = std::max(layout.panelHeight * 0.05, layout.dateFontSize * 0.45);
    content = content.adjusted(-dx, -dy, dx, dy).intersected(QRectF(0, 0, width, height));
    if (!(content.width() > 0) || !(content.height() > 0))
        return std::nullopt;
    return QRectF(content.x() / width, content.y() / height, content.width() / width, content.height() / height);
}
