#pragma once

#include <QDialog>

#include <memory>

class ScreenSaverConfigureSheet;
class ScreenSaverPreferences;
class ScreenSaverWindowHost;

// The screen saver's options window: an ordinary window titled "Tovira Screen Saver", 500 x 420 points,
// closable, centred on the screen, holding the options form. Its close button and Escape end it by the
// same dismissal as "Done" (ScreenSaverConfigureSheet::dismiss); it is hidden, never destroyed by closing.
// Main thread.
class ScreenSaverConfigureWindow : public QDialog
{
    Q_OBJECT

public:
    static constexpr int contentWidth = 500;
    static constexpr int contentHeight = 420;

    // A new window (not shown) over `preferences`, which must outlive it; "Done" logs "onDone fired" and
    // dismisses the window.
    static std::unique_ptr<ScreenSaverConfigureWindow> makeWindow(
        ScreenSaverPreferences &preferences, ScreenSaverWindowHost &host);
    static std::unique_ptr<ScreenSaverConfigureWindow> makeWindow(ScreenSaverPreferences &preferences);

    explicit ScreenSaverConfigureWindow(ScreenSaverWindowHost &host);

    ScreenSaverConfigureSheet *sheet() const { return m_sheet; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    ScreenSaverWindowHost &m_host;
    ScreenSaverConfigureSheet *m_sheet = nullptr;
};
