#pragma once

// End-to-end helpers: look at a real display through the command-line tools a person would use (xprop,
// xdotool, xrandr), and wait for conditions by bounded polling. Every wait processes Qt events, so the
// test's own windows keep painting and answering the window manager.

#include <QColor>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace e2e {

// Whether Qt draws on a real display (the test main keeps it offscreen unless TOVIRA_TEST_USE_DISPLAY=1).
bool onRealDisplay();

// Runs a program to its end (at most 10 s); its standard output, trimmed, or none when it failed.
std::optional<QString> run(const QString &program, const QStringList &arguments);

// Polls `condition` every few milliseconds until it holds (true) or `timeoutMs` passed (false).
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 10000);

// Properties of a window (0: the root window) as xprop prints them: atom names, window ids or numbers.
QStringList property(WId window, const char *name);
std::optional<quint32> cardinal(WId window, const char *name);
bool hasAtom(WId window, const char *name, const char *atom);

// The window manager's stacking order, bottom to top.
QList<WId> stacking();
WId activeWindow();
int currentDesktop();
bool isViewable(WId window);
// Windows of type _NET_WM_WINDOW_TYPE_DESKTOP, bottom to top.
QList<WId> desktopWindows();

// What the screen shows at a global point (y-down, on the primary screen's grab of the root window).
QColor pixelAt(QPoint global);
bool showsColour(QPoint global, const QColor &colour);

void click(QPoint global);
// Clicks at `global`, again every second, until `landed` holds (true) or `timeoutMs` passed (false). For
// clicks that depend on the window manager having caught up with a change of input shape.
bool clickUntil(QPoint global, const std::function<bool()> &landed, int timeoutMs = 10000);
void setDesktop(int desktop);

// A program running in the background for the length of a test; stopped when destroyed.
class Background
{
public:
    Background(const QString &program, const QStringList &arguments,
               const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());
    ~Background();
    bool isRunning() const;

private:
    std::unique_ptr<QProcess> m_process;
};

// picom as the tests run it (no configuration file, the xrender backend), for the length of a test.
std::unique_ptr<Background> startPicom();

// A top-level widget that fills `painted` (its whole area when empty) with one colour, leaves the rest
// transparent, and counts the mouse presses it receives.
class ColourWindow : public QWidget
{
public:
    explicit ColourWindow(const QColor &colour, const QRect &painted = {});
    int presses() const { return m_presses; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QColor m_colour;
    QRect m_painted;
    int m_presses = 0;
};

// Two side-by-side RandR monitors, "e2e-left" (primary, on the server's only output) and "e2e-right"
// (virtual), each 960x1080, for the length of a test.
class TwoMonitors
{
public:
    TwoMonitors();
    ~TwoMonitors();
    bool isReady() const { return m_ready; }

private:
    bool m_ready = false;
};

} // namespace e2e
