#pragma once

#include "ui/tovira_binding.h"
#include "ui/tovira_plain_button_style.h"
#include "ui/tovira_setting_row.h"

#include <optional>

class ToviraToggle;

// A setting row whose control is a switch, clickable as a whole: a click anywhere on it (title, symbol,
// empty space or the switch) flips the value exactly once. Hovering brightens a card's tile or shows a
// faint full-width band behind a plain row. The extra paddings are added outside the row's own insets.
class ToviraToggleSettingRow : public ToviraPlainButtonStyle
{
    Q_OBJECT

public:
    ToviraToggleSettingRow(std::optional<QString> icon, const QString &label, ToviraSettingRowStyle style,
        qreal horizontalPadding, qreal verticalPadding, ToviraBinding<bool> isOn, QWidget *parent = nullptr);

    ToviraSettingRow *row() const { return m_row; }
    ToviraToggle *toggle() const { return m_toggle; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ToviraBinding<bool> m_isOn;
    ToviraSettingRow *m_row = nullptr;
    ToviraToggle *m_toggle = nullptr;
};
