#pragma once

#include "settings/settings_value_types.h"
#include "ui/tovira_binding.h"

#include <QToolButton>

class QMenu;

// The clock-language picker of the settings sidebar: a menu button showing the chosen language's display
// name and an up-and-down chevron, whose menu lists every clock language in declaration order by display
// name, the chosen one checked. The menu pops up over the button with the chosen item under the pointer,
// as a pop-up button's does, and is a popup menu to the window manager; it opens on a click or, with the
// keyboard focus on the button (Tab), on Space, and the arrow keys and Return pick in it. A pick writes
// the language into `selection`. Reads the binding when told (refresh()). Main thread only.
class ClockLanguagePicker : public QToolButton
{
    Q_OBJECT

public:
    explicit ClockLanguagePicker(ToviraBinding<ClockLanguage> selection, QWidget *parent = nullptr);

    // The language menu, made on first use.
    QMenu *menu();
    // Shows the binding's language.
    void refresh();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void popUp();

    ToviraBinding<ClockLanguage> m_selection;
    QMenu *m_menu = nullptr;
};
