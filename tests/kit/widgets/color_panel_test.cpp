// The shared colour panel: created on first use, posting its colour changes and its activation.
#include "kit/widgets/color_panel.h"

#include "kit/notification_center.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QCoreApplication>
#include <QEvent>

namespace {

TEST(ColorPanelTest, PostsColourChangesAndActivation)
{
    // Holds only while nothing in the process has called shared(), so this test has to run before
    // the others here.
    EXPECT_EQ(kit::ColorPanel::existing(), nullptr);
    kit::ColorPanel &panel = kit::ColorPanel::shared();
    EXPECT_EQ(kit::ColorPanel::existing(), &panel);
    EXPECT_TRUE(panel.dialog()->testOption(QColorDialog::NoButtons));
    EXPECT_FALSE(panel.dialog()->isModal());

    QList<QString> posted;
    // The empty name lets one observer hear both kinds of notification checked below. The lambda
    // writes to `posted`, which must outlive the registration.
    auto token = kit::NotificationCenter::defaultCenter().addObserver(
        {}, &panel, [&](const kit::Notification &notification) { posted.append(notification.name); });
    panel.setColor(QColor(200, 10, 10));
    panel.setColor(QColor(200, 10, 10));
    EXPECT_EQ(posted, QList<QString>({ kit::ColorPanel::colorDidChangeNotification }))
        << "only a change posts";
    EXPECT_EQ(panel.color(), QColor(200, 10, 10));

    QEvent activate(QEvent::WindowActivate);
    // sendEvent delivers before it returns, so the notification can be checked at once, with no
    // event loop or real window activation.
    QCoreApplication::sendEvent(panel.dialog(), &activate);
    EXPECT_EQ(posted.last(), kit::ColorPanel::didBecomeKeyNotification);
}

TEST(ColorPanelTest, FloatingKeepsTheWindowShown)
{
    kit::ColorPanel &panel = kit::ColorPanel::shared();
    panel.show();
    ASSERT_TRUE(panel.isVisible());
    // Qt hides a widget whose window flags change, so a panel that floats through such a flag must
    // show itself again.
    panel.setFloating(true);
    EXPECT_TRUE(panel.isFloating());
    EXPECT_TRUE(panel.isVisible());
    panel.setFloating(false);
    EXPECT_FALSE(panel.isFloating());
    panel.hide();
    EXPECT_FALSE(panel.isVisible());
}

TEST(ColorPanelTest, OpacityAndOwnerAreWhatTheLastUserSet)
{
    kit::ColorPanel &panel = kit::ColorPanel::shared();
    panel.setShowsAlpha(false);
    EXPECT_FALSE(panel.showsAlpha());
    EXPECT_FALSE(panel.dialog()->testOption(QColorDialog::ShowAlphaChannel));
    panel.setShowsAlpha(true);
    EXPECT_TRUE(panel.showsAlpha());

    {
        // The inner scope destroys the owner while the panel still refers to it. The panel must
        // then report null, not a dangling pointer.
        QObject owner;
        panel.setOwner(&owner);
        EXPECT_EQ(panel.owner(), &owner);
    }
    EXPECT_EQ(panel.owner(), nullptr) << "an owner that is gone is no owner";
}

} // namespace
