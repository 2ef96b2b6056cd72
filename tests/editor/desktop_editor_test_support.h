/*
 * Lets tests run the editor controller without a desktop: its collaborators are members of the
 * fixture, handed over by pointer or through callbacks that look at the members when called. A
 * test adjusts those members, optionally fills in the desktop windows, calls `make` and then reads
 * the lists the fake platform has gathered. Screens reach display ids through a source installed
 * in `SetUp` and removed in `TearDown`. The members must outlive the controller, which is why it
 * is declared last and destroyed first.
 */
#pragma once

// What the editing session's tests share: a face of chosen id and slots, a platform that records what
// the session asks of the desktop, and a fixture with two screens side by side, desktop windows that
// exist or not, and a controller over all of it on a test clock.
#include "complications/complication_editing_state.h"
#include "editor/desktop_editor_controller.h"
#include "faces/core/clock_face.h"
#include "kit/defaults.h"
#include "kit/platform/fake_screen_provider.h"
#include "kit/platform/null_window_roles.h"
#include "kit/test_clock.h"
#include "kit/views/screens.h"
#include "kit/widgets/window_roles.h"
#include "services/desktop_editor_controller_source.h"
#include "services/desktop_editor_state_source.h"
#include "settings/display_descriptor.h"
#include "settings/user_settings.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A face with nothing to draw, whose layer is null. The id and the slot count are all that tests
// vary, and the name is built from the id.
class EditorTestFace : public ClockFace
{
public:
    EditorTestFace(QString id, int slotCount)
        : m_id(std::move(id))
        , m_slotCount(slotCount)
    {
    }
    QString id() const override { return m_id; }
    QString name() const override { return m_id + QStringLiteral(" face"); }
    FaceCategory category() const override { return FaceCategory::numeric; }
    QString tagline() const override { return {}; }
    std::shared_ptr<kit::Layer> makeLayer(QSizeF) override { return nullptr; }
    void update(const QDateTime &) override { }
    QList<ComplicationSlot> complicationSlots(QSizeF) const override
    {
        QList<ComplicationSlot> result;
        // Slot ids count from zero: a count of 2 gives "slot0" and "slot1", a count of 0 an empty
        // list. All slots share one frame and the size passed in is ignored, so they can be told
        // apart by id only.
        for (int i = 0; i < m_slotCount; ++i) {
            ComplicationSlot slot;
            slot.id = QStringLiteral("slot%1").arg(i);
            slot.normalizedFrame = QRectF(0, 0, 0.1, 0.1);
            result.append(slot);
        }
        return result;
    }

private:
    QString m_id;
    int m_slotCount;
};

// Performs nothing on the real desktop. Calls are appended to lists in order, repeats included,
// while the policy and the hidden flags are kept up to date, so that later queries see the effect
// of earlier calls.
class FakeEditorPlatform : public EditorPlatform
{
public:
    ActivationPolicy activationPolicy() const override { return policy; }
    void setActivationPolicy(ActivationPolicy value) override
    {
        policy = value;
        policyChanges.append(value);
    }
    void activate(QWidget *keyWindow) override { activations.append(keyWindow); }
    // Empty until a test sets `mouse`, which stands for a pointer position that is not known.
    std::optional<QPointF> mouseLocation() const override { return mouse; }
    // A fixed id, so a test can list a program with processId 100 to put the editor's own process
    // among the running ones.
    qint64 processId() const override { return 100; }
    QList<RunningApplication> runningApplications() const override { return applications; }
    void hide(const RunningApplication &application) override
    {
        hidden.append(application.processId);
        // Matches by process id and keeps the other flags. Hiding 7 sets the flag of program 7,
        // while one that was already hidden stays so. An id that is not listed is still recorded
        // in `hidden`.
        for (RunningApplication &running : applications)
            running.isHidden = running.isHidden || running.processId == application.processId;
    }
    void unhide(const RunningApplication &application) override
    {
        unhidden.append(application.processId);
        // The reverse of `hide`: unhiding 7 clears the flag of program 7, and for the others the
        // comparison is true, so their flag stays as it was.
        for (RunningApplication &running : applications)
            running.isHidden = running.isHidden && running.processId != application.processId;
    }
    // Stores a copy, so later calls leave it alone: unhide 7, terminate, unhide 8 gives a single
    // entry holding just 7. The call returns, and the test can look at the order of events.
    void terminate() override { terminations.append(QList<qint64>(unhidden)); }

