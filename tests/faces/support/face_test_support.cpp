/*
 * Gives the face tests scoped control over process-wide state, and ways to inspect what a face
 * draws. Most of the guards note the present value on construction, write their own, and write the
 * old one back on destruction, so guards of one kind must end in the reverse order of their
 * creation, as local variables do. SlotChoice differs: it clears its face's assignments instead of
 * restoring earlier ones. The snapshot helpers build on the guards, holding settings and render
 * context in place while a face draws.
 */
#include "face_test_support.h"

#include "complications/complication_editing_state.h"
#include "faces/core/clock_face.h"
#include "kit/graphics/layer.h"
#include "kit/test_clock.h"
#include "settings/complication_config.h"
#include "settings/user_settings.h"
#include "support/approved_image.h"

namespace FaceTestSupport {

namespace {

// Reads the same six settings that Settings::apply() writes. A field added to SettingsChoice
// belongs in both, or its value would carry over into later tests.
SettingsChoice currentChoice(const UserSettings &store)
{
    SettingsChoice choice;
    choice.background = store.backgroundPreset();
    choice.customSolidColor = store.customSolidColor();
    choice.showsSeconds = store.showsSeconds();
    choice.timeFormat = store.timeFormat();
    choice.contentColorMode = store.contentColorMode();
    choice.customContentColor = store.customContentColor();
    return choice;
}

// Adds a layer before its sublayers, so the first entry found is the one nearest the start of the
// tree.
void collect(const kit::Layer &layer, const QString &name, std::vector<kit::Layer *> &found, bool firstOnly)
{
    if (layer.name() == name) {
        // The search takes a const root, but callers go on to change the layers they get back.
        found.push_back(const_cast<kit::Layer *>(&layer));
        if (firstOnly)
            return;
    }
    for (const std::shared_ptr<kit::Layer> &sublayer : layer.sublayers()) {
        collect(*sublayer, name, found, firstOnly);
        // Ends the search at every level of the recursion once a deeper call has found a match.
        if (firstOnly && !found.empty())
            return;
    }
}

} // namespace

// The old values are read in the initialiser list, before the body overwrites them. An inner
// Settings thus saves the outer one's choice and returns to it.
Settings::Settings(kit::TestClock &clock, const SettingsChoice &choice)
    : m_clock(clock)
    , m_saved(currentChoice(UserSettings::shared()))
{
    apply(choice);
}

// Going through apply() also runs the follow-ups of the restoring setters, so the clock must
// outlive this object.
Settings::~Settings()
{
    apply(m_saved);
}

UserSettings &Settings::store() const
{
    return UserSettings::shared();
}

// Writes every field, not just those that differ, so a caller changing one setting passes its
// whole choice again. m_saved is left alone, and the destructor still returns to the values from
// before the first call.
void Settings::apply(const SettingsChoice &choice)
{
    UserSettings &settings = store();
    settings.setBackgroundPreset(choice.background);
    settings.setCustomSolidColor(choice.customSolidColor);
    settings.setShowsSeconds(choice.showsSeconds);
    settings.setTimeFormat(choice.timeFormat);
    settings.setContentColorMode(choice.contentColorMode);
    settings.setCustomContentColor(choice.customContentColor);
    // Runs the queued follow-ups now; otherwise they would still be pending when the caller
    // updates a face.
    m_clock.drain();
}

RenderContext::RenderContext(const std::optional<QString> &displayId, const std::optional<QDateTime> &date)
{
    auto &context = UserSettings::shared().renderContextState();
    // The display is pushed even when it is empty, so the destructor can pop it unconditionally;
    // the date goes on its stack only if given, which m_pushedDate records.
    context.renderingDisplayContextStack().push(displayId);
    if (date) {
        context.renderingDateContextStack().push(*date);
        m_pushedDate = true;
    }
}

RenderContext::~RenderContext()
{
    auto &context = UserSettings::shared().renderContextState();
    if (m_pushedDate)
        context.renderingDateContextStack().pop();
    context.renderingDisplayContextStack().pop();
}

ReduceMotion::ReduceMotion(bool reduceMotion)
{
    auto fake = std::make_unique<kit::FakeReduceMotionSource>(reduceMotion);
    // The pointer is taken before ownership moves to AccessibilitySettings. It serves set() and is
    // valid only while this source is installed.
    m_fake = fake.get();
    m_previous = kit::AccessibilitySettings::setSource(std::move(fake));
}

ReduceMotion::~ReduceMotion()
{
    kit::AccessibilitySettings::setSource(std::move(m_previous));
}

ClockLanguageChoice::ClockLanguageChoice(ClockLanguage language)
    : m_saved(UserSettings::shared().clockLanguage())
{
    set(language);
}

ClockLanguageChoice::~ClockLanguageChoice()
{
    set(m_saved);
}

void ClockLanguageChoice::set(ClockLanguage language)
{
    UserSettings::shared().setClockLanguage(language);
}

// Assigns nothing yet: the slot keeps its state until set() is called.
SlotChoice::SlotChoice(kit::TestClock &clock, QString faceId, QString slotId)
    : m_clock(clock)
    , m_faceId(std::move(faceId))
    , m_slotId(std::move(slotId))
{
}

SlotChoice::~SlotChoice()
{
    set(std::nullopt);
    // The editing state is held apart from the stored assignments, so clearing the slot does not
    // end it.
    ComplicationEditingState &editing = ComplicationEditingState::shared();
    editing.isEditing().set(false);
    editing.faceId().set(std::nullopt);
}

void SlotChoice::set(std::optional<ComplicationType> kind)
{
    // Starts from an empty configuration, so what is stored names this slot alone, or no slot when
    // there is no kind.
    ComplicationConfig config;
    if (kind)
        config.slotAssignments.insert(m_slotId, *kind);
    UserSettings::shared().persistComplicationConfig(config, m_faceId, {});
    m_clock.drain();
}

// Stops at the first match and returns null if there is none.
kit::Layer *findLayer(const kit::Layer &root, const QString &name)
{
    std::vector<kit::Layer *> found;
    collect(root, name, found, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<kit::Layer *> findLayers(const kit::Layer &root, const QString &name)
{
    std::vector<kit::Layer *> found;
    collect(root, name, found, false);
    return found;
}

QString approvedImagePath(const QString &name)
{
    return QStringLiteral(TOVIRA_APPROVED_IMAGES_DIR) + QLatin1Char('/') + name + QStringLiteral(".png");
}

testing::AssertionResult snapshotMatchesApproved(ClockFace &face, const QDateTime &date, QSizeF size,
    qreal scale, const QString &name, const std::optional<QString> &displayId)
{
    // Needs a name: an unnamed temporary would pop the date and display again before the image is
    // drawn.
    const RenderContext context(displayId, date);
    const QImage image = face.snapshotImage(size.width(), size.height(), scale);
    return matchesApprovedImage(image, approvedImagePath(name));
}

void expectSnapshotsMatchApproved(const std::function<std::unique_ptr<ClockFace>()> &makeFace,
    const QString &prefix, BackgroundPreset opaque, SettingsChoice choice, const QDateTime &date,
    kit::TestClock &clock)
{
    struct Case
    {
        const char *look;
        bool transparent;
        QSizeF size;
        qreal scale;
    };
    const Case cases[] = {
        { "opaque-1920x1080@1", false, QSizeF(1920, 1080), 1 },
        { "transparent-1920x1080@1", true, QSizeF(1920, 1080), 1 },
        { "opaque-3840x2160@2", false, QSizeF(3840, 2160), 2 },
        { "transparent-3840x2160@2", true, QSizeF(3840, 2160), 2 },
    };
    clock.setNow(date);
    for (const Case &c : cases) {
        const QString name = prefix + QLatin1Char('-') + QLatin1String(c.look);
        SCOPED_TRACE(name.toStdString());
        choice.background = c.transparent ? BackgroundPreset::transparent : opaque;
        // Declared before the face, so the face is built under these settings and destroyed before
        // they are restored.
        const Settings settings(clock, choice);
        const std::unique_ptr<ClockFace> face = makeFace();
        // A mismatch does not end the loop, so one run reports on all four images.
        EXPECT_TRUE(snapshotMatchesApproved(*face, date, c.size, c.scale, name));
    }
}

} // namespace FaceTestSupport
