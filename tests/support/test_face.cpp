/*
 * Builds a face from plain coloured layers and records updates, activations and snapshot sizes in
 * a log shared between instances. makeLayer creates the tree and remembers the painted rectangle
 * and the optional slot patch; update later changes their colour or visibility from the settings.
 * makeView wraps the same tree in a view.
 */
#include "support/test_face.h"

#include "kit/graphics/layer.h"
#include "kit/views/view.h"
#include "settings/complication_config.h"
#include "settings/user_settings.h"

TestFace::TestFace(QString id, std::shared_ptr<TestFaceLog> log, TestFaceOptions options)
    : m_id(std::move(id))
    , m_log(std::move(log))
    , m_options(options)
{
    ++m_log->instances;
}

std::shared_ptr<kit::Layer> TestFace::makeLayer(QSizeF size)
{
    auto root = std::make_shared<kit::Layer>();
    root->setFrame(QRectF(QPointF(), size));
    root->setBackgroundColor(m_options.faintBackdrop ? QColor(255, 255, 255, 20) : QColor(Qt::transparent));
    auto painted = std::make_shared<kit::Layer>();
    painted->setName(QStringLiteral("test.painted"));
    // Layers are y-up: the unit rect's top edge is measured from the top.
    const QRectF unit = m_options.paintedRect;
    // The default rect (0.25, 0.25, 0.5, 0.25) on a 200x100 canvas becomes x 50, y 50, 100 wide,
    // 25 high: its upper edge is at 75, which is 25 below the top.
    painted->setFrame(QRectF(unit.x() * size.width(), (1 - unit.bottom()) * size.height(),
        unit.width() * size.width(), unit.height() * size.height()));
    painted->setBackgroundColor(QColor(220, 40, 40));
    root->addSublayer(painted);
    // Held weakly, so the face does not keep the tree alive. A further makeLayer call redirects
    // updates to the newest tree.
    m_painted = painted;
    if (m_options.drawsSlotAssignment && !m_options.slotList.isEmpty()) {
        const QRectF slot = m_options.slotList.first().normalizedFrame;
        auto patch = std::make_shared<kit::Layer>();
        patch->setName(QStringLiteral("test.slot"));
        patch->setFrame(QRectF(slot.x() * size.width(), (1 - slot.bottom()) * size.height(),
            slot.width() * size.width(), slot.height() * size.height()));
        // Stays hidden until an update finds an assignment.
        patch->setHidden(true);
        root->addSublayer(patch);
        m_slotPatch = patch;
    }
    return root;
}

std::unique_ptr<kit::View> TestFace::makeView(QSizeF size)
{
    if (!m_options.drawsWithView)
        return nullptr;
    auto view = std::make_unique<kit::View>(makeLayer(size));
    view->setFrame(QRectF(QPointF(), size));
    return view;
}

void TestFace::update(const QDateTime &date)
{
    ++m_log->updates;
    m_log->lastUpdate = date;
    // Without settings only the count and the date are recorded.
    if (!m_options.settings)
        return;
    const auto &context = m_options.settings->renderContextState();
    m_log->updateDisplays.append(context.currentRenderingDisplayId());
    m_log->updateSuppressed.append(context.isComplicationSuppressed());
    // With no colour chosen, the rectangle returns to the red that makeLayer gave it.
    if (const std::shared_ptr<kit::Layer> painted = m_painted.lock();
        painted && m_options.paintsInContentColor)
        painted->setBackgroundColor(m_options.settings->contentColor().value_or(QColor(220, 40, 40)));
    // The patch exists only if the slot list was not empty, so first() is valid here.
    if (const std::shared_ptr<kit::Layer> patch = m_slotPatch.lock()) {
        const ComplicationConfig config
            = m_options.settings->complicationConfig(m_id, context.currentRenderingDisplayId());
        const auto assigned = config.slotAssignments.constFind(m_options.slotList.first().id);
        patch->setHidden(assigned == config.slotAssignments.cend());
        // Steps of 47 degrees keep the hues of different kinds apart: 1 gives 47, and 8 gives 376,
        // which wraps to 16.
        if (assigned != config.slotAssignments.cend())
            patch->setBackgroundColor(QColor::fromHsv((int(*assigned) * 47) % 360, 200, 230));
    }
}

void TestFace::setActive(bool active)
{
    m_log->activations.append(active);
}

QImage TestFace::snapshotImage(qreal width, qreal height, qreal scale)
{
    m_log->snapshotSizes.append(QSizeF(width, height));
    return ClockFace::snapshotImage(width, height, scale);
}

std::optional<QRectF> TestFace::contentBounds(QSizeF) const
{
    return m_options.declaredBounds;
}

// The maker holds its own copies, so every face it creates reports to the same log.
FaceRegistry::Entry testFaceEntry(
    const QString &id, std::shared_ptr<TestFaceLog> log, TestFaceOptions options)
{
    return { id, ScreenSaverCadence::seconds,
        [id, log, options] { return std::make_unique<TestFace>(id, log, options); } };
}
