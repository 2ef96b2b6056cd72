/*
 * Connects the Platform face to the hosts that show it: fixed texts and a category for the
 * gallery, views for the screen, an image for stills. Views and image draw from the one m_state,
 * so update and setActive only write values there and the views follow.
 */
#include "faces/platform/platform_face.h"

#include "complications/complication_editing_state.h"
#include "complications/face_environment_keys.h"
#include "faces/core/hosted_face_helpers.h"
#include "faces/core/inline_date_slot.h"
#include "faces/platform/platform_view.h"
#include "kit/clock.h"
#include "kit/localization.h"
#include "kit/views/view_image.h"

QString PlatformFace::faceId()
{
    return QStringLiteral("metro-timetable");
}

PlatformFace::PlatformFace()
    : m_tagline(kit::tr("Left-aligned digits, station-board style"))
    , m_badges { kit::tr("Monospace") }
    , m_state(std::make_shared<PlatformState>())
{
}

PlatformFace::~PlatformFace() = default;

QString PlatformFace::id() const
{
    return faceId();
}

QString PlatformFace::name() const
{
    return QStringLiteral("Platform");
}

FaceCategory PlatformFace::category() const
{
    return FaceCategory::numeric;
}

QString PlatformFace::tagline() const
{
    return m_tagline;
}

QStringList PlatformFace::galleryBadges() const
{
    return m_badges;
}

std::shared_ptr<kit::Layer> PlatformFace::makeLayer(QSizeF size)
{
    return makeClearFaceLayer(m_displayId, size);
}

std::unique_ptr<kit::View> PlatformFace::makeView(QSizeF size)
{
    // Comes before the view is built, which receives the display id in its constructor and chooses
    // palette and settings by it.
    adoptRenderingDisplayId(m_displayId);
    auto view = std::make_unique<PlatformView>(m_state, m_displayId, ComplicationEditingState::shared());
    setComplicationSlotEnvironmentValues(*view, m_displayId);
    view->setFrame(QRectF(QPointF(), size));
    // The date has to be in the state before the forced layout below, which evaluates the first
    // content from it.
    update(kit::Clock::current().now());
    view->layoutSubtreeIfNeeded();
    return view;
}

void PlatformFace::update(const QDateTime &date)
{
    m_state->date.set(date);
}

void PlatformFace::setActive(bool active)
{
    m_state->isActive.set(active);
}

QImage PlatformFace::snapshotImage(qreal width, qreal height, qreal scale)
{
    // The temporary view has no date of its own: it reads the shared state, so the date is
    // published there first.
    update(faceRenderDate(kit::Clock::current().now()));
    PlatformView view(m_state, m_displayId, ComplicationEditingState::shared());
    view.setEnvironmentValue<SnapshotModeKey>(true);
    // The slot highlight modes as the render context asks; a still image names no display.
    setComplicationSlotEnvironmentValues(view, std::nullopt);
    return kit::renderViewImage(view, scale, kit::ProposedSize(QSizeF(width, height)));
}

QList<ComplicationSlot> PlatformFace::complicationSlots(QSizeF) const
{
    return { InlineDateSlot::declaration(QRectF(0.05, 0.5, 0.5, 0.12)) };
}
