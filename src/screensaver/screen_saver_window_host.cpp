/*
 * Answers the configuration window's questions in terms of Qt widgets, through one shared host
 * whose sheet methods do nothing and whose other methods act on the widget they are given.
 */
#include "screensaver/screen_saver_window_host.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

namespace {

class QtWindowHost final : public ScreenSaverWindowHost
{
public:
    QWidget *sheetParent(const QWidget *) const override { return nullptr; }
    QWidget *windowWithAttachedSheet(const QWidget *) const override { return nullptr; }
    void endSheet(QWidget *, QWidget *) override { }

    bool isModalWindow(const QWidget *window) const override
    {
        return window && QApplication::activeModalWidget() == window;
    }

    void stopModal(QWidget *window) override
    {
        // The cast yields null for a null pointer or a widget that is no dialog, and then nothing
        // happens.
        if (auto *dialog = qobject_cast<QDialog *>(window))
            dialog->done(QDialog::Accepted);
    }

    void orderOut(QWidget *window) override
    {
        if (window)
            window->hide();
    }
};

} // namespace

ScreenSaverWindowHost::~ScreenSaverWindowHost() = default;

ScreenSaverWindowHost &ScreenSaverWindowHost::qt()
{
    static QtWindowHost host;
    return host;
}
