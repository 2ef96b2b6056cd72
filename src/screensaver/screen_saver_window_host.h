#pragma once

class QWidget;

// What the configuration window asks of the window system to go away: whether it is a sheet (and of
// which window), whether it runs modally, and the matching way to end it. Main thread.
class ScreenSaverWindowHost
{
public:
    virtual ~ScreenSaverWindowHost();

    // The window `window` is attached to as a sheet, or null.
    virtual QWidget *sheetParent(const QWidget *window) const = 0;
    // The first of the application's windows that has `window` as its attached sheet, or null.
    virtual QWidget *windowWithAttachedSheet(const QWidget *window) const = 0;
    virtual void endSheet(QWidget *parent, QWidget *sheet) = 0;
    // Whether `window` is the application's modal window (run by QDialog::exec, say).
    virtual bool isModalWindow(const QWidget *window) const = 0;
    // Ends the modal run of `window`.
    virtual void stopModal(QWidget *window) = 0;
    // Hides `window`; it is not destroyed.
    virtual void orderOut(QWidget *window) = 0;

    // Qt's windows: no sheets (the desktops have none); the modal window is QApplication's active modal
    // widget, a dialog's modal run ends with QDialog::done. Lives for the process.
    static ScreenSaverWindowHost &qt();
};
