/*
 * Runs the saver process: it reads the command line, shows either the options window or the saver
 * view, and stays in Qt's event loop until something ends it. Signal handlers and the settings
 * domain are set up first, then the arguments are read, then QApplication is made. Window and
 * signal callbacks end the loop through quitNow(); a full saver's first signal instead posts a
 * notice, which the view answers with a delayed exit. Either way the run function returns and
 * main() flushes the settings.
 */
#include "screensaver/screen_saver_program.h"

#include "kit/defaults.h"
#include "kit/graphics/frame_clock.h"
#include "kit/log.h"
#include "kit/notification_center.h"
#include "kit/platform/platform_backends.h"
#include "kit/views/view.h"
#include "kit/widgets/foreign_window_host.h"
#include "kit/widgets/layer_window.h"
#include "kit/widgets/window_role_backend.h"
#include "kit/widgets/window_roles.h"
#include "screensaver/screen_saver_end_signals.h"
#include "screensaver/screen_saver_fatal_signals.h"
#include "screensaver/screen_saver_program_options.h"
#include "screensaver/tovira_screen_saver_view.h"
#include "ui/tovira_application_icon.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <functional>
#include <memory>

namespace {

const QLoggingCategory &logCategory()
{
    return kit::Log::category("ScreenSaver");
}

// Calls back when the watched widget is resized or hidden.
class WidgetWatch final : public QObject
{
public:
    // The callback runs before the widget handles the event itself. Qt has already stored the new
    // geometry when it sends a resize event, so the callback may read the widget's size().
    WidgetWatch(QWidget &widget, QEvent::Type type, std::function<void()> callback)
        : m_type(type)
        , m_callback(std::move(callback))
    {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == m_type)
            m_callback();
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_callback;
};

// exit() returns to its caller and only makes exec() return 0, so the run function's locals are
// still destroyed and main() still flushes the settings.
void quitNow(const char *why)
{
    qCInfo(logCategory()) << why << "- exiting";
    QCoreApplication::exit(0);
}

int runConfigure()
{
    // The options window needs a view to ask; a zero frame builds no background and no face.
    ToviraScreenSaverView view(QRectF(), false);
    kit::WindowRoles roles(kit::PlatformBackends::windowRoles());
    std::unique_ptr<QWidget> window = view.configureSheet();
    roles.apply(window.get(), kit::WindowRole::Normal);
    // The window is hidden, not destroyed, when it is done.
    const WidgetWatch hidden(*window, QEvent::Hide, [] { quitNow("options window closed"); });
    const ScreenSaverEndSignals::Watch terminations([](int) { quitNow("termination signal"); });
    window->show();
    window->raise();
    window->activateWindow();
    return QApplication::exec();
}

int runSaver(const ScreenSaverProgramOptions &options)
{
    // Outlives the window, whose role it keeps.
    kit::WindowRoles roles(kit::PlatformBackends::windowRoles());
    kit::LayerWindow window;
    window.setWindowTitle(QStringLiteral("Tovira"));
    window.setFadeFrameInterval(kit::FrameClock::allDayFadeFrameInterval);
    window.setPacesMovesByPixel(true);
    std::unique_ptr<kit::ForeignWindowHost> foreign;
    QSizeF size;
    if (options.target == ScreenSaverProgramOptions::Target::foreignWindow) {
        foreign = std::make_unique<kit::ForeignWindowHost>(window, WId(options.window));
        if (!foreign->isValid()) {
            qCWarning(logCategory()) << "the window to draw into is not there; nothing to do";
            return 0;
        }
        // The parent's size is turned into Qt's device-independent units: at a ratio of 2, a
        // parent of 1920 x 1080 gives a view of 960 x 540.
        const qreal ratio = window.devicePixelRatioF();
        size = QSizeF(foreign->parentSize()) / ratio;
    } else {
        roles.apply(&window, kit::WindowRole::Normal);
        const QScreen *screen = QGuiApplication::primaryScreen();
        const QRect geometry = screen ? screen->geometry() : QRect(0, 0, 1280, 800);
        window.setGeometry(geometry);
        size = geometry.size();
    }

    auto container = std::make_unique<kit::View>();
    auto saverView = std::make_unique<ToviraScreenSaverView>(QRectF(QPointF(), size), false);
    // With no mask the container leaves the view's frame alone, so a new size arrives through
    // setFrameSize() below, which also rebuilds the face.
    saverView->setAutoresizingMask({});
    // The container owns the view from here on and the window takes the container, so this bare
    // pointer is good for as long as the window keeps its content.
    ToviraScreenSaverView *saver = container->addSubview(std::move(saverView));
    window.setContentView(std::move(container));

    // The host tells the view of a new size; the view rebuilds its face for it.
    const WidgetWatch resized(window, QEvent::Resize, [&window, saver] {
        const QSizeF newSize = window.size();
        // A setFrameSize() call builds a new face, so a resize event that changes nothing is
        // dropped.
        if (newSize != saver->bounds().size())
            saver->setFrameSize(newSize);
    });
    if (foreign) {
        QObject::connect(foreign.get(), &kit::ForeignWindowHost::parentDestroyed,
            [] { quitNow("the window drawn into was destroyed"); });
        if (!foreign->embed()) {
            qCWarning(logCategory()) << "could not draw into the window given";
            return 0;
        }
    } else {
        window.showFullScreen();
    }

    int signalsReceived = 0;
    const ScreenSaverEndSignals::Watch terminations([saver, &signalsReceived](int count) {
        // One call can report several signals: a first call with a count of 2 brings the total to
        // 2 and exits at once.
        signalsReceived += count;
        // A view in preview mode registers no observer for the notice below, so it has to be ended
        // directly.
        if (saver->isPreviewMode() || signalsReceived > 1) {
            quitNow("termination signal");
            return;
        }
        kit::NotificationCenter &center = ToviraScreenSaverView::willStopCenter();
        center.post(QString(ToviraScreenSaverView::willStopNotification));
        // The saver's host stops the view as it announces the end: nothing more is drawn.
        saver->stopAnimation();
    });
    saver->startAnimation();
    return QApplication::exec();
}

} // namespace

int ScreenSaverProgram::main(int argc, char **argv)
{
    ScreenSaverEndSignals::install();
    ScreenSaverFatalSignals::install();
    // Before anything reads settings: the program's own standard domain.
    kit::Defaults::setStandardDomainName(QString(defaultsDomain));

    // Read before QApplication, which takes some X options ("-display") for itself.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const ScreenSaverProgramOptions options
        = ScreenSaverProgramOptions::parse(arguments, qgetenv("XSCREENSAVER_WINDOW"));

    kit::PlatformBackends::prepareApplication();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tovira"));
    QApplication::setWindowIcon(bundledApplicationIcon());
    QApplication::setOrganizationName(QStringLiteral("Tovira"));
    // Hiding the options window must not end the loop by itself; the end goes through quitNow() or
    // the view's delayed exit.
    QApplication::setQuitOnLastWindowClosed(false);
    ScreenSaverFatalSignals::installExitGuard();
    for (const QString &note : options.notes)
        qCWarning(logCategory()).noquote() << note;

    // By the time either function returns, its window and view are destroyed, while QApplication,
    // which widgets need, still exists.
    const int status = options.target == ScreenSaverProgramOptions::Target::configure ? runConfigure()
                                                                                       : runSaver(options);
    // Settings are written in the background: what is pending reaches the disk before the process ends.
    kit::Defaults::flush();
    ScreenSaverFatalSignals::markNormalExit();
    return status;
}
