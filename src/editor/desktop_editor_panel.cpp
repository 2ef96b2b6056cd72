#include "editor/desktop_editor_panel.h"

#include "kit/widgets/direct_window_paint.h"
#include "kit/widgets/layer_window.h"
#include "kit/widgets/window_roles.h"

#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

kit::WindowRole roleFor(DesktopEditorPanel::Kind kind)
{
    switch (kind) {
    case DesktopEditorPanel::Kind::topBar:
    case DesktopEditorPanel::Kind::bottomPanel:
        return kit::WindowRole::DesktopPanel;
    case DesktopEditorPanel::Kind::interactionOverlay:
    case DesktopEditorPanel::Kind::dimming:
        return kit::WindowRole::Overlay;
    }
    return kit::WindowRole::DesktopPanel;
}

kit::WindowOptions optionsFor(DesktopEditorPanel::Kind kind)
{
    switch (kind) {
    case DesktopEditorPanel::Kind::topBar:
    case DesktopEditorPanel::Kind::bottomPanel:
        return kit::WindowOption::Transparent;
    case DesktopEditorPanel::Kind::interactionOverlay:
        return kit::WindowOption::Transparent | kit::WindowOption::ClickThrough;
    case DesktopEditorPanel::Kind::dimming:
        return kit::WindowOption::Transparent | kit::WindowOption::NoFocus;
    }
    return kit::WindowOption::Transparent;
}

// Copies of a desktop window in progress, by any editor window: the desktop window tells of those paints
// too, and they are no news to the others (each would copy again, and so on without end).
int g_underlayCopies = 0;

qreal fittingLength(int length)
{
    return length > 0 && std::isfinite(qreal(length)) ? qreal(length) : 0.0;
}

} // namespace

DesktopEditorPanel::DesktopEditorPanel(kit::WindowRoles &roles, Kind kind)
    : m_roles(roles)
    , m_kind(kind)
    , m_ignoresMouseEvents(kind == Kind::interactionOverlay)
    , m_directPaint(std::make_unique<kit::DirectWindowPaint>())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    roles.apply(this, roleFor(kind), optionsFor(kind));
}

DesktopEditorPanel::~DesktopEditorPanel() = default;

void DesktopEditorPanel::setRootView(std::unique_ptr<QWidget> view)
{
    delete m_rootView;
    m_rootView = view.release();
    if (m_rootView)
        layout()->addWidget(m_rootView);
}

QSizeF DesktopEditorPanel::fittingSize() const
{
    if (!m_rootView)
        return {};
    const QSize hint = m_rootView->sizeHint().expandedTo(m_rootView->minimumSizeHint());
    return QSizeF(fittingLength(hint.width()), fittingLength(hint.height()));
}

void DesktopEditorPanel::setIgnoresMouseEvents(bool ignores)
{
    if (ignores == m_ignoresMouseEvents)
        return;
    m_ignoresMouseEvents = ignores;
    m_roles.setClickThrough(this, ignores);
}

void DesktopEditorPanel::setDesktopUnderlay(QWidget *desktopWindow)
{
    if (desktopWindow == m_underlay)
        return;
    disconnect(m_underlayConnection);
    m_underlay = desktopWindow;
    if (auto *layerWindow = qobject_cast<kit::LayerWindow *>(desktopWindow))
        m_underlayConnection = connect(layerWindow, &kit::LayerWindow::didPaint, this,
            [this](const QRegion &region) { underlayDidPaint(region); });
    update();
}

void DesktopEditorPanel::underlayDidPaint(const QRegion &region)
{
    // A copy paints the desktop window too; only its paints on the screen are news.
    if (g_underlayCopies > 0 || !m_underlay || !isVisible() || m_roles.isCompositing())
        return;
    const QPoint offset = mapFromGlobal(m_underlay->mapToGlobal(QPoint(0, 0)));
    const QRegion mine = region.translated(offset) & rect();
    if (!mine.isEmpty() && !paintUnderlayDirectly(mine))
        update(mine);
}

bool DesktopEditorPanel::paintUnderlayDirectly(const QRegion &region)
{
    // Through Qt's repaint manager each copy would end in Qt's own flush, after which its next paint of
    // the same place waits for the server: with the overlay over the whole clock, that is a round trip
    // and two more wake-ups for every frame of the clock.
    return m_directPaint->paint(*this, region, [&](QPainter &painter) {
        paintUnderlay(painter, region);
        // The views over the copy, as the repaint manager draws them after this window's own paint.
        for (QObject *object : children()) {
            if (!object->isWidgetType())
                continue;
            auto *child = static_cast<QWidget *>(object);
            if (child->isWindow() || !child->isVisible())
                continue;
            const QRegion part = (region & child->geometry()).translated(-child->pos());
            if (!part.isEmpty())
                child->render(
                    &painter, child->pos() + part.boundingRect().topLeft(), part, QWidget::DrawChildren);
        }
    });
}

void DesktopEditorPanel::paintEvent(QPaintEvent *event)
{
    if (!m_underlay || m_roles.isCompositing())
        return;
    QPainter painter(this);
    paintUnderlay(painter, event->region());
}

void DesktopEditorPanel::paintUnderlay(QPainter &painter, const QRegion &region)
{
    if (!m_underlay)
        return;
    // Qt cleared the region of this transparent window; the desktop window draws onto it as onto its own
    // (render() hands it this painter, state and all). A layer window's copy leaves its pending changes
    // due for its own picture, which X shows again once this window goes; its next frame paints them on
    // its own schedule (made to paint them here, each copy would start the next one at once while an
    // animation runs).
    const QPoint origin = m_underlay->mapFromGlobal(mapToGlobal(QPoint(0, 0)));
    const QRegion source = region.translated(origin);
    const QPoint target = region.boundingRect().topLeft();
    ++g_underlayCopies;
    if (auto *layerWindow = qobject_cast<kit::LayerWindow *>(m_underlay.data()))
        layerWindow->renderCopy(&painter, target, source);
    else
        m_underlay->render(&painter, target, source);
    --g_underlayCopies;
}
