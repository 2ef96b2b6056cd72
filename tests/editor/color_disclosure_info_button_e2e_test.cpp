// The question-mark button's bubble on a real display (scripts/e2e-session, openbox): real clicks open
// it as an override-redirect popup and close it again, and the press that closes it opens nothing.
#include "support/display_probe.h"

#include "pickers/color_disclosure_info_button.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QWidget>
#include <QWindow>

namespace {

class InfoButtonE2E : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(e2e::onRealDisplay()) << "needs TOVIRA_TEST_USE_DISPLAY=1";
        window.setGeometry(300, 500, 320, 120);
        auto *layout = new QHBoxLayout(&window);
        button = new ColorDisclosureInfoButton(ColorDisclosureContext::transparent);
        layout->addWidget(button);
        window.show();
        const WId id = window.winId();
        ASSERT_TRUE(e2e::waitUntil([this, id] { return window.windowHandle()->isExposed() && e2e::isViewable(id); }));
    }

    QPoint buttonCentre() const { return button->mapToGlobal(button->rect().center()); }

    bool bubbleShown() const { return button->popover() && e2e::isViewable(button->popover()->winId()); }

    // Nothing changes for a while: the events of the last click have all been handled.
    void settle() { e2e::waitUntil([] { return false; }, 600); }

    QWidget window;
    ColorDisclosureInfoButton *button = nullptr;
};

TEST_F(InfoButtonE2E, ClicksOnTheButtonOpenAndCloseAnOverrideRedirectBubble)
{
    e2e::click(buttonCentre());
    ASSERT_TRUE(e2e::waitUntil([this] { return bubbleShown(); }));
    const std::optional<QString> info = e2e::run(QStringLiteral("xwininfo"),
        { QStringLiteral("-all"), QStringLiteral("-id"), QString::number(button->popover()->winId()) });
    EXPECT_TRUE(info && info->contains(QStringLiteral("Override Redirect State: yes"))) << info.value_or(QString()).toStdString();
    // Above the button, its arrow's tip on the button's top edge.
    EXPECT_EQ(button->popover()->geometry().bottom() + 1, button->mapToGlobal(QPoint(0, 0)).y());

    e2e::click(buttonCentre());
    EXPECT_TRUE(e2e::waitUntil([this] { return !button->isPresented(); }));
    settle();
    EXPECT_FALSE(button->isPresented()) << "the closing press opened the bubble again";

    e2e::click(buttonCentre());
    EXPECT_TRUE(e2e::waitUntil([this] { return bubbleShown(); }));
    e2e::click(window.mapToGlobal(QPoint(window.width() - 6, window.height() - 6)));
    EXPECT_TRUE(e2e::waitUntil([this] { return !button->isPresented(); }));
    settle();
    EXPECT_FALSE(button->isPresented());
}

} // namespace
