#include "mainwindow/app_view_overlay_layer.h"

#include "kit/main_queue.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>

AppViewOverlayLayer::AppViewOverlayLayer(QWidget *parent)
    : QWidget(parent)
    , m_effect(new QGraphicsOpacityEffect(this))
    , m_fade([this] { applyOpacity(); }, 0.0)
{
    m_effect->setEnabled(false);
    setGraphicsEffect(m_effect);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

AppViewOverlayLayer::~AppViewOverlayLayer()
{
    m_settle.cancel();
}

void AppViewOverlayLayer::present(std::unique_ptr<QWidget> panel, double duration)
{
    m_settle.cancel();
    m_settle = {};
    if (m_panel)
        delete m_panel.data();
    if (!panel) {
        dropPanel();
        return;
    }
    m_panel = panel.release();
    m_panel->setParent(this);
    m_panel->setGeometry(rect());
    m_panel->show();
    m_isLeaving = false;
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    show();
    raise();
    m_fade.setValue(0.0);
    m_fade.animateTo(1.0, duration);
    applyOpacity();
    if (duration > 0) {
        // The last frame may fall short of the end: settle on the final opacity.
        const kit::WorkItem item([layer = QPointer<AppViewOverlayLayer>(this)] {
            if (layer)
                layer->applyOpacity();
        });
        m_settle = item;
        kit::MainQueue::asyncAfter(duration, item);
    }
}

void AppViewOverlayLayer::dismiss(double duration)
{
    if (!m_panel || m_isLeaving)
        return;
    m_isLeaving = true;
    // Clicks made while it fades go to what is below, as they would once it is gone.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    if (duration <= 0) {
        dropPanel();
        return;
    }
    m_fade.animateTo(0.0, duration);
    const kit::WorkItem item([layer = QPointer<AppViewOverlayLayer>(this)] {
        if (layer)
            layer->dropPanel();
    });
    m_settle = item;
    kit::MainQueue::asyncAfter(duration, item);
}

bool AppViewOverlayLayer::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        // What the panel did not take stops here: the columns below never see it.
        QWidget::event(event);
        event->accept();
        return true;
    default:
        return QWidget::event(event);
    }
}

void AppViewOverlayLayer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_panel)
        m_panel->setGeometry(rect());
}

void AppViewOverlayLayer::applyOpacity()
{
    const qreal value = m_fade.value();
    m_effect->setOpacity(value);
    // Drawn straight while fully shown: the effect renders through an offscreen image.
    m_effect->setEnabled(value < 1.0);
}

void AppViewOverlayLayer::dropPanel()
{
    m_settle = {};
    if (m_panel)
        m_panel->deleteLater();
    m_panel = nullptr;
    m_isLeaving = false;
    m_fade.setValue(0.0);
    hide();
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
}