    ActivationPolicy policy = ActivationPolicy::accessory;
    QList<ActivationPolicy> policyChanges;
    QList<QWidget *> activations;
    std::optional<QPointF> mouse;
    QList<RunningApplication> applications;
    QList<qint64> hidden;
    QList<qint64> unhidden;
    // At each termination, the programs given back by then.
    QList<QList<qint64>> terminations;
};

// A screen at `geometry` (y down) beside a primary screen at `primaryGeometry`; its y-up frames follow.
inline kit::ScreenInfo editorTestScreen(
    quint32 number, const char *name, const QRectF &geometry, const QRectF &primaryGeometry = {})
{
    kit::ScreenInfo info = kit::FakeScreenProvider::screen(number, QString::fromLatin1(name), geometry);
    info.geometry = geometry;
    info.availableGeometry = geometry;
    // The flip needs the primary screen as its reference. Without a `primaryGeometry` the screen
    // counts as the primary one itself, so a secondary screen must pass it.
    info.frame = kit::Screens::toYUp(geometry, primaryGeometry.isNull() ? geometry : primaryGeometry);
    info.visibleFrame = info.frame;
    return info;
}

class DesktopEditorFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        // The list is read at each call, so a test that changes `screens` later is answered with
        // the new ones.
        DisplayDescriptor::setScreenSource([this] { return screens; });
    }
    void TearDown() override
    {
        // The controller goes while everything it points to still exists. Objects it left to
        // `deleteLater` are then deleted at once, as no event loop runs here to do it. The screen
        // source goes last, because its lambda holds `this` and must not outlive the fixture.
        controller.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DisplayDescriptor::setScreenSource({});
    }

    // `index` must lie within `screens`.
    QString displayId(int index) const { return DisplayDescriptor::displayIdForScreen(screens.at(index)); }

    // Both displays show `face`.
    void buildDesktopWindows(const std::shared_ptr<ClockFace> &face)
    {
        // Entries are keyed by display id, so another call replaces the face of the present
        // screens but leaves the entry of a screen removed since.
        for (int i = 0; i < screens.size(); ++i)
            desktopStates[displayId(i)] = WallpaperWindowController::DisplayWindowState { nullptr, face, nullptr, {} };
    }

    // Call it after preparing what the controller reads while being built. A second call builds
    // the new controller before the old one is destroyed, and a reference from the first call is
    // then no longer valid.
    DesktopEditorController &make()
    {
        DesktopEditorController::Environment environment;
        environment.state = &state;
        environment.settings = &settings;
        environment.complicationEditing = &complicationEditing;
        environment.platform = &platform;
        environment.windowRoles = &roles;
        environment.desktopWindows = [this] { return &desktopStates; };
        // Asked at each call, so flipping `mainWindowOpen` after `make` opens or closes the main
        // window for the controller.
        environment.mainWindow = [this] { return mainWindowOpen ? &mainWindowStandIn : nullptr; };
        environment.controllerSource = &controllerSource;
        environment.stateSource = &stateSource;
        controller = std::make_unique<DesktopEditorController>(std::move(environment));
        return *controller;
    }

    kit::TestClock clock;
    QTemporaryDir dir;
    kit::Defaults defaults { dir.filePath(QStringLiteral("settings.json")) };
    UserSettings settings { defaults };
    ComplicationEditingState complicationEditing;
    DesktopEditorState state { &complicationEditing };
    FakeEditorPlatform platform;
    kit::WindowRoles roles { std::make_unique<kit::NullWindowRoles>() };
    // DP-2 starts at x = 1440, exactly where DP-1 ends, and is given DP-1's geometry as the
    // primary one for its y-up frames.
    QList<kit::ScreenInfo> screens { editorTestScreen(11, "DP-1", QRectF(0, 0, 1440, 900)),
        editorTestScreen(12, "DP-2", QRectF(1440, 0, 1920, 1080), QRectF(0, 0, 1440, 900)) };
    WallpaperWindowController::DisplayStates desktopStates;
    bool mainWindowOpen = false;
    // A widget member, so a QApplication must exist before the fixture is constructed.
    QWidget mainWindowStandIn;
    DesktopEditorControllerSource controllerSource;
    DesktopEditorStateSource stateSource;
    std::unique_ptr<DesktopEditorController> controller;
};
