// The event-tracking query: a popup and a modal dialog count while shown; a plain window does not. (A held
// mouse button is Qt's own pointer state, which only the window system sets.)
#include "kit/widgets/event_tracking.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QWidget>

#include <functional>
#include <memory>

namespace {

TEST(EventTrackingTest, PopupAndModalDialogCountWhileShown)
{
    struct Case
    {
        const char *name;
        // Shows something over the window; the widget it returns is closed to end it.
        std::function<QWidget *(QWidget &window)> show;
        bool tracks;
    };
    const Case cases[] = {
        { "popup",
            [](QWidget &window) -> QWidget * {
                auto *popup = new QWidget(&window, Qt::Popup);
                popup->resize(40, 40);
                return popup;
            },
            true },
        { "modal dialog",
            [](QWidget &window) -> QWidget * {
                auto *dialog = new QDialog(&window);
                dialog->setModal(true);
                return dialog;
            },
            true },
        { "modeless dialog", [](QWidget &window) -> QWidget * { return new QDialog(&window); }, false },
        { "tool window", [](QWidget &window) -> QWidget * { return new QWidget(&window, Qt::Tool); }, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(100, 100);
        window.show();
        EXPECT_FALSE(kit::isTrackingEvents()) << "a shown window alone tracks nothing";
        QWidget *shown = c.show(window);
        shown->show();
        EXPECT_EQ(kit::isTrackingEvents(), c.tracks);
        shown->close();
        EXPECT_FALSE(kit::isTrackingEvents()) << "closed";
    }
}

} // namespace
