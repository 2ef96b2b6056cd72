// The application's activity notices: becoming active and resigning it on the default centre.
#include "app/application_activity.h"
#include "kit/notification_center.h"
#include "kit/platform/window_activity.h"
#include "services/app_notifications.h"
#include "settings/accessibility_display_state.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

namespace {

// Feeds application state changes to ApplicationActivity and checks the notices it posts, with a
// window activity stub that does nothing, so no real window system is needed.
class QuietWindowActivity : public kit::WindowActivity
{
public:
    quint64 activeWindow() const override { return 0; }
    void requestActivation(QWindow *) override { }
    void moveToCurrentWorkspace(QWindow *) override { }
    void setListedInTaskbar(QWindow *, bool) override { }
};

TEST(ApplicationActivityTest, BecomingAndResigningActiveArePostedOncePerChange)
{
    QuietWindowActivity windowActivity;
    const ApplicationActivity activity(windowActivity);
    QStringList posted;
    // An empty name and no sender match all notifications, so an unexpected extra post would fail
    // the comparison too.
    const auto observer = kit::NotificationCenter::defaultCenter().addObserver(
        QString(), nullptr, [&](const kit::Notification &notification) { posted.append(notification.name); });

    // Five states give four notices: Hidden follows Inactive, and the application had already
    // resigned, so nothing is posted for it. Suspended after Active counts as resigning.
    const Qt::ApplicationState states[] = { Qt::ApplicationActive, Qt::ApplicationInactive,
        Qt::ApplicationHidden, Qt::ApplicationActive, Qt::ApplicationSuspended };
    for (const Qt::ApplicationState state : states)
        emit qGuiApp->applicationStateChanged(state);

    const QString became = QString(AccessibilityDisplayState::applicationDidBecomeActiveNotification);
    const QString resigned = AppNotifications::applicationDidResignActive;
    EXPECT_EQ(posted, (QStringList { became, resigned, became, resigned }));
}

} // namespace
