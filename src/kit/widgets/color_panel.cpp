/*
 * Keeps one QColorDialog behind a process-wide panel object and turns its signals and window
 * events into notifications. shared() makes the panel on the first call, while existing() only
 * reads the pointer, null until then. A colour change travels from the dialog's signal to
 * colorDidChangeNotification, and a window activation reaches didBecomeKeyNotification through the
 * event filter. Colour, visibility and the floating flag are read back from the dialog rather than
 * stored twice.
 */
#include "kit/widgets/color_panel.h"

#include "kit/notification_center.h"

#include <QColorDialog>
#include <QEvent>
#include <QGuiApplication>

namespace kit {

namespace {

ColorPanel *g_shared = nullptr;

} // namespace

ColorPanel &ColorPanel::shared()
{
    // Never destroyed: observers may hold its identity until the process ends.
    if (!g_shared)
        g_shared = new ColorPanel;
    return *g_shared;
}

ColorPanel *ColorPanel::existing()
{
    return g_shared;
}

ColorPanel::ColorPanel()
    : m_dialog(new QColorDialog)
{
    m_dialog->setOption(QColorDialog::NoButtons);
    m_dialog->setOption(QColorDialog::ShowAlphaChannel);
    m_dialog->setModal(false);
    m_dialog->installEventFilter(this);
    connect(m_dialog, &QColorDialog::currentColorChanged, this,
        [this] { NotificationCenter::defaultCenter().post(colorDidChangeNotification, this); });
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // Hiding happens once, at the change of state: nothing here shows the panel again when the
        // application becomes active.
        if (state != Qt::ApplicationActive && m_hidesOnDeactivate)
            m_dialog->hide();
    });
}

ColorPanel::~ColorPanel()
{
    delete m_dialog;
}

QColor ColorPanel::color() const
{
    return m_dialog->currentColor();
}

void ColorPanel::setColor(const QColor &color)
{
    // When this alters the dialog's colour, currentColorChanged fires as it does for the user's
    // choice, so observers are notified too.
    m_dialog->setCurrentColor(color);
}

bool ColorPanel::showsAlpha() const
{
    return m_dialog->testOption(QColorDialog::ShowAlphaChannel);
}

void ColorPanel::setShowsAlpha(bool shows)
{
    m_dialog->setOption(QColorDialog::ShowAlphaChannel, shows);
}

void ColorPanel::show()
{
    // Mapped again, the window lands on the workspace in view.
    if (m_movesToActiveSpace && m_dialog->isVisible())
        m_dialog->hide();
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
}

void ColorPanel::hide()
{
    m_dialog->hide();
}

bool ColorPanel::isVisible() const
{
    return m_dialog->isVisible();
}

bool ColorPanel::isFloating() const
{
    return m_dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void ColorPanel::setFloating(bool floating)
{
    // Setting the flag the window already has would re-create it for nothing.
    if (floating == isFloating())
        return;
    // A new flag re-creates the native window, which hides it.
    const bool wasVisible = m_dialog->isVisible();
    m_dialog->setWindowFlag(Qt::WindowStaysOnTopHint, floating);
    if (wasVisible)
        m_dialog->show();
}

bool ColorPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_dialog && event->type() == QEvent::WindowActivate)
        NotificationCenter::defaultCenter().post(didBecomeKeyNotification, this);
    return QObject::eventFilter(watched, event);
}

} // namespace kit
