/*
 * Builds the main window around content supplied from elsewhere and works out where a window goes
 * on a screen. The factory takes the content from a handler registered with
 * MainWindowContentSource and returns the window unshown. The close callback travels into the
 * window, the selection callback into the content. Placement is plain arithmetic that touches no
 * window.
 */
#include "mainwindow/app_window_factory.h"

#include "kit/platform/platform_backends.h"
#include "kit/widgets/window_role_backend.h"
#include "kit/widgets/window_roles.h"
#include "services/main_window_content_source.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include <algorithm>

MainWindow::MainWindow(std::function<void()> onClose)
    : m_onClose(std::move(onClose))
{
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // An empty callback is skipped. The close is accepted either way, so the callback cannot keep
    // the window open.
    if (m_onClose)
        m_onClose();
    event->accept();
}

std::unique_ptr<MainWindow> AppWindowFactory::makeMainWindow(const std::optional<QString> &displayId,
    std::function<void(const QString &faceId)> onSelect, std::function<void()> onClose)
{
    auto window = std::make_unique<MainWindow>(std::move(onClose));
    // One instance, made at the first call, serves every later window.
    static kit::WindowRoles roles(kit::PlatformBackends::windowRoles());
    roles.apply(window.get(), kit::WindowRole::Normal);
    window->setWindowTitle(QStringLiteral("Tovira"));
    window->resize(contentSize.toSize());
    window->setMinimumSize(minimumSize.toSize());
    // The window manager keeps it out of full screen only if asked; it is never restored, as Qt restores
    // nothing by itself.
    auto *layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    const auto &makeAppView = MainWindowContentSource::shared().handlers().makeAppView;
    std::unique_ptr<QWidget> content = makeAppView ? makeAppView(displayId, std::move(onSelect)) : nullptr;
    // The layout gives the widget to the window as a child, hence the release. Without a handler,
    // or when it returns null, a blank widget fills the window.
    layout->addWidget(content ? content.release() : new QWidget);
    return window;
}

std::optional<QRectF> AppWindowFactory::placedFrame(
    const QRectF &visibleFrame, const QSizeF &minimum, const QSizeF &current)
{
    // Written as a negated comparison so that a NaN size is refused too.
    if (!(visibleFrame.width() > 0) || !(visibleFrame.height() > 0))
        return std::nullopt;
    // The visible frame wins over the minimum. With a minimum of 1040 x 700 and a current size of
    // 1200 x 800, a 1440 x 900 frame at the origin gives 1200 x 800 at (120, 50), and a 1000 x 600
    // frame is filled exactly.
    const double width = std::min(visibleFrame.width(), std::max(minimum.width(), current.width()));
    const double height = std::min(visibleFrame.height(), std::max(minimum.height(), current.height()));
    const QPointF middle = visibleFrame.center();
    return QRectF(middle.x() - width / 2.0, middle.y() - height / 2.0, width, height);
}
