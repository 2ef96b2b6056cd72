#pragma once

#include "kit/accessibility_settings.h"
#include "settings/background_preset.h"
#include "settings/complication_type.h"
#include "settings/content_color_mode.h"
#include "settings/settings_value_types.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ClockFace;
class UserSettings;

namespace kit {
class Layer;
class TestClock;
} // namespace kit

// What the face tests share. Faces read the shared settings store (UserSettings::shared()), which each
// test binary starts on a fresh defaults domain of its own (test_main's fresh config folder); the helpers
// below set what a test chooses and put everything back when they go, so tests do not see each other.
namespace FaceTestSupport {

// The settings a face test draws with.
struct SettingsChoice
{
    BackgroundPreset background = BackgroundPreset::charcoal; // transparent: over the wallpaper
    std::optional<QColor> customSolidColor; // for BackgroundPreset::customSolid
    bool showsSeconds = false;
    TimeFormatPreference timeFormat = TimeFormatPreference::twentyFourHour;
    ContentColorMode contentColorMode = ContentColorMode::automatic;
    std::optional<QColor> customContentColor;
};

// Sets a choice on the shared store for as long as it lives (the queued follow-ups of the setters run on
// `clock`), then restores the values it found.
class Settings
{
public:
    Settings(kit::TestClock &clock, const SettingsChoice &choice = {});
    ~Settings();
    Settings(const Settings &) = delete;
    Settings &operator=(const Settings &) = delete;

    UserSettings &store() const;
    // Changes the choice in place.
    void apply(const SettingsChoice &choice);

private:
    kit::TestClock &m_clock;
    SettingsChoice m_saved;
};

// Pushes a display and a date on the shared store's render context, as hosts do around every call into a
// face, and pops them when it goes.
class RenderContext
{
public:
    explicit RenderContext(const std::optional<QString> &displayId, const std::optional<QDateTime> &date = {});
    ~RenderContext();
    RenderContext(const RenderContext &) = delete;
    RenderContext &operator=(const RenderContext &) = delete;

private:
    bool m_pushedDate = false;
};

// Installs a Reduce Motion answer for as long as it lives, then the source it replaced.
class ReduceMotion
{
public:
    explicit ReduceMotion(bool reduceMotion = false);
    ~ReduceMotion();
    ReduceMotion(const ReduceMotion &) = delete;
    ReduceMotion &operator=(const ReduceMotion &) = delete;

    void set(bool reduceMotion) { m_fake->setReduceMotion(reduceMotion); }

private:
    kit::FakeReduceMotionSource *m_fake;
    std::unique_ptr<kit::ReduceMotionSource> m_previous;
};

// Sets the clock language for as long as it lives, then the one it found.
class ClockLanguageChoice
{
public:
    explicit ClockLanguageChoice(ClockLanguage language);
    ~ClockLanguageChoice();
    ClockLanguageChoice(const ClockLanguageChoice &) = delete;
    ClockLanguageChoice &operator=(const ClockLanguageChoice &) = delete;

    void set(ClockLanguage language);

private:
    ClockLanguage m_saved;
};

// One slot of a face on the shared store and the shared editing state: assigns the slot's kind as the
// editor stores it (the queued follow-ups run on `clock`), and when it goes, removes the face's
// assignments and ends any editing.
class SlotChoice
{
public:
    SlotChoice(kit::TestClock &clock, QString faceId, QString slotId);
    ~SlotChoice();
    SlotChoice(const SlotChoice &) = delete;
    SlotChoice &operator=(const SlotChoice &) = delete;

    // None: no assignment, so the slot shows its default.
    void set(std::optional<ComplicationType> kind);

private:
    kit::TestClock &m_clock;
    QString m_faceId;
    QString m_slotId;
};

// Layers of a tree by name, depth first, the root included (masks are not searched).
kit::Layer *findLayer(const kit::Layer &root, const QString &name);
std::vector<kit::Layer *> findLayers(const kit::Layer &root, const QString &name);

// The face's still image at `date` (pushed on the render context with `displayId`), `size` points at
// `scale`, compared with the approved PNG "<name>.png" of tests/faces/approved (matchesApprovedImage).
testing::AssertionResult snapshotMatchesApproved(ClockFace &face, const QDateTime &date, QSizeF size,
    qreal scale, const QString &name, const std::optional<QString> &displayId = std::nullopt);
// The four approved snapshots of a face at `date`, each from a fresh face of `makeFace` with `choice`
// and the wall clock of `clock` set to `date` (a new tree shows the present): "<prefix>-opaque-…" over
// `opaque` and "<prefix>-transparent-…" over the wallpaper, at 1920x1080@1 and 3840x2160@2.
void expectSnapshotsMatchApproved(const std::function<std::unique_ptr<ClockFace>()> &makeFace,
    const QString &prefix, BackgroundPreset opaque, SettingsChoice choice, const QDateTime &date,
    kit::TestClock &clock);
// The path of the approved image "<name>.png".
QString approvedImagePath(const QString &name);

} // namespace FaceTestSupport
