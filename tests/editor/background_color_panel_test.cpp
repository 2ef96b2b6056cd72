// The editor's background colour panel: the header's buttons, the scroll area held to its visible height
// with the picker inside, and its look; the global colour banner.
#include "background_picker_test_support.h"

#include "editor/background_color_panel.h"
#include "pickers/color_disclosure_info_button.h"
#include "pickers/global_color_info_banner.h"
#include "ui/scroll_edge_shadow_modifier.h"
#include "ui/scroll_track_indicator_modifier.h"
#include "ui/tovira_panel_header.h"
#include "ui/tovira_panel_surface.h"
#include "ui_snapshot.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

using P = BackgroundPreset;

class BackgroundColorPanelTest : public ::testing::Test
{
protected:
    // Builds a shown panel over the host's bindings, fitted to its content. Without withReset an
    // empty function is passed, and the panel then has no reset button. The callbacks hold the
    // fixture, so a panel must not outlive the test that made it.
    std::unique_ptr<BackgroundColorPanel> panel(bool withReset, qreal visibleHeight = 236)
    {
        auto result = std::make_unique<BackgroundColorPanel>(
            host.settings, host.selectionBinding(), host.colorBinding(host.solid, host.solidWrites),
            host.colorBinding(host.start, host.startWrites), host.colorBinding(host.end, host.endWrites),
            host.angleBinding(), [this] { ++dismissals; }, false,
            withReset ? std::function<void()>([this] { ++resets; }) : nullptr, visibleHeight);
        // Sized twice: once so that it is shown at its real width, and again after the clock has
        // run the queued and timed work, which may change the height the content asks for.
        result->resize(404, result->sizeHint().height());
        result->show();
        host.clock.drain();
        host.clock.advance(1);
        result->resize(404, result->sizeHint().height());
        return result;
    }

    BackgroundPickerHost host;
    // Both counters run on over all the panels a test builds.
    int dismissals = 0;
    int resets = 0;
};

TEST_F(BackgroundColorPanelTest, TheHeaderOffersResetLeftOfCloseOnlyWhenGiven)
{
    // Only the second round clicks reset, so its count is 1 there, while the close button is
    // clicked in both rounds and brings dismissals to 2.
    for (const bool withReset : { false, true }) {
        auto shown = panel(withReset);
        EXPECT_FALSE(shown->surface()->showsShadow());
        const QList<QWidget *> trailing = shown->header()->trailing();
        ASSERT_EQ(trailing.size(), withReset ? 2 : 1);
        EXPECT_EQ(trailing.last(), shown->closeButton());
        EXPECT_EQ(shown->resetButton() != nullptr, withReset);
        if (withReset) {
            // Both positions are mapped to the panel, since positions within different parents
            // could not be compared.
            EXPECT_LT(shown->resetButton()->mapTo(shown.get(), QPoint()).x(),
                shown->closeButton()->mapTo(shown.get(), QPoint()).x());
            shown->resetButton()->click();
            EXPECT_EQ(resets, 1);
        }
        shown->closeButton()->click();
    }
    EXPECT_EQ(dismissals, 2);
    EXPECT_EQ(host.selectionWrites, 0);
}

TEST_F(BackgroundColorPanelTest, APickerTallerThanTheVisibleHeightScrollsUnderAStillHeader)
{
    // Set before the panel is built, so the custom editor is already open when the panel is
    // fitted.
    host.selection.set(P::customGradient);
    auto shown = panel(false, 236);
    QScrollArea *area = shown->scrollArea();
    EXPECT_EQ(area->height(), 236);
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0) << "the custom editor makes the picker taller";
    // At the top of the scroll range the rest lies below, so the end shadow shows; scrolled to the
    // bottom, the start shadow does.
    EXPECT_TRUE(shown->edgeShadows()->showsEnd());
    const QPoint headerBefore = shown->header()->mapTo(shown.get(), QPoint());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    EXPECT_EQ(shown->header()->mapTo(shown.get(), QPoint()), headerBefore);
    EXPECT_TRUE(shown->edgeShadows()->showsStart());

    // A short picker takes only its own height.
    host.selection.set(P::black);
    // The visible height is an upper limit: with 2000 allowed, the area shrinks to the picker and
    // has nothing left to scroll.
    auto shortPanel = panel(false, 2000);
    EXPECT_LT(shortPanel->scrollArea()->height(), 2000);
    EXPECT_EQ(shortPanel->scrollArea()->verticalScrollBar()->maximum(), 0);
}

TEST_F(BackgroundColorPanelTest, ThePickerInsideWritesThroughThePanelsBindings)
{
    auto shown = panel(false);
    // Goes through the picker rather than the host, so the values read below can only have arrived
    // through the bindings the panel passed on.
    shown->picker()->select(P::customSolid);
    EXPECT_EQ(host.selection.get(), P::customSolid);
    EXPECT_EQ(host.solidWrites, 1) << "the first custom colour comes from the sunset";
    EXPECT_TRUE(shown->picker()->isCompact());
}

TEST_F(BackgroundColorPanelTest, ThePanelLooksAsApproved)
{
    auto plain = panel(false);
    expectMatchesApprovedInBothAppearances(*plain, QStringLiteral("background-panel"));
    host.selection.set(P::customGradient);
    // Fixed colours keep the picture from depending on whichever colours a first custom choice
    // would be given.
    host.start = QColor(0x23, 0x7A, 0x5A);
    host.end = QColor(0xC9, 0x55, 0x3D);
    auto withReset = panel(true);
    expectMatchesApprovedInBothAppearances(*withReset, QStringLiteral("background-panel-reset"));
}

TEST_F(BackgroundColorPanelTest, TheBannerShowsTheMatchingExplanationOrTakesNoRoom)
{
    // A banner without a kind has no context to explain, so it gets no button either.
    const struct
    {
        std::optional<GlobalColorInfoBanner::OverrideKind> kind;
        std::optional<ColorDisclosureContext> context;
    } cases[] = {
        { std::nullopt, std::nullopt },
        { GlobalColorInfoBanner::OverrideKind::background, ColorDisclosureContext::backgroundOverride },
        { GlobalColorInfoBanner::OverrideKind::clockColor, ColorDisclosureContext::clockColorOverride },
    };
    for (const auto &c : cases) {
        QWidget row;
        auto *layout = new QHBoxLayout(&row);
        layout->setContentsMargins(0, 0, 0, 0);
        // The spacing is what makes the width check below telling: if the hidden banner still took
        // part in the layout, the row would ask for at least 20 + 10 = 30.
        layout->setSpacing(10);
        // Made without a parent; adding it to the layout hands it to the row, which deletes it at
        // the end of the round.
        auto *before = new QWidget;
        before->setFixedSize(20, 20);
        auto *banner = new GlobalColorInfoBanner(c.kind);
        layout->addWidget(before);
        layout->addWidget(banner);
        layout->addStretch();
        // A child counts as visible only while its window is shown, so the row is shown before
        // isVisible() is asked.
        row.show();
        // Has to stop the test on a mismatch, because the lines below use the button without
        // checking for null.
        ASSERT_EQ(banner->infoButton() != nullptr, c.context.has_value());
        if (c.context) {
            EXPECT_EQ(banner->infoButton()->context(), *c.context);
            EXPECT_FALSE(banner->infoButton()->isPresented());
            EXPECT_TRUE(banner->isVisible());
        } else {
            EXPECT_FALSE(banner->isVisible());
            EXPECT_EQ(row.sizeHint().width(), 20) << "neither the banner nor a spacing before it";
        }
    }
}

} // namespace
