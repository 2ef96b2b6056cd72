/*
 * Places a widget's native window inside a foreign X11 window and keeps its size in step. The
 * constructor checks the parent and starts the watch, embed() does the reparenting, and the
 * watch's callbacks lead to parentConfigured() and the parentDestroyed() signal. Sizes arrive in
 * native pixels and are divided by the widget's ratio before they reach the widget or the
 * parentResized() signal.
 */
#include "kit/widgets/foreign_window_host.h"

#include "kit/log.h"
#include "kit/platform/platform_backends.h"
#include "kit/platform/x11/x11_foreign_window.h"

#include <QWidget>

namespace kit {

namespace {

const QLoggingCategory &logCategory()
{
    return Log::category("ForeignWindow");
}

} // namespace

ForeignWindowHost::ForeignWindowHost(QWidget &window, WId parent)
    : m_window(window)
    , m_parent(parent)
{
    if (!PlatformBackends::isX11()) {
        qCWarning(logCategory()) << "no foreign windows outside X11";
        return;
    }
    // Asking for the size also tells whether the window exists; without one the host stays invalid
    // and no watch is started.
    const std::optional<QSize> size = X11ForeignWindowWatch::windowSize(quint32(parent));
    if (!size) {
        qCWarning(logCategory()) << "no such window:" << Qt::hex << Qt::showbase << parent;
        return;
    }
    m_parentSize = *size;
    m_valid = true;
    m_watch = std::make_unique<X11ForeignWindowWatch>(
        quint32(parent), [this](QSize pixels) { parentConfigured(pixels); },
        [this] {
            if (m_destroyed)
                return;
            // Set before the signal, so a slot that calls embed() is refused and later size
            // reports are ignored.
            m_destroyed = true;
            qCInfo(logCategory()) << "the parent window was destroyed";
            Q_EMIT parentDestroyed();
        });
}

ForeignWindowHost::~ForeignWindowHost()
{
    // The foreign QWindow owns the widget's window handle as its child: take the widget out first, or the
    // handle would go with it and leave the widget pointing at a deleted window.
    QWindow *handle = m_window.windowHandle();
    if (m_foreign && handle && handle->parent() == m_foreign.get()) {
        m_window.hide();
        handle->setParent(nullptr);
    }
}

bool ForeignWindowHost::embed()
{
    if (!m_valid || m_destroyed)
        return false;
    m_foreign.reset(QWindow::fromWinId(m_parent));
    if (!m_foreign)
        return false;
    // Native first, so the reparenting applies to the window Qt shows.
    m_window.winId();
    QWindow *handle = m_window.windowHandle();
    if (!handle)
        return false;
    handle->setParent(m_foreign.get());
    const qreal ratio = m_window.devicePixelRatioF();
    // A parent of 1920 x 1080 pixels at ratio 1.5 gives the widget 1280 x 720 points.
    m_window.setGeometry(0, 0, qRound(m_parentSize.width() / ratio), qRound(m_parentSize.height() / ratio));
    m_window.show();
    return true;
}

void ForeignWindowHost::parentConfigured(QSize pixelSize)
{
    // Compared in pixels, before any rounding to points; a report that brings no new size emits
    // nothing.
    if (pixelSize == m_parentSize || m_destroyed)
        return;
    m_parentSize = pixelSize;
    const qreal ratio = m_window.devicePixelRatioF();
    const QSize size(qRound(pixelSize.width() / ratio), qRound(pixelSize.height() / ratio));
    m_window.setGeometry(0, 0, size.width(), size.height());
    Q_EMIT parentResized(size);
}

} // namespace kit
