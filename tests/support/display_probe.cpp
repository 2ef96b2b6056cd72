/*
 * Observes and drives an X11 desktop for end-to-end tests by running command-line tools and
 * reading their text output. Window queries go through run(), mostly by way of property(), and a
 * tool that fails shows up as an empty list, a missing value or false, not as an error.
 * waitUntil() turns such single readings into polling while this process keeps handling its own
 * events. Background and TwoMonitors hold state outside the process, a child program and a monitor
 * layout, and take it down again when destroyed.
 */
#include "support/display_probe.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

namespace e2e {

bool onRealDisplay()
{
    return QGuiApplication::platformName() != QStringLiteral("offscreen");
}

std::optional<QString> run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A program that cannot be started fails the wait as well, so it also gives no value. Success
    // without output gives an empty string instead, which callers can tell apart.
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // Events are handled before the condition is tested, and the deadline is looked at last.
        // The condition is therefore tested at least once, even with a timeout of 0, and once more
        // after the final pause.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (condition())
            return true;
        if (deadline.hasExpired())
            return false;
        // A nested event loop is used for the pause, so windows of this process go on painting and
        // receiving input during the 25 ms.
        QEventLoop pause;
        QTimer::singleShot(25, &pause, &QEventLoop::quit);
        pause.exec();
    }
}

QStringList property(WId window, const char *name)
{
    // Window 0 stands for the root window, where the desktop-wide properties are kept.
    QStringList arguments = window ? QStringList{QStringLiteral("-id"), QString::number(window)}
                                   : QStringList{QStringLiteral("-root")};
    arguments << QStringLiteral("-notype") << QString::fromLatin1(name);
    const std::optional<QString> output = run(QStringLiteral("xprop"), arguments);
    // "NAME = A, B" for atoms and numbers, "NAME: window id # 0x1, 0x2" for windows, "NAME:  not found."
    static const QRegularExpression value(QStringLiteral("^[^=#]*[=#]\\s*(.*)$"));
    // The text after the first "=" or "#" is captured, so "window id # 0x1, 0x2" becomes two
    // entries. "not found." contains neither sign and, like the empty text of a failed run, gives
    // an empty list.
    const QRegularExpressionMatch match = value.match(output.value_or(QString()));
    if (!match.hasMatch())
        return {};
    return match.captured(1).split(QStringLiteral(", "), Qt::SkipEmptyParts);
}

std::optional<quint32> cardinal(WId window, const char *name)
{
    const QStringList values = property(window, name);
    bool ok = false;
    // An absent property reads as an empty string, which fails to parse; a real 0 stays distinct
    // from no value.
    const quint32 number = values.value(0).toUInt(&ok);
    return ok ? std::optional<quint32>(number) : std::nullopt;
}

bool hasAtom(WId window, const char *name, const char *atom)
{
    return property(window, name).contains(QString::fromLatin1(atom));
}

QList<WId> stacking()
{
    QList<WId> windows;
    // The ids arrive in hexadecimal, and base 16 accepts their "0x" prefix. The list runs from the
    // bottom window to the top one.
    for (const QString &id : property(0, "_NET_CLIENT_LIST_STACKING"))
        windows << id.toULongLong(nullptr, 16);
    return windows;
}

WId activeWindow()
{
    // Gives 0 when no window is active or the property cannot be read.
    return property(0, "_NET_ACTIVE_WINDOW").value(0).toULongLong(nullptr, 16);
}

int currentDesktop()
{
    // An unreadable desktop number becomes -1, which matches no real desktop.
    return int(cardinal(0, "_NET_CURRENT_DESKTOP").value_or(quint32(-1)));
}

bool isViewable(WId window)
{
    const std::optional<QString> info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
    // Viewable means that the window and all its ancestors are mapped; other windows may still
    // cover it.
    return info && info->contains(QStringLiteral("Map State: IsViewable"));
}

QList<WId> desktopWindows()
{
    QList<WId> desktop;
    for (WId window : stacking()) {
        // A window may list several types in order of preference, and only the first one is
        // considered.
        if (property(window, "_NET_WM_WINDOW_TYPE").value(0) == QStringLiteral("_NET_WM_WINDOW_TYPE_DESKTOP"))
            desktop << window;
    }
    return desktop;
}

QColor pixelAt(QPoint global)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, global.x(), global.y(), 1, 1).toImage().pixelColor(0, 0);
}

bool showsColour(QPoint global, const QColor &colour)
{
    // The match is exact, without tolerance, and rgb() leaves alpha out of it.
    return pixelAt(global).rgb() == colour.rgb();
}

