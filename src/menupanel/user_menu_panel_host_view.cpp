/*
 * Sizes, paints and reveals the panel card around the content view. refreshSize() is the centre:
 * it runs at construction, on show and when the content column asks for a new layout, and it sets
 * the card size and shadow margin that placement, painting and the window mask read. Showing
 * attaches the screen detector and the dismisser, reports the appearance and, until the first one
 * has settled, queues settle(), which makes the content and chrome visible. Hiding stops the
 * dismisser's monitor and reports the disappearance.
 */
#include "menupanel/user_menu_panel_host_view.h"

#include "kit/main_queue.h"
#include "menupanel/menu_panel_click_outside_dismisser.h"
#include "menupanel/menu_panel_screen_detector.h"
#include "menupanel/screen_observer_view.h"
#include "menupanel/user_menu_panel_content_view.h"
#include "settings/display_descriptor.h"
#include "ui/tovira_colors.h"
#include "ui/tovira_panel_surface.h"
#include "ui/tovira_shape.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

UserMenuPanelHostView::UserMenuPanelHostView(ToviraBinding<std::optional<QString>> panelDisplayId,
    std::function<void()> onAppear, std::function<void()> onDisappear, std::function<void()> dismiss,
    std::function<bool()> isCompositing, UserMenuPanelContentView *content, QWidget *parent)
    : QWidget(parent)
    , m_panelDisplayId(std::move(panelDisplayId))
    , m_onAppear(std::move(onAppear))
    , m_onDisappear(std::move(onDisappear))
    , m_isCompositing(std::move(isCompositing))
    , m_content(content)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ToviraColors::repaintOnAppearanceChange(this);
    m_content->setParent(this);
    // Until the first appearance settles the content draws nothing, yet keeps its room.
    QSizePolicy policy = m_content->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    m_content->setSizePolicy(policy);
    m_content->hide();
    m_content->column()->installEventFilter(this);

    // The setter is copied out, so the detector's callback holds no pointer to this view; with an
    // empty setter the reported display is dropped.
    const auto set = m_panelDisplayId.set;
    m_screenDetector = std::make_unique<MenuPanelScreenDetector>(this, [set](const std::optional<QString> &id) {
        if (set)
            set(id);
    });
    m_dismisser = std::make_unique<MenuPanelClickOutsideDismisser>(this, std::move(dismiss));
    refreshSize();
}

UserMenuPanelHostView::~UserMenuPanelHostView()
{
    m_content->column()->removeEventFilter(this);
}

qreal UserMenuPanelHostView::heightLimit(const std::optional<QString> &displayId)
{
    std::optional<kit::ScreenInfo> screen = DisplayDescriptor::screenForDisplayId(displayId);
    if (!screen) {
        const QList<kit::ScreenInfo> screens = DisplayDescriptor::screens();
        if (!screens.isEmpty())
            screen = screens.constFirst();
    }
    if (!screen)
        return fallbackHeightLimit;
    // A visible frame 1055 points high gives a limit of 1035; one under 20 points gives 0 rather
    // than a negative height.
    return std::max<qreal>(screen->visibleFrame.height() - 20, 0);
}

QMargins UserMenuPanelHostView::margins() const
{
    return m_shadowMargin ? ToviraShape::shadowMargins(shadowRadius, shadowOffsetY) : QMargins();
}

QRectF UserMenuPanelHostView::cardRect() const
{
    const QMargins room = margins();
    return QRectF(room.left(), room.top(), m_cardSize.width(), m_cardSize.height());
}

QSize UserMenuPanelHostView::cardSize() const
{
    return m_cardSize;
}

QSize UserMenuPanelHostView::sizeHint() const
{
    const QMargins room = margins();
    return m_cardSize + QSize(room.left() + room.right(), room.top() + room.bottom());
}

void UserMenuPanelHostView::refreshSize()
{
    const int width = std::clamp(idealWidth, minimumWidth, maximumWidth);
    const qreal limit = heightLimit(m_panelDisplayId.get ? m_panelDisplayId.get() : std::nullopt);
    // Rounding the limit down keeps the card within it: with a limit of 859.5 and content wanting
    // 900, the height is 859.
    const int height = std::min(m_content->idealHeight(width), int(std::floor(limit)));
    const bool shadowMargin = m_isCompositing && m_isCompositing();
    const QSize card(width, std::max(height, 0));
    // m_cardSize starts out invalid, so the first call always gets past this check; later calls
    // with nothing changed keep the cached shadow and ask for no new layout.
    if (card == m_cardSize && shadowMargin == m_shadowMargin)
        return;
    m_cardSize = card;
    m_shadowMargin = shadowMargin;
    m_shadow = QImage();
    placeContent();
    updateGeometry();
    update();
}

