// The interaction overlay's view: its layers, the reference outline and guides, the chrome colour and
// the handlers that follow the editor state, the settings and the editor's two notifications.
#include "editor/desktop_interaction_overlay.h"

#include "complications/complication_editing_state.h"
#include "editor/complication_slot_overlay.h"
#include "editor/desktop_face_geometry.h"
#include "faces/core/clock_face.h"
#include "kit/graphics/frame_clock.h"
#include "kit/graphics/layer.h"
#include "kit/main_queue.h"
#include "kit/observable.h"
#include "settings/user_settings.h"
#include "ui/tovira_fade.h"
#include "ui/tovira_shape.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The constructor observes both names on the default notification centre. They must match what the
// sender posts character for character, or cancelling and resetting silently stop reaching the
// overlay.
const QString cancelNotification = QStringLiteral("desktopEditorCancelActiveInteraction");
const QString resetNotification = QStringLiteral("desktopEditorPlacementDidReset");

// Scales the alpha the colour already has instead of replacing it: a colour at 0.5 with opacity
// 0.3 comes out at 0.15. The clamp keeps the result in the range setAlphaF accepts.
QColor withOpacity(QColor color, qreal opacity)
{
    color.setAlphaF(std::clamp(color.alphaF() * opacity, 0.0, 1.0));
    return color;
}

} // namespace

