#pragma once

#include <QColor>

#include <functional>
#include <utility>
#include <vector>

class QMessageBox;
class QWidget;
class SidebarActionSection;
class UserSettings;

// The Reset section of the settings sidebar: one row per kind of customisation that exists now, each
// returning it to the default at once, and "Reset All" behind its confirmation. Main thread only.
class ResetSection
{
public:
    enum class Row {
        position,
        size,
        backgrounds,
        clockColors,
        flapColors,
        all,
    };

    // `settings`: what the rows read and reset. `askResetAll`: the "Reset All" row's click, which shows the
    // confirmation.
    ResetSection(UserSettings &settings, std::function<void()> askResetAll);
    ResetSection(const ResetSection &) = delete;
    ResetSection &operator=(const ResetSection &) = delete;

    // The section's body, made once: every row, each shown while it applies (configure).
    QWidget *makeBody();
    // Shows the rows that apply and hides the others. Run inside the window's evaluation pass, so that a
    // change of what a row's test reads shows or hides it on the next pass.
    void configure();

    // Whether the row applies now (a row that does not is absent, never disabled).
    bool isRowShown(Row row) const;
    // The row's click: its writes at once, or, for "Reset All", the confirmation.
    void perform(Row row);
    SidebarActionSection *row(Row row) const;

    // The "Reset All" confirmation over `parent`: "Cancel", then the destructive "Reset All" that resets
    // every customisation, its title in resetAllDestructiveColor(); at least resetAllAlertWidth points wide.
    QMessageBox *makeResetAllConfirmation(QWidget *parent);
    static QColor resetAllDestructiveColor();
    static constexpr int resetAllAlertWidth = 420;

private:
    UserSettings &m_settings;
    std::function<void()> m_askResetAll;
    std::vector<std::pair<Row, SidebarActionSection *>> m_rows;
};