void UserMenuPanelHostView::placeContent()
{
    m_content->setGeometry(cardRect().toAlignedRect());
}

void UserMenuPanelHostView::resizeEvent(QResizeEvent *event)
{
    placeContent();
    updateWindowMask();
    QWidget::resizeEvent(event);
}

void UserMenuPanelHostView::updateWindowMask()
{
    QWidget *top = window();
    // With no window around it, the view itself is the top level and no mask is set.
    if (top == this || !top)
        return;
    if (!m_shadowMargin) {
        const QRectF card = cardRect().translated(mapTo(top, QPoint(0, 0)));
        top->setMask(QRegion(ToviraShape::roundedRect(card, cornerRadius).toFillPolygon().toPolygon()));
    } else if (!top->mask().isEmpty()) {
        // Takes off a mask left from a showing without a compositor, which would cut the shadow
        // away.
        top->clearMask();
    }
}

void UserMenuPanelHostView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A repeated show without a hide in between stops here, so appear and disappear are reported
    // in pairs.
    if (m_isShown)
        return;
    m_isShown = true;
    // Whether a compositor runs may have changed while the panel was closed.
    refreshSize();
    updateWindowMask();
    m_screenDetector->observer()->attachToWindow();
    m_dismisser->view()->movedToWindow();
    if (m_onAppear)
        m_onAppear();
    if (!m_firstAppearanceSettled) {
        // The block may run after the view is gone; the weak pointer to m_lifetime then fails to
        // lock and settle() is skipped.
        const std::weak_ptr<int> alive = m_lifetime;
        kit::MainQueue::async([this, alive] {
            if (alive.lock())
                settle();
        });
    }
}

void UserMenuPanelHostView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!m_isShown)
        return;
    m_isShown = false;
    m_dismisser->view()->removeMonitor();
    if (m_onDisappear)
        m_onDisappear();
}

void UserMenuPanelHostView::settle()
{
    if (m_firstAppearanceSettled)
        return;
    m_firstAppearanceSettled = true;
    m_content->show();
    update();
}

bool UserMenuPanelHostView::eventFilter(QObject *watched, QEvent *event)
{
    // The column gets a layout request when a part's size hint changes, for example when the
    // update row comes or goes; the event is passed on, so the column still lays itself out.
    if (watched == m_content->column() && event->type() == QEvent::LayoutRequest)
        refreshSize();
    return QWidget::eventFilter(watched, event);
}

void UserMenuPanelHostView::paintEvent(QPaintEvent *)
{
    if (!m_firstAppearanceSettled)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardRect();
    const QPainterPath shape = ToviraShape::roundedRect(card, cornerRadius);
    if (m_shadowMargin) {
        const qreal scale = painter.device()->devicePixelRatioF();
        // The shadow is rendered once and kept until refreshSize() drops it or the view is painted
        // at another pixel ratio, as after a move to another screen.
        if (m_shadow.isNull() || m_shadow.devicePixelRatio() != scale) {
            QColor shadow = ToviraColors::shadow();
            shadow.setAlphaF(shadow.alphaF() * float(shadowOpacity));
            m_shadow = ToviraShape::shadowImage(QSizeF(size()), scale, shape, shadow, shadowRadius, shadowOffsetY);
        }
        painter.drawImage(QPointF(0, 0), m_shadow);
    }
    const auto appearance = ToviraColors::appearanceOf(this);
    // The layers build upward: shadow, material, wash, then the rim on top so that neither fill
    // covers it.
    painter.fillPath(shape, ToviraPanelSurface::materialFill(appearance, !m_shadowMargin));
    QLinearGradient wash(card.topLeft(), card.bottomRight());
    wash.setColorAt(0, ToviraColors::whiteOverlay065());
    wash.setColorAt(1, ToviraColors::whiteOverlay036());
    painter.fillPath(shape, wash);
    ToviraShape::fillAndRim(painter, shape, QColor(), ToviraColors::whiteOverlay060(), rimWidth);
}