// The reference outline and the centre guides, above the chrome; they take no pointer input and fade in
// and out.
class DesktopInteractionOverlay::GuidesView : public QWidget
{
public:
    // The three fades start at 0, so nothing is drawn until setShown raises a target. Their
    // callbacks go to refresh, which repaints the area concerned. Geometry and colour are read
    // from the overlay at paint time, so this view must not outlive it.
    explicit GuidesView(DesktopInteractionOverlay *overlay)
        : QWidget(overlay)
        , m_overlay(overlay)
        , m_outline([this] { refresh(); }, 0)
        , m_vertical([this] { refresh(); }, 0)
        , m_horizontal([this] { refresh(); }, 0)
    {
        // This view covers the whole overlay and is raised above the chrome; without the attribute
        // it would take the presses meant for the resize handles.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

    void setShown(bool outline, bool vertical, bool horizontal)
    {
        const auto fade = [](ToviraFade &value, bool shown) {
            const qreal target = shown ? 1 : 0;
            // Compares with the target, not the current value: updateGuides calls this again and
            // again during a drag, and a fade under way must not start over each time.
            if (value.target() != target)
                value.animateTo(target, guideTransitionDuration);
        };
        fade(m_outline, outline);
        fade(m_vertical, vertical);
        fade(m_horizontal, horizontal);
    }
    // Repaints what the outline and the guides covered and cover now, nothing else.
    void refresh()
    {
        const QRectF now = paintedBounds();
        // The area painted last time is included so that an outline that moved or shrank leaves no
        // trace. It also clears the final frame of a fade-out, when the current bounds are already
        // empty.
        const QRectF dirty = now.united(m_lastPainted);
        m_lastPainted = now;
        if (!dirty.isEmpty())
            update(dirty.toAlignedRect());
    }
    bool showsOutline() const { return m_outline.target() > 0; }
    bool showsVertical() const { return m_vertical.target() > 0; }
    bool showsHorizontal() const { return m_horizontal.target() > 0; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const qreal outline = m_outline.value();
        const qreal vertical = m_vertical.value();
        const qreal horizontal = m_horizontal.value();
        if (outline <= 0 && vertical <= 0 && horizontal <= 0)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor color = m_overlay->chromeColor();
        if (outline > 0) {
            const QPainterPath shape
                = ToviraShape::roundedRect(m_overlay->referenceRect(), m_overlay->referenceCornerRadius());
            // Each opacity is multiplied by the fade's value: half-way in, the fill is drawn at
            // 0.015 and the stroke at 0.15 of the chrome colour.
            painter.fillPath(shape, withOpacity(color, 0.03 * outline));
            QPen pen(withOpacity(color, 0.3 * outline), 1, Qt::CustomDashLine, Qt::RoundCap, Qt::RoundJoin);
            // Qt counts dash lengths in pen widths; the pen is 1 wide, so these are 6 on and 4
            // off. The round caps add half a width at each end, which leaves a visible gap of
            // about 3.
            pen.setDashPattern({ 6, 4 });
            pen.setDashOffset(0);
            pen.setMiterLimit(10);
            painter.strokePath(shape, pen);
        }
        const QSizeF screen = m_overlay->screenSize();
        if (vertical > 0) {
            // Half a point either side of the middle: on a screen 1920 wide the line runs from
            // 959.5 to 960.5.
            painter.fillRect(QRectF(screen.width() / 2 - 0.5, 0, 1, screen.height()),
                withOpacity(color, 0.35 * vertical));
        }
        if (horizontal > 0) {
            painter.fillRect(QRectF(0, screen.height() / 2 - 0.5, screen.width(), 1),
                withOpacity(color, 0.35 * horizontal));
        }
    }

private:
    // An element counts while its value or its target is above 0. The target covers a fade-in that
    // still stands at 0, the value a fade-out whose target is already 0. The margins exceed the
    // strokes drawn by paintEvent, so antialiased edges are repainted too; widen them along with
    // the pens.
    QRectF paintedBounds() const
    {
        QRectF bounds;
        const QSizeF screen = m_overlay->screenSize();
        if (m_outline.value() > 0 || m_outline.target() > 0)
            bounds = bounds.united(m_overlay->referenceRect().adjusted(-2, -2, 2, 2));
        if (m_vertical.value() > 0 || m_vertical.target() > 0)
            bounds = bounds.united(QRectF(screen.width() / 2 - 1, 0, 2, screen.height()));
        if (m_horizontal.value() > 0 || m_horizontal.target() > 0)
            bounds = bounds.united(QRectF(0, screen.height() / 2 - 1, screen.width(), 2));
        return bounds;
    }

    DesktopInteractionOverlay *m_overlay;
    QRectF m_lastPainted;
    ToviraFade m_outline;
    ToviraFade m_vertical;
    ToviraFade m_horizontal;
};

// Inputs left null fall back to the shared objects. The state, settings, editing state and face
// geometry are held by reference, so they must outlive the overlay.
DesktopInteractionOverlay::DesktopInteractionOverlay(
    const Inputs &inputs, DesktopFaceGeometry *faceGeometry, QWidget *parent)
    : QWidget(parent)
    , m_inputs(inputs)
    , m_state(inputs.state ? *inputs.state : DesktopEditorState::shared())
    , m_settings(inputs.settings ? *inputs.settings : UserSettings::shared())
    , m_editing(inputs.complicationEditing ? *inputs.complicationEditing : ComplicationEditingState::shared())
    , m_faceGeometry(faceGeometry ? *faceGeometry : DesktopFaceGeometry::system())
    , m_landingLayer(std::make_shared<kit::Layer>())
    , m_self(std::make_shared<DesktopInteractionOverlay *>(this))
{
    setAttribute(Qt::WA_NoSystemBackground);
    resize(m_inputs.screenSize.toSize());
    // Frames of the landing layer call updateChrome, which is how the chrome follows the landing
    // animation without a full updateLayers.
    m_landingFrames = std::make_unique<kit::FrameClock>(m_landingLayer, [this] { updateChrome(); });
    // Must exist before updateLayers runs below: that method and updateChrome use the guides
    // without a null check.
    m_guides = new GuidesView(this);
    m_guides->setGeometry(rect());

    // These changes take the same queued path as the tracked values, so several of them in one
    // turn lead to a single evaluation.
    m_editingChanges = m_editing.subscribeToChanges([this] { scheduleEvaluation(); });
    kit::NotificationCenter &center = kit::NotificationCenter::defaultCenter();
    m_cancelObserver = center.addObserver(
        cancelNotification, nullptr, [this](const kit::Notification &) {
            handleCancelActiveInteraction();
        });
    m_resetObserver = center.addObserver(resetNotification, nullptr,
        [this](const kit::Notification &) { handlePlacementDidReset(); });

    // The first values are only recorded: change handlers run for later ones.
    m_seen = readSeen();
    trackObservedValues();
    updateLayers();
}

DesktopInteractionOverlay::~DesktopInteractionOverlay()
{
    // Queued evaluations and tracking callbacks hold only a weak pointer to this; once it is gone
    // they find nothing to lock and return without touching the view.
    m_self.reset();
    // The layers call back into this view (bindings, hover) while they go: they go first.
    delete m_chrome;
    // Left to QWidget's destructor, the children would be deleted only after this class's own
    // members had been destroyed.
    delete m_slotOverlay;
    delete m_guides;
}

// The origin is relative to the top left of the view's window, not to the screen: a view placed at
// (10, 20) in its window gives (10, 20), and a view that is itself the window gives (0, 0).
QRectF DesktopInteractionOverlay::globalFrameOfProxy(const QWidget &view)
{
    const QWidget *window = view.window();
    const QPointF origin = window == &view ? QPointF() : QPointF(view.mapTo(window, QPoint(0, 0)));
    return QRectF(origin, QSizeF(view.size()));
}

// Gates the layers and nearly all the handlers: an overlay whose display is not the active one
// shows neither chrome nor slots and publishes no frame from them.
bool DesktopInteractionOverlay::isOnEditedDisplay() const
{
    return m_state.activeDisplayId() == m_inputs.displayId;
}

std::shared_ptr<const ClockFace> DesktopInteractionOverlay::editingFace() const
{
    return m_state.editingFace();
}

// Empty when no face is being edited, so runChangeHandlers sees a face appearing or going away as
// a change of id.
QString DesktopInteractionOverlay::editingFaceId() const
{
    const std::shared_ptr<const ClockFace> face = editingFace();
    return face ? face->id() : QString();
}

QColor DesktopInteractionOverlay::chromeColor() const
{
    // The chrome, the guides and the slot highlights share this one colour, worked out for the
    // edited face on this overlay's display.
    return ComplicationSlotOverlay::slotHighlightColor(m_editing, m_settings, editingFaceId(), m_inputs.displayId);
}

ClockMoveResizeOverlay *DesktopInteractionOverlay::chrome() const
{
    return m_chrome;
}

ComplicationSlotOverlay *DesktopInteractionOverlay::slotOverlay() const
{
    return m_slotOverlay;
}

bool DesktopInteractionOverlay::showsReferenceOutline() const
{
    // Answers from the fade's target: true as soon as the outline is meant to show, and false
    // already while it is still fading out. The two guide queries below work the same way.
    return m_guides->showsOutline();
}

bool DesktopInteractionOverlay::showsVerticalGuide() const
{
    return m_guides->showsVertical();
}

bool DesktopInteractionOverlay::showsHorizontalGuide() const
{
    return m_guides->showsHorizontal();
}

// ---- Geometry -----------------------------------------------------------------------------------------------

OverlayPlacementGeometry DesktopInteractionOverlay::placementGeometry() const
{
    // A snapshot put together anew on each call from the stored offsets and the live gesture
    // values. Callers may alter their copy, as updateChrome does during a landing, without
    // touching the overlay's state.
    OverlayPlacementGeometry geometry;
    geometry.screenSize = m_inputs.screenSize;
    geometry.resolvedContentBounds = m_resolvedContentBounds;
    geometry.resolvedVisualContentBounds = m_resolvedVisualContentBounds;
    geometry.faceId = editingFaceId();
    geometry.clockOffsetForDisplay = m_settings.clockOffsetForDisplay(m_inputs.displayId);
    geometry.effectiveClockOffset = m_settings.effectiveClockOffset(m_inputs.displayId);
    geometry.liveClockScale = m_liveClockScale;
    geometry.isDragging = m_isDragging;
    geometry.dragOffset = m_dragOffset;
    return geometry;
}

QRectF DesktopInteractionOverlay::referenceRect() const
{
    const OverlayPlacementGeometry geometry = placementGeometry();
    const QRectF content = geometry.contentRect();
    // The content rect is normalised, so it is multiplied by the screen and the live scale, then
    // grown by 8 on each side. With a 1000 x 800 screen, content of 0.5 x 0.5 and scale 1.2, the
    // content is 600 x 480 and the outline 616 x 496, around the reference centre.
    const double w = m_inputs.screenSize.width() * content.width() * m_liveClockScale;
    const double h = m_inputs.screenSize.height() * content.height() * m_liveClockScale;
    const QPointF c = geometry.referenceCenter();
    return QRectF(c.x() - w / 2 - 8, c.y() - h / 2 - 8, w + 16, h + 16);
}

qreal DesktopInteractionOverlay::referenceCornerRadius() const
{
    const QRectF rect = referenceRect();
    // A tenth of the shorter side, within limits: 496 gives 49.6, 150 is raised to 18 and 1000 is
    // cut to 64.
    return std::clamp(std::min(rect.width(), rect.height()) * 0.1, 18.0, 64.0);
}

// ---- Observation and handlers ---------------------------------------------------------------------------------

DesktopInteractionOverlay::Seen DesktopInteractionOverlay::readSeen() const
{
    // Everything runChangeHandlers compares is read here, and trackObservedValues calls this too,
    // so a value added to Seen is both compared and read under tracking.
    Seen seen;
    seen.activeTab = m_state.activeTab();
    seen.runtimeGeometryRevision = m_editing.runtimeGeometryRevision().get();
    seen.faceId = editingFaceId();
    seen.activeDisplayId = m_state.activeDisplayId();
    const UserSettingsPreviewOverrideState &preview = m_settings.previewOverrideState();
    seen.previewPlacementOverrideDisplayId = preview.previewPlacementOverrideDisplayId();
    seen.previewPlacementOverride = preview.previewPlacementOverride();
    seen.complicationConfigRevision = m_settings.complicationConfigRevision();
    seen.clockFrameInOverlay = clockFrameInOverlay();
    return seen;
}

void DesktopInteractionOverlay::scheduleEvaluation()
{
    // Any number of changes before the queued turn lead to one evaluation, which then reads the
    // latest values.
    if (m_isEvaluationScheduled)
        return;
    m_isEvaluationScheduled = true;
    kit::MainQueue::async([self = std::weak_ptr(m_self)] {
        // The flag is cleared before evaluating, so a change that the handlers themselves cause
        // can queue another turn instead of being lost.
        if (const auto overlay = self.lock()) {
            (*overlay)->m_isEvaluationScheduled = false;
            (*overlay)->evaluate();
        }
    });
}

void DesktopInteractionOverlay::trackObservedValues()
{
    // Each registration takes a new number, and a callback from an earlier one finds a different
    // number and does nothing.
    const quint64 generation = ++m_trackingGeneration;
    kit::withObservationTracking(
        [this] {
            // The results are thrown away: reading the values inside this block is what makes them
            // tracked.
            readSeen();
            // The preview placement is not observable itself; setting it moves this revision.
            m_settings.faceColorConfigRevision();
            // This and the reads below are not part of Seen. A change in them runs no change
            // handler but still leads to updateLayers, which redraws the chrome, the slots and the
            // guides.
            m_state.isActive();
            chromeColor();
            placementGeometry();
            storedPlacement();
        },
        [self = std::weak_ptr(m_self), generation] {
            if (const auto overlay = self.lock(); overlay && (*overlay)->m_trackingGeneration == generation)
                (*overlay)->scheduleEvaluation();
        });
}

void DesktopInteractionOverlay::evaluate()
{
    const Seen current = readSeen();
    // The new values are recorded before the handlers run. If a handler changes one of them, the
    // next evaluation still sees the difference.
    const Seen previous = std::exchange(m_seen, current);
    runChangeHandlers(previous, current);
    trackObservedValues();
    updateLayers();
}

void DesktopInteractionOverlay::runChangeHandlers(const Seen &previous, const Seen &current)
{
    // The blocks below are independent, so one evaluation may run several of them, for example
    // when the tab and the face change in the same turn. Most require this overlay's display to be
    // the edited one.
    const bool edited = isOnEditedDisplay();
    const QString faceId = editingFaceId();
    const bool hasFace = editingFace() != nullptr;
    if (edited && current.activeTab != previous.activeTab) {
        // Move & Resize needs current content bounds, while the complication tab drops the runtime
        // geometry kept for the face. Either way, and for any other tab, the placement is loaded
        // again before the canvas frame is published.
        if (current.activeTab == EditorTab::moveResize)
            refreshContentBounds();
        if (current.activeTab == EditorTab::complication && hasFace)
            m_editing.clearRuntimeGeometry(faceId);
        reloadPlacement();
        publishCanvasFrame();
    }
    if (edited && current.runtimeGeometryRevision != previous.runtimeGeometryRevision
        && current.activeTab == EditorTab::moveResize) {
        refreshContentBounds();
    }
    if (edited && current.faceId != previous.faceId) {
        // Cleared before the bounds are refreshed, so that attempts noted for the former face do
        // not count against the new one.
        m_attemptedMeasurementKeys.clear();
        refreshContentBounds();
        publishCanvasFrame();
    }
    // Runs only on the overlay whose display has just become the active one; the overlay of the
    // display being left does nothing here.
    if (current.activeDisplayId != previous.activeDisplayId && current.activeDisplayId == m_inputs.displayId) {
        m_attemptedMeasurementKeys.clear();
        if (current.activeTab == EditorTab::complication && hasFace)
            m_editing.clearRuntimeGeometry(faceId);
        refreshContentBounds();
        publishCanvasFrame();
    }
    // The display and the value of the preview placement are compared separately, since either can
    // change alone. In both cases the live values are replaced before the frame is published.
    if (edited && current.previewPlacementOverrideDisplayId != previous.previewPlacementOverrideDisplayId) {
        reloadPlacement();
        publishCanvasFrame();
    }
    if (edited && current.previewPlacementOverride != previous.previewPlacementOverride) {
        reloadPlacement();
        publishCanvasFrame();
    }
    if (edited && current.activeTab == EditorTab::complication
        && current.complicationConfigRevision != previous.complicationConfigRevision) {
        publishCanvasFrame();
    }
    if (edited && current.clockFrameInOverlay != previous.clockFrameInOverlay)
        publishCanvasFrame();
}

void DesktopInteractionOverlay::reloadPlacement()
{
    // Replaces the live scale and offset with the effective ones from the settings, so a gesture
    // value not yet stored is lost. The drag start is set equal to the offset, so no leftover
    // distance enters the next drag.
    m_liveClockScale = m_settings.effectiveClockScale(m_inputs.displayId);
    m_dragOffset = m_settings.effectiveClockOffset(m_inputs.displayId);
    m_dragStartOffset = m_dragOffset;
}

void DesktopInteractionOverlay::handleAppear()
{
    if (isOnEditedDisplay()) {
        refreshContentBounds();
        reloadPlacement();
        publishCanvasFrame();
    }
    updateLayers();
}

void DesktopInteractionOverlay::handleCancelActiveInteraction()
{
    // Unlike the reset handler, this does not check for the edited display: every overlay drops
    // its gesture. The drag flag, offsets, handles and alignment flags are cleared together, so
    // updateLayers below finds no half-finished drag and lets the guides fade out.
    m_isDragging = false;
    m_dragOffset = m_settings.effectiveClockOffset(m_inputs.displayId);
    m_dragStartOffset = m_dragOffset;
    // A resize dropped with the chrome was never stored: show the stored scale again.
    m_liveClockScale = m_settings.effectiveClockScale(m_inputs.displayId);
    m_activeResizeHandle.reset();
    m_hoveredResizeHandle.reset();
    m_isSnapAlignedHorizontally = false;
    m_isSnapAlignedVertically = false;
    m_isScreenCenterAlignedHorizontally = false;
    m_isScreenCenterAlignedVertically = false;
    // A landing still under way would keep feeding the chrome an animated offset instead of the
    // one just restored.
    m_landingLayer->removeAllAnimations();
    // The new token no longer equals m_chromeToken, so updateLayers discards the chrome, with any
    // gesture inside it, and builds a fresh one.
    m_interactionResetToken = QUuid::createUuid();
    updateLayers();
}

void DesktopInteractionOverlay::handlePlacementDidReset()
{
    if (!isOnEditedDisplay())
        return;
    // The stored placement changed from outside, so the live values are loaded first. The frame
    // published and the chrome rebuilt below then both start from the new placement.
    reloadPlacement();
    m_interactionResetToken = QUuid::createUuid();
    publishCanvasFrame();
    updateLayers();
}

void DesktopInteractionOverlay::updateOverlayFrame()
{
    // While hidden, nothing is recorded or published; showEvent calls this again.
    if (!isVisible())
        return;
    const QRectF frame = globalFrameOfProxy(*this);
    // Show, move and resize events may all report the same frame; only a real change is published.
    if (m_overlayFrameInGlobal == frame)
        return;
    m_overlayFrameInGlobal = frame;
    publishCanvasFrame();
}

// ---- Layers ---------------------------------------------------------------------------------------------------

void DesktopInteractionOverlay::updateLayers()
{
    const bool edited = isOnEditedDisplay();
    const std::optional<EditorTab> tab = m_state.activeTab();

    const bool showsChrome = edited && tab == EditorTab::moveResize;
    // The chrome goes for one of two reasons: its tab or display is no longer the edited one, or
    // the reset token has changed since it was built. In the second case the next block creates
    // its successor in the same call.
    if (m_chrome && (!showsChrome || m_chromeToken != m_interactionResetToken)) {
        // Replacing the chrome drops a gesture in progress inside it with its state.
        m_chrome->hide();
        // Hidden at once but deleted later, so that a callback of the chrome still on the stack
        // can return into a living object.
        m_chrome->deleteLater();
        m_chrome = nullptr;
    }
    if (showsChrome && !m_chrome) {
        ClockMoveResizeOverlay::Configuration configuration;
        configuration.containerSize = m_inputs.screenSize;
        configuration.scale = 1.0;
        configuration.clockScale = {
            [this] {
                // std::clamp is undefined when its upper bound is below the lower one, so a
                // maximum scale smaller than the minimum is raised to it.
                const double maximum = std::max(placementGeometry().maximumScale(), OverlayPlacementGeometry::minimumScale);
                // NaN fails every comparison and would pass through std::clamp unchanged, so it is
                // replaced by the minimum first.
                return std::isnan(m_liveClockScale) ? OverlayPlacementGeometry::minimumScale
                                                    : std::clamp(m_liveClockScale, OverlayPlacementGeometry::minimumScale, maximum);
            },
            [this](const double &scale) {
                // Stored as given: the limits apply only when the chrome reads the scale back.
                // updateChrome then redraws the border and the outline at the new size.
                m_liveClockScale = scale;
                updateChrome();
            },
        };
        configuration.activeResizeHandle = {
            [this] { return m_activeResizeHandle; },
            [this](const std::optional<ResizeHandle> &handle) { m_activeResizeHandle = handle; },
        };
        configuration.hoveredResizeHandle = {
            [this] { return m_hoveredResizeHandle; },
            [this](const std::optional<ResizeHandle> &handle) { m_hoveredResizeHandle = handle; },
        };
        configuration.moveEnabled = true;
        configuration.resizeEnabled = true;
        configuration.cursorForHandle = &DesktopInteractionOverlay::resizeCursor;
        configuration.onScaleCommit = [this] { commitScale(); };
        configuration.onClockDragChanged = [this](const DragValue &value) { handleClockDragChanged(value); };
        configuration.onClockDragEnded = [this](const DragValue &value) { handleClockDragEnded(value); };
        configuration.borderInset = chromeBorderInset;
        configuration.moveZoneInset = chromeMoveZoneInset;
        m_chrome = new ClockMoveResizeOverlay(std::move(configuration), this);
        m_chromeToken = m_interactionResetToken;
        // Forgets what the previous chrome was shown, so updateChrome configures the new one even
        // when all the values are the same.
        m_chromeShown.reset();
        m_chrome->setGeometry(rect());
        m_chrome->show();
    }
    updateChrome();

    const bool showsSlots = edited && tab == EditorTab::complication;
    if (!showsSlots && m_slotOverlay) {
        delete m_slotOverlay;
        m_slotOverlay = nullptr;
    }
    updateSlotOverlay();
    // A chrome or slot overlay created above was stacked on top of its siblings, so the guides are
    // brought back to the front each time.
    m_guides->raise();
    updateGuides();
}

void DesktopInteractionOverlay::updateChrome()
{
    if (m_chrome) {
        OverlayPlacementGeometry geometry = placementGeometry();
        // During a landing the drag itself is over, but the geometry is told that one is going on,
        // with the animated offset. The clock centre thus moves along with the animation instead
        // of jumping to its end.
        if (isLanding()) {
            geometry.isDragging = true;
            geometry.dragOffset = displayedOffset();
        }
        const QRectF content = geometry.contentRect();
        const QSizeF screen = m_inputs.screenSize;
        const ChromeShown shown { QSizeF(
                                      screen.width() * content.width(), screen.height() * content.height()),
            geometry.clockCenter(), screen, chromeColor(), geometry.maximumScale(),
            geometry.visualBorderRect(displayedOffset()), m_liveClockScale };
        // The editor's state moves on every report of a slot frame, at each tick of some faces: a chrome
        // shown as it was is left alone, so that the overlay window repaints nothing.
        if (m_chromeShown != shown) {
            m_chromeShown = shown;
            m_chrome->setClockSize(shown.clockSize);
            m_chrome->setClockCenter(shown.clockCenter);
            m_chrome->setContainerSize(shown.containerSize);
            m_chrome->setScreenStrokeColor(shown.strokeColor);
            m_chrome->setMaximumClockScale(shown.maximumScale);
            m_chrome->setBorderRectOverride(shown.borderRect);
            m_chrome->refresh();
        }
    }
    // Runs even when the chrome was left alone or is absent, because the outline's size and the
    // colour can change by themselves.
    m_guides->refresh();
}

void DesktopInteractionOverlay::updateSlotOverlay()
{
    const std::shared_ptr<const ClockFace> face = editingFace();
    const bool showsSlots = isOnEditedDisplay() && m_state.activeTab() == EditorTab::complication;
    if (!showsSlots)
        return;
    ComplicationSlotOverlay::Inputs inputs;
    const std::optional<QRectF> faceRect = clockFrameInOverlay();
    if (face) {
        inputs.faceId = face->id();
        // Slots are laid out in the face's own frame when it has an area, otherwise on the whole
        // screen. A 600 x 400 frame on a 1920 x 1080 screen gives a 600 x 400 canvas; an unknown
        // or empty frame gives 1920 x 1080.
        const QSizeF slotCanvas = faceRect && faceRect->width() > 0 && faceRect->height() > 0
            ? faceRect->size()
            : m_inputs.screenSize;
        inputs.faceSlots = face->complicationSlots(slotCanvas);
    }
    inputs.displayId = m_inputs.displayId;
    inputs.size = m_inputs.screenSize;
    inputs.fallbackFaceRectInCanvas = faceRect;
    if (!m_slotOverlay) {
        m_slotOverlay = new ComplicationSlotOverlay(std::move(inputs), m_editing, m_settings, this);
        m_slotOverlay->setGeometry(rect());
        m_slotOverlay->show();
    } else {
        // The existing view is kept and only given new inputs, so a change of face or frame does
        // not rebuild it.
        m_slotOverlay->setInputs(std::move(inputs));
    }
}

void DesktopInteractionOverlay::updateGuides()
{
    // Guides belong to a drag in progress; with any of the three conditions false, all targets
    // become 0 and whatever is showing fades out.
    const bool dragging = m_isDragging && isOnEditedDisplay() && m_state.activeTab() == EditorTab::moveResize;
    // The names cross over here: being centred horizontally lights the vertical line at mid-width,
    // and being centred vertically lights the horizontal one.
    m_guides->setShown(dragging && placementGeometry().isAtReferenceOffset(),
        dragging && m_isScreenCenterAlignedHorizontally, dragging && m_isScreenCenterAlignedVertically);
    // setShown starts a fade only when a target changes, so this call repaints an outline that
    // moved or changed size while staying shown.
    m_guides->refresh();
}

// ---- Events ---------------------------------------------------------------------------------------------------

void DesktopInteractionOverlay::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The frame is recorded before handleAppear, which loads the bounds and the placement and
    // publishes again with them.
    updateOverlayFrame();
    handleAppear();
}

void DesktopInteractionOverlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout manages the children, so each is resized by hand; they share the overlay's
    // coordinates and must cover all of it.
    m_guides->setGeometry(rect());
    if (m_chrome)
        m_chrome->setGeometry(rect());
    if (m_slotOverlay)
        m_slotOverlay->setGeometry(rect());
    updateOverlayFrame();
}

void DesktopInteractionOverlay::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    updateOverlayFrame();
}

void DesktopInteractionOverlay::mousePressEvent(QMouseEvent *event)
{
    // The clear surface takes every click so that none reaches the desktop.
    event->accept();
}

void DesktopInteractionOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    // QWidget's own handler would ignore the release and let it travel on to the parent; accepting
    // it keeps press and release together here.
    event->accept();
}