void click(QPoint global)
{
    run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(global.x()),
                                    QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
}

bool clickUntil(QPoint global, const std::function<bool()> &landed, int timeoutMs)
{
    // Each round clicks once and allows a second for the effect, so a slow target may be clicked
    // several times; use it where repeated clicks do no harm. The last round may run past the
    // deadline, and a timeout of 0 never clicks.
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        click(global);
        if (waitUntil(landed, 1000))
            return true;
    }
    return false;
}

void setDesktop(int desktop)
{
    run(QStringLiteral("xdotool"), {QStringLiteral("set_desktop"), QString::number(desktop)});
}

Background::Background(const QString &program, const QStringList &arguments,
                       const QProcessEnvironment &environment)
    : m_process(std::make_unique<QProcess>())
{
    // Environment and channels must be set before start(), since the child receives them at
    // launch. Its error output goes to that of the test, its standard output is discarded.
    m_process->setProcessEnvironment(environment);
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->start(program, arguments);
    m_process->waitForStarted(5000);
}

std::unique_ptr<Background> startPicom()
{
    // The empty configuration keeps a user's own picom settings from influencing the test.
    return std::make_unique<Background>(QStringLiteral("picom"),
        QStringList { QStringLiteral("--config"), QStringLiteral("/dev/null"), QStringLiteral("--backend"),
            QStringLiteral("xrender") });
}

Background::~Background()
{
    // The child is asked to quit first and killed only if it has not ended after five seconds; the
    // last wait lets a killed child finish before the QProcess goes away.
    m_process->terminate();
    if (!m_process->waitForFinished(5000))
        m_process->kill();
    m_process->waitForFinished(5000);
}

bool Background::isRunning() const
{
    return m_process->state() == QProcess::Running;
}

ColourWindow::ColourWindow(const QColor &colour, const QRect &painted)
    : m_colour(colour)
    , m_painted(painted)
{
}

void ColourWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Source mode replaces pixels instead of blending, so the transparent fill really clears the
    // window. An empty painted rectangle means the whole window takes the colour.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.fillRect(m_painted.isEmpty() ? rect() : m_painted, m_colour);
}

void ColourWindow::mousePressEvent(QMouseEvent *)
{
    ++m_presses;
}

namespace {

void xrandr(const QStringList &arguments)
{
    run(QStringLiteral("xrandr"), arguments);
}

// Every monitor a test made ("e2e-…"), also those a test that crashed left behind.
void removeMonitors()
{
    // " 0: +*e2e-left 960/254x1080/286+0+0  screen"
    static const QRegularExpression name(
        QStringLiteral("^\\s*\\d+:\\s*[+*]*(e2e-\\S+)"), QRegularExpression::MultilineOption);
    const QString listed
        = run(QStringLiteral("xrandr"), { QStringLiteral("--listmonitors") }).value_or(QString());
    for (QRegularExpressionMatchIterator it = name.globalMatch(listed); it.hasNext();)
        xrandr({ QStringLiteral("--delmonitor"), it.next().captured(1) });
}

} // namespace

TwoMonitors::TwoMonitors()
{
    // Left over from a test that crashed: start from the server's own monitor.
    removeMonitors();
    // Qt learns of monitor changes through events, so its screen list follows only while
    // waitUntil() handles them.
    waitUntil([] { return QGuiApplication::screens().size() == 1; }, 5000);
    // Splits a 1920x1080 area into two halves, each 960 pixels wide and the second starting at x =
    // 960. The first is tied to the output "screen", the second to no output.
    xrandr({QStringLiteral("--setmonitor"), QStringLiteral("e2e-left"), QStringLiteral("960/254x1080/286+0+0"),
            QStringLiteral("screen")});
    xrandr({QStringLiteral("--setmonitor"), QStringLiteral("e2e-right"), QStringLiteral("960/254x1080/286+960+0"),
            QStringLiteral("none")});
    // Two screens are not enough: the left one must also be the primary before the layout counts
    // as ready.
    m_ready = waitUntil([] {
        const QList<QScreen *> screens = QGuiApplication::screens();
        return screens.size() == 2 && QGuiApplication::primaryScreen()->name() == QStringLiteral("e2e-left");
    });
}

TwoMonitors::~TwoMonitors()
{
    removeMonitors();
    // Waits until Qt is back to a single screen, so the next test does not start with the old
    // pair.
    waitUntil([] { return QGuiApplication::screens().size() == 1; }, 5000);
}

} // namespace e2e
