#include "faces/metric/metric_face.h"

#include "complications/complication_editing_state.h"
#include "complications/face_environment_keys.h"
#include "faces/core/hosted_face_helpers.h"
#include "faces/core/inline_date_slot.h"
#include "faces/metric/metric_view.h"
#include "kit/clock.h"
#include "kit/localization.h"
#include "kit/views/view_image.h"

QString MetricFace::faceId()
{
    return QStringLiteral("kilo-time");
}

MetricFace::MetricFace()
    : m_tagline(kit::tr("The day as a decimal from 0 to 1,000"))
    , m_badges { kit::tr("Decimal") }
    , m_state(std::make_shared<MetricState>())
{
}

MetricFace::~MetricFace() = default;

QString MetricFace::id() const
{
    return faceId();
}

QString MetricFace::name() const
{
    return QStringLiteral("Metric");
}

FaceCategory MetricFace::category() const
{
    return FaceCategory::data;
}

QString MetricFace::tagline() const
{
    return m_tagline;
}

QStringList MetricFace::galleryBadges() const
{
    return m_badges;
}

std::shared_ptr<kit::Layer> MetricFace::makeLayer(QSizeF size)
{
    return makeClearFaceLayer(m_displayId, size);
}

std::unique_ptr<MetricView> MetricFace::buildView() const
{
    return std::make_unique<MetricView>(m_state, m_displayId, ComplicationEditingState::shared());
}

std::unique_ptr<kit::View> MetricFace::makeView(QSizeF size)
{
    adoptRenderingDisplayId(m_displayId);
    // The state reaches now before the view is built, so its digits start there instead of rolling to it.
    update(kit::Clock::current().now());
    std::unique_ptr<MetricView> view = buildView();
    setComplicationSlotEnvironmentValues(*view, m_displayId);
    view->setFrame(QRectF(QPointF(), size));
    // Laid out before the host takes it: a layout asked for by a view without a superview reaches no host.
    view->layoutSubtreeIfNeeded();
    return view;
}

void MetricFace::update(const QDateTime &date)
{
    m_state->date.set(date);
}

void MetricFace::setActive(bool active)
{
    m_state->isActive.set(active);
}

QImage MetricFace::snapshotImage(qreal width, qreal height, qreal scale)
{
    update(faceRenderDate(kit::Clock::current().now()));
    std::unique_ptr<MetricView> view = buildView();
    // Slot borders of a still image match no display.
    setComplicationSlotEnvironmentValues(*view, std::nullopt);
    view->setEnvironmentValue<SnapshotModeKey>(true);
    return kit::renderViewImage(*view, scale, kit::ProposedSize(QSizeF(width, height)));
}

QList<ComplicationSlot> MetricFace::complicationSlots(QSizeF) const
{
    return { InlineDateSlot::declaration(QRectF(0.03, 0.03, 0.35, 0.1), QString::fromLatin1(dateSlotId)) };
}
