#pragma once

#include "settings/settings_value_types.h"
#include "ui/tovira_binding.h"

#include <QWidget>

#include <functional>
#include <optional>

class MenuText;
class QAbstractButton;
class QVBoxLayout;
class ToviraPillPickerBase;
class ToviraToggleSettingRow;

// The panel's middle section: an "Update available" row while an update is known, then the switches
// "Display Tovira on Screen", "Display Seconds", the "Time" picker ("Auto", "12h", "24h"), "Show desktop
// wallpaper", "Show in Dock" and "Launch at Login", divided by hairlines. It keeps no state: the switches
// read and write the panel's bindings, "Launch at Login" shows what the panel last set and, flipped, only
// calls onToggleLaunchAtLogin (whatever value the switch would take); "Update" calls onInstallUpdate.
class UserMenuQuickSettingsSectionView : public QWidget
{
    Q_OBJECT

public:
    struct Bindings
    {
        ToviraBinding<bool> showClock;
        ToviraBinding<bool> showsSeconds;
        ToviraBinding<TimeFormatPreference> timeFormatSelection;
        ToviraBinding<bool> showSystemWallpaper;
        ToviraBinding<bool> showInDock;
    };

    UserMenuQuickSettingsSectionView(Bindings bindings, std::function<void()> onToggleLaunchAtLogin,
        std::function<void()> onInstallUpdate, QWidget *parent = nullptr);

    void setLaunchAtLoginEnabled(bool enabled);
    // The version of an available update; none: no update row.
    void setAvailableUpdateVersion(const std::optional<QString> &version);

    // The parts, for the panel and for tests: the six rows in order (the fourth is the time row, whose
    // picker timePicker() is), the update row and its text and button (null without an update).
    QList<QWidget *> settingRows() const { return m_rows; }
    ToviraToggleSettingRow *toggleRow(int index) const;
    ToviraPillPickerBase *timePicker() const { return m_picker; }
    QWidget *updateRow() const { return m_updateRow; }
    MenuText *updateText() const { return m_updateText; }
    QAbstractButton *updateButton() const { return m_updateButton; }

private:
    QVBoxLayout *m_column = nullptr;
    bool m_launchAtLoginEnabled = false;
    std::function<void()> m_onToggleLaunchAtLogin;
    std::function<void()> m_onInstallUpdate;
    QList<QWidget *> m_rows;
    ToviraPillPickerBase *m_picker = nullptr;
    QWidget *m_updateRow = nullptr;
    QWidget *m_updateDivider = nullptr;
    MenuText *m_updateText = nullptr;
    QAbstractButton *m_updateButton = nullptr;
};
