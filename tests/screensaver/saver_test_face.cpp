/*
 * Provides a clock face that draws almost nothing and instead records how it is used. The registry
 * entry's factory builds the face, and each layer, view, update or activation then appends to a
 * log shared with the test, which can therefore outlive the face. Builds and updates also note the
 * rendering state found in the settings at that moment, so a test can tell whether the caller had
 * set it beforehand.
 */
#include "saver_test_face.h"

#include "kit/graphics/layer.h"
#include "settings/user_settings.h"

namespace {

class SaverTestFace final : public ClockFace
{
public:
    SaverTestFace(QString id, std::shared_ptr<SaverFaceLog> log, UserSettings &settings, bool drawsWithView)
        : m_id(std::move(id))
        , m_log(std::move(log))
        , m_settings(settings)
        , m_drawsWithView(drawsWithView)
    {
    }

    QString id() const override { return m_id; }
    QString name() const override { return m_id; }
    FaceCategory category() const override { return FaceCategory::numeric; }
    QString tagline() const override { return {}; }

    std::shared_ptr<kit::Layer> makeLayer(QSizeF size) override
    {
        record(size);
        auto root = std::make_shared<kit::Layer>();
        root->setFrame(QRectF(QPointF(), size));
        auto block = std::make_shared<kit::Layer>();
        // A white block over the middle half: for 200 by 100 it starts at 50, 25 and measures 100
        // by 50, leaving the margin undrawn.
        block->setFrame(QRectF(size.width() * 0.25, size.height() * 0.25, size.width() * 0.5, size.height() * 0.5));
        block->setBackgroundColor(QColor(255, 255, 255));
        root->addSublayer(block);
        return root;
    }

    std::unique_ptr<kit::View> makeView(QSizeF size) override
    {
        // Returns before recording, so a face without a view adds no size to the log.
        if (!m_drawsWithView)
            return nullptr;
        record(size);
        return std::make_unique<kit::View>();
    }

    void update(const QDateTime &date) override
    {
        const UserSettingsRenderContextState &context = m_settings.renderContextState();
        m_log->updates.append(date);
        m_log->updateScreenSaverFlags.append(context.isScreenSaverRendering());
        // The stack must hold a date when update is called.
        m_log->updateRenderDates.append(context.renderingDateContextStack().top());
        m_log->updateOverrides.append(m_settings.previewOverrideState().previewBackgroundOverride());
        m_log->updateOverrideDisplays.append(m_settings.previewOverrideState().previewBackgroundOverrideDisplayId());
    }

    void setActive(bool active) override { m_log->activations.append(active); }

private:
    void record(QSizeF size)
    {
        m_log->builtSizes.append(size);
        m_log->builtInScreenSaverContext.append(m_settings.renderContextState().isScreenSaverRendering());
    }

    QString m_id;
    std::shared_ptr<SaverFaceLog> m_log;
    UserSettings &m_settings;
    bool m_drawsWithView;
};

} // namespace

FaceRegistry::Entry saverFaceEntry(const QString &id, ScreenSaverCadence cadence,
    std::shared_ptr<SaverFaceLog> log, UserSettings &settings, bool makes, bool drawsWithView)
{
    FaceRegistry::Entry entry;
    entry.id = id;
    entry.cadence = cadence;
    if (makes) {
        // The settings are captured by reference and must outlive the entry and its faces; the log
        // is shared.
        entry.make = [id, log, &settings, drawsWithView] {
            return std::make_unique<SaverTestFace>(id, log, settings, drawsWithView);
        };
    }
    return entry;
}
