/*
 * Tests the material view from its layer tree to the blurred pictures it shows. Each setting ends
 * up in the same few layers: a container with backdrop, tint and colour fill, and a rim beside it.
 * Effect, state, window activity and accessibility settings decide which style those layers get,
 * and whether the material blurs or falls back to an opaque colour. Painting is deferred: a paint
 * asks for a picture, the clock makes it, and a repaint shows it, which is why the picture tests
 * settle the window before they count.
 */
#include "ui/material_backdrop_capture.h"
#include "ui/ns_material_view.h"

#include "striped_test_widget.h"

#include "kit/accessibility_settings.h"
#include "kit/notification_center.h"
#include "kit/test_clock.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

using Effect = NSMaterialView::Effect;

// Lists the direct sublayers only, in the order the layer keeps them, so a comparison checks the
// stacking as well as the presence of each.
QStringList names(const kit::Layer &layer)
{
    QStringList list;
    for (const auto &sublayer : layer.sublayers())
        list << sublayer->name();
    return list;
}

TEST(NSMaterialViewTest, SetUpBuildsTheLayerTreeWithItsInitialValues)
{
    kit::TestClock clock;
    QWidget window;
    NSMaterialView view(&window);
    EXPECT_EQ(view.rootLayer().name(), QStringLiteral("view"));
    // The rim stands beside the container and not inside it. The container clips to its bounds and
    // would cut off the part of the rim that lies outside the view.
    EXPECT_EQ(names(view.rootLayer()), (QStringList { "container", "rim" }));
    EXPECT_EQ(names(*view.container()), (QStringList { "backdrop", "tint", "colorFill" }));
    EXPECT_TRUE(view.container()->masksToBounds());
    EXPECT_EQ(view.container()->cornerCurve(), kit::CornerCurve::continuous);
    EXPECT_FALSE(view.colorFillLayer()->isHidden())
        << "in a window that is not active the material blurs nothing: its colour hides what is below";
    EXPECT_EQ(NSMaterialView::BackdropLayer::filterNames(),
        (QStringList { "colorSaturate", "gaussianBlur", "colorBrightness" }));
    // The subtle effect leaves blur and saturation unset, so the view answers with its fallbacks
    // of 30 and 2.5. Brightness has no such fallback and reads 0.
    EXPECT_EQ(view.blurRadius(), 30) << "the subtle effect sets no blur of its own";
    EXPECT_EQ(view.saturationFactor(), 2.5);
    EXPECT_EQ(view.brightnessFactor(), 0) << "never set";
    EXPECT_EQ(view.scale(), 0.25);
    EXPECT_EQ(view.backdrop()->scale(), 0.25);
    EXPECT_EQ(view.cornerMask(), 15);
    EXPECT_FALSE(view.backdrop()->groupName().isEmpty()) << "a group of its own";
    EXPECT_EQ(view.backdrop()->color(), srgbGrayColor(1.0, 0.05));
    EXPECT_EQ(view.material(), 10);
    // The setter leaves the value as it is: the view reports 10 both before and after.
    view.setMaterial(3);
    EXPECT_EQ(view.material(), 10);
    EXPECT_EQ(view.blendingMode(), NSMaterialView::withinWindow);
    // Only the two ends of the description are compared, because the address in it differs from
    // run to run.
    EXPECT_TRUE(view.debugDescription().endsWith(QStringLiteral(" blur=30.0 sat=2.5 corner=0.0>")))
        << view.debugDescription().toStdString();
    EXPECT_TRUE(view.debugDescription().startsWith(QStringLiteral("<NSMaterialView: 0x")));
}

TEST(NSMaterialViewTest, RimHasTwoHairlinesFollowingTheCornerRadius)
{
    NSMaterialView::RimLayer rim;
    EXPECT_EQ(rim.name(), QStringLiteral("rim"));
    EXPECT_EQ(rim.borderWidth(), 0.5);
    EXPECT_EQ(rim.inner().borderWidth(), 1.0);
    EXPECT_EQ(rim.innerColor(), QColor(Qt::transparent));
    EXPECT_EQ(rim.outerColor(), QColor(Qt::transparent));
    EXPECT_EQ(rim.inner().cornerRadius(), 0);
    // The outer line lies around the inner one, so its radius is the inner radius plus its own
    // width: 0 + 0.5.
    EXPECT_EQ(rim.cornerRadius(), 0.5);

    rim.setBorderWidth(1);
    // The radius is stored first and then given to both lines by applyCornerRadii: the inner one
    // gets 10, the outer one 10 + 1 = 11.
    rim.setStoredCornerRadius(10);
    rim.applyCornerRadii();
    EXPECT_EQ(rim.inner().cornerRadius(), 10);
    EXPECT_EQ(rim.cornerRadius(), 11);

    rim.setFrame(QRectF(0, 0, 102, 52));
    // Layout insets the inner line by the outer line's width of 1 on each side, which turns 102 by
    // 52 into 100 by 50 at (1, 1).
    rim.layoutIfNeeded();
    EXPECT_EQ(rim.inner().frame(), QRectF(1, 1, 100, 50));
    EXPECT_FALSE(rim.inner().actions().value(QStringLiteral("bounds")).has_value())
        << "never animates into place";
}

TEST(NSMaterialViewTest, TheViewSizesTheRimAndItsCornersPerMask)
{
    kit::TestClock clock;
    QWidget window;
    NSMaterialView view(&window);
    Effect effect = Effect::dark();
    // Inner width first, then outer. They differ so that the checks can tell which one sizes the
    // frame.
    effect.rimWidth = { 1.0, 2.0 };
    view.setEffect(effect);
    window.show();
    view.resize(100, 40);
    view.setCornerRadius(10);
    view.setCornerMask(int(kit::Layer::Corner::minXMinY) | int(kit::Layer::Corner::maxXMaxY));

    const NSMaterialView::RimLayer &rim = *view.rim();
    // With an outer width of 2, the 100 by 40 view gives a rim of 104 by 44 starting at (-2, -2),
    // and the outer radius becomes 10 + 2 = 12.
    EXPECT_EQ(rim.frame(), QRectF(-2, -2, 104, 44)) << "grown by the outer width";
    EXPECT_EQ(rim.borderColor(), QColor::fromRgbF(0, 0, 0, 0.8f));
    EXPECT_EQ(rim.inner().borderColor(), QColor::fromRgbF(1, 1, 1, 0.2f));
    EXPECT_EQ(rim.inner().cornerRadius(), 10);
    EXPECT_EQ(rim.cornerRadius(), 12);
    // The layers that have to follow the corner mask together. If one kept other corners, its fill
    // or outline would no longer match the container's shape.
    const std::vector<const kit::Layer *> cornered { view.container(), view.colorFillLayer(), &rim };
    for (const kit::Layer *layer : cornered)
        EXPECT_EQ(layer->maskedCorners(), 1 | 8) << layer->name().toStdString();
    EXPECT_EQ(rim.inner().maskedCorners(), 15) << "the inner line keeps all four";
    EXPECT_EQ(view.container()->cornerRadius(), 10);
}

TEST(NSMaterialViewTest, MaskFollowsCornerCurveAndImage)
{
    kit::TestClock clock;
    NSMaterialView view;
    view.resize(80, 60);
    view.show();
    view.setCornerRadius(12);
    EXPECT_EQ(view.maskLayer(), nullptr) << "continuous corners: the container rounds itself";
    // Without continuous corners the rounding moves to a separate mask layer, which is made on
    // demand and takes over the radius already set.
    view.setUsesContinuousCorners(false);
    ASSERT_NE(view.maskLayer(), nullptr);
    EXPECT_EQ(view.container()->mask().get(), view.maskLayer());
    EXPECT_EQ(view.maskLayer()->name(), QStringLiteral("mask"));
    EXPECT_EQ(view.maskLayer()->cornerRadius(), 12);
    // A mask works through its alpha, so the colour has to be opaque for the material to show;
    // that it is black does not matter.
    EXPECT_EQ(view.maskLayer()->backgroundColor(), QColor(Qt::black));
    EXPECT_EQ(view.maskLayer()->frame(), QRectF(0, 0, 80, 60));
    // With no radius and no image there is nothing to mask, so the layer is removed from the
    // container as well and not just hidden.
    view.setCornerRadius(0);
    EXPECT_EQ(view.maskLayer(), nullptr);
    EXPECT_EQ(view.container()->mask(), nullptr);

    QImage mask(40, 30, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::black);
    // An image needs the mask layer even at a radius of 0, so setting one brings the layer back.
    view.setMaskImage(mask);
    ASSERT_NE(view.maskLayer(), nullptr);
    EXPECT_EQ(view.maskLayer()->contents(), mask);
    EXPECT_EQ(view.maskLayer()->contentsScale(), 1.0);
}

struct StateCase
{
    const char *name;
    // 0 follows the window, 1 is always active and 2 is always inactive.
    int state;
    bool windowActive;
    bool withInactiveStyle;
    // False only where the view counts as inactive and the effect has no inactive style to show
    // for it.
    bool backdropEnabled;
    QColor backdropColor;
};

TEST(NSMaterialViewTest, StateAndWindowActivityPickTheStyle)
{
    kit::TestClock clock;
    Effect onlyActive = Effect::light();
    // Taken from a copy of the light effect, so both variants share the active colours and differ
    // only in this style.
    onlyActive.inactive.reset();
    const StateCase cases[] = {
        { "follows an inactive window, no inactive style", 0, false, false, false,
            srgbGrayColor(0.9647, 0.45) },
        { "follows an inactive window, inactive style", 0, false, true, true, srgbGrayColor(0.92, 0.6) },
        { "always active", 1, false, true, true, srgbGrayColor(0.9647, 0.45) },
        { "always inactive", 2, true, true, true, srgbGrayColor(0.92, 0.6) },
    };
    for (const StateCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The window is never shown and so is not active, which is what the rows with state 0 rely
        // on.
        QWidget window;
        NSMaterialView view(&window);
        view.setEffect(c.withInactiveStyle ? Effect::light() : onlyActive);
        view.setState(c.state);
        EXPECT_EQ(view.backdrop()->isEnabled(), c.backdropEnabled);
        // A disabled backdrop is made fully transparent too, yet it still carries the active
        // colour.
        EXPECT_EQ(view.backdrop()->opacity(), c.backdropEnabled ? 1.0 : 0.0);
        EXPECT_EQ(view.backdrop()->color(), c.backdropColor);
        // A material that blurs nothing hides what is below it with its colour, opaque.
        EXPECT_EQ(view.colorFillLayer()->isHidden(), c.backdropEnabled);
        if (!c.backdropEnabled) {
            // The active grey with its alpha raised from 0.45 to 1.
            EXPECT_EQ(view.colorFillLayer()->backgroundColor(), srgbGrayColor(0.9647, 1.0));
        }
        // 0.7 is the tint of the inactive style and 0.5 that of the active one. The row with the
        // disabled backdrop has no inactive style, so it keeps the active tint.
        EXPECT_EQ(view.tint()->backgroundColor(),
            c.backdropEnabled && c.state != 1 ? srgbGrayColor(0.9333, 0.7) : srgbGrayColor(0.9333, 0.5));
    }
}

TEST(NSMaterialViewTest, AccessibilitySettingsMakeTheMaterialOpaque)
{
    kit::TestClock clock;
    auto fake = std::make_unique<kit::FakeIncreaseContrastSource>(false);
    // The fake is about to be moved into the settings, so this plain pointer is the way to switch
    // it later. It may be used only while the fake is installed.
    kit::FakeIncreaseContrastSource *system = fake.get();
    // The source is shared by the whole process, so the former one is kept and put back at the
    // end.
    std::unique_ptr<kit::IncreaseContrastSource> previous
        = kit::AccessibilitySettings::setIncreaseContrastSource(std::move(fake));

    QWidget window;
    NSMaterialView view(&window);
    Effect plain = Effect::lightThin(); // no accessibility styles of its own
    view.setEffect(plain);
    view.setState(NSMaterialView::active);
    view.setCornerRadius(9);
    // The effect has no style for this setting, so the view derives one: the thin preset's white
    // with its alpha raised from 0.4 to 1.
    view.setReduceTransparencyOverride(true);
    EXPECT_FALSE(view.colorFillLayer()->isHidden());
    EXPECT_EQ(view.colorFillLayer()->backgroundColor(), srgbGrayColor(1.0, 1.0))
        << "the active background, opaque";
    EXPECT_EQ(view.colorFillLayer()->cornerRadius(), 9);
    // The colour fill alone is left showing. Backdrop and tint are hidden, since neither could be
    // seen through an opaque colour.
    EXPECT_TRUE(view.backdrop()->isHidden());
    EXPECT_TRUE(view.tint()->isHidden());

    view.setEffect(Effect::light());
    // Both overrides are now on, so this shows which of them wins.
    view.setIncreaseContrastOverride(true);
    EXPECT_EQ(view.colorFillLayer()->backgroundColor(), QColor::fromRgbF(0.8235f, 0.8235f, 0.8235f, 1.0f))
        << "increase contrast wins over reduce transparency";

    // An override has three states: true and false decide by themselves, while an empty one hands
    // the choice back to the desktop's setting.
    view.setReduceTransparencyOverride(std::nullopt);
    view.setIncreaseContrastOverride(std::nullopt);
    EXPECT_TRUE(view.colorFillLayer()->isHidden()) << "Linux has no reduce-transparency setting";
    // Nothing is called on the view here. It has to hear of the change from the settings and
    // update itself.
    system->setIncreaseContrast(true);
    EXPECT_FALSE(view.colorFillLayer()->isHidden()) << "the desktop's high contrast reaches the view";
    view.setIncreaseContrastOverride(false);
    EXPECT_TRUE(view.colorFillLayer()->isHidden()) << "an override of false beats the setting";
    system->setIncreaseContrast(false);
    view.setIncreaseContrastOverride(true);
    EXPECT_FALSE(view.colorFillLayer()->isHidden()) << "an override of true beats the setting";

    // The view is still alive at this point, but `system` must not be used after it, since the
    // fake is no longer installed.
    kit::AccessibilitySettings::setIncreaseContrastSource(std::move(previous));
}

TEST(NSMaterialViewTest, IncreasedContrastHardensOnlyVisibleRimParts)
{
    kit::TestClock clock;
    QWidget window;
    NSMaterialView view(&window);
    Effect invisible = Effect::lightThin();
    invisible.rimColor = { QColor(Qt::transparent), QColor(Qt::transparent) };
    view.setEffect(invisible);
    // Opacity 0.5 and width 3 are values that a rim update would overwrite, so finding them
    // unchanged shows that the invisible rim was skipped.
    view.setRimOpacity(0.5);
    view.rim()->setBorderWidth(3);
    view.setIncreaseContrastOverride(true);
    EXPECT_EQ(view.rim()->borderWidth(), 3) << "an invisible rim is left as it was";
    EXPECT_EQ(view.rim()->opacity(), 0.5);

    Effect outerOnly = Effect::lightThin();
    outerOnly.rimColor = { QColor(Qt::transparent), QColor::fromRgbF(1, 1, 1, 0.5f) };
    // The contrast override is still on. The visible outer part is hardened to a width of 1, and
    // its white goes from half to full alpha.
    view.setEffect(outerOnly);
    EXPECT_EQ(view.rim()->opacity(), 1.0) << "each material update shows the rim fully";
    EXPECT_EQ(view.rim()->borderWidth(), 1.0);
    EXPECT_EQ(view.rim()->outerColor(), QColor(Qt::white));
    EXPECT_EQ(view.rim()->inner().borderWidth(), 0) << "the invisible inner part is untouched";
}

TEST(NSMaterialViewTest, ReleasingABlendGroupGivesItsViewsGroupsOfTheirOwn)
{
    kit::TestClock clock;
    // Not const, unlike the second group, because the test releases it below.
    auto first = std::make_shared<NSMaterialView::BlendGroup>();
    const auto second = std::make_shared<NSMaterialView::BlendGroup>();
    EXPECT_NE(first->value(), second->value());
    EXPECT_EQ(NSMaterialView::BlendGroup::shared(), NSMaterialView::BlendGroup::shared());

    QWidget window;
    NSMaterialView a(&window);
    NSMaterialView b(&window);
    NSMaterialView other(&window);
    a.setBlendingGroup(first);
    b.setBlendingGroup(first);
    other.setBlendingGroup(second);
    EXPECT_EQ(a.backdrop()->groupName(), first->value());

    QStringList posted;
    // No sender is named, because the notice is posted while the group is being destroyed. The
    // group's name travels in the user info, and that is how each view finds out whether its own
    // group has gone.
    const kit::NotificationCenter::Token token = kit::NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("MaterialView.BlendGroup.deinit"), nullptr,
        [&](const kit::Notification &notification) {
            EXPECT_EQ(notification.object, nullptr);
            posted << notification.userInfo.value(QStringLiteral("value")).toString();
        });
    // Copied beforehand, since the group can no longer be asked for its name once it is released.
    const QString released = first->value();
    // The views hold the group weakly, so this was the last owner. The notice is posted right
    // away: the list is checked without draining the clock.
    first.reset();
    EXPECT_EQ(posted, QStringList { released });
    EXPECT_FALSE(a.blendingGroup()) << "held weakly";
    EXPECT_NE(a.backdrop()->groupName(), released);
    EXPECT_NE(b.backdrop()->groupName(), released);
    EXPECT_NE(a.backdrop()->groupName(), b.backdrop()->groupName()) << "each blends alone";
    EXPECT_EQ(other.backdrop()->groupName(), second->value()) << "another group is untouched";

    posted.clear();
    {
        // Destroyed at the end of the block without ever having been given to a view.
        NSMaterialView::BlendGroup unused;
    }
    EXPECT_EQ(posted.size(), 1) << "a group no view uses posts all the same";
}

TEST(NSMaterialViewTest, AsItsWindowTheViewBlendsBehindTheWindow)
{
    kit::TestClock clock;
    // Without a parent the view is a window itself, so it blends with what lies behind that
    // window.
    NSMaterialView window;
    EXPECT_EQ(window.blendingMode(), NSMaterialView::behindWindow);
    // The mode follows from the view's place in the window, so a request that contradicts it
    // changes nothing.
    window.setBlendingMode(NSMaterialView::withinWindow);
    EXPECT_EQ(window.blendingMode(), NSMaterialView::behindWindow);
    EXPECT_TRUE(window.testAttribute(Qt::WA_TranslucentBackground)) << "the window was prepared";
    EXPECT_TRUE(window.backdrop()->isWindowServerAware());
    EXPECT_TRUE(window.backdrop()->allowsSubstituteColor());
}

TEST(NSMaterialViewTest, MovingBetweenWindowsRestoresTheFirstBeforePreparingTheSecond)
{
    kit::TestClock clock;
    QWidget first;
    QWidget second;
    auto *view = new NSMaterialView;
    // Only a content view changes its window. Without this, setting the parent would leave the
    // window's attributes alone.
    view->setContentView(true);
    view->setParent(&first);
    EXPECT_TRUE(first.testAttribute(Qt::WA_TranslucentBackground));
    // The first window has to be restored before the second is prepared, since what was saved
    // about a window belongs to that one only.
    view->setParent(&second);
    EXPECT_FALSE(first.testAttribute(Qt::WA_TranslucentBackground)) << "restored on leaving";
    EXPECT_TRUE(second.testAttribute(Qt::WA_TranslucentBackground));
    // Deleted by hand while the second window still exists, so that its restored attribute can be
    // checked.
    delete view;
    EXPECT_FALSE(second.testAttribute(Qt::WA_TranslucentBackground)) << "restored when the view goes first";
}

TEST(NSMaterialViewTest, HiddenFromAccessibility)
{
    NSMaterialView view;
    // The interface belongs to QAccessible's cache, so it is not deleted here.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(accessible, nullptr);
    EXPECT_TRUE(accessible->state().invisible);
    EXPECT_EQ(accessible->role(), QAccessible::NoRole);
}

// Paints `window` and lets the pictures it asked for be made and shown, until nothing is left to do.
void settle(QWidget &window, kit::TestClock &clock)
{
    QCoreApplication::processEvents(); // the window system's expose of a window just shown
    // Paints at once instead of queueing an update, so the request for a picture is already
    // waiting when the loop first looks at the clock.
    window.repaint();
    // As the event loop would: the picture is made on the next turn, and the repaint it asks for runs.
    for (int round = 0; round < 4 && clock.pendingCount() > 0; ++round) {
        // Making a picture can ask for a repaint, and that paint can ask for another picture,
        // hence several rounds. The limit of four keeps a view that never comes to rest from
        // hanging the test; the tests can check the pending count afterwards.
        clock.drain();
        QCoreApplication::processEvents();
    }
}

// A window with stripes and a material over part of them, shown (offscreen) so that it paints.
struct Scene
{
    // Has to stay the first member, because the view is made with this window as its parent in the
    // initializer list.
    StripedTestWidget window;
    NSMaterialView *view;
    QLabel *label;

    explicit Scene(kit::TestClock &clock)
        : view(new NSMaterialView(&window))
    {
        window.resize(200, 120);
        view->setGeometry(20, 20, 120, 80);
        view->setEffect(Effect::light());
        // A child of the view, so it paints over the material and is not part of what gets
        // blurred.
        label = new QLabel(QStringLiteral("10:00"), view);
        window.show();
        // The first picture is finished before the constructor returns, so tests can take their
        // starting counts straight away.
        settle(window, clock);
    }
};

TEST(NSMaterialViewTest, TheCaptureIsReusedUntilWhatLiesBelowChanges)
{
    kit::TestClock clock;
    Scene scene(clock);
    const MaterialBackdropCapture *capture = scene.view->backdropCapture();
    ASSERT_NE(capture, nullptr);
    // The starting point for the counts below. How many blurs the first showing takes is left
    // open, as long as there is at least one.
    const int filters = scene.view->filterCount();
    EXPECT_GE(filters, 1);
    // The scale is 0.25, so 120 by 80 becomes 30 by 20.
    EXPECT_EQ(scene.view->backdrop()->picture().size(), QSize(30, 20)) << "a quarter of the view's pixels";
    EXPECT_EQ(clock.pendingCount(), 0) << "settled: nothing waits to run";

    const int captures = capture->captureCount();
    scene.label->setText(QStringLiteral("10:01"));
    // Repaints the label and not the whole window, so the stripes below are not painted again by
    // this call.
    settle(*scene.label, clock);
    EXPECT_EQ(scene.view->filterCount(), filters) << "content over the material does not blur again";
    // Now the whole window paints, which forces a new capture. Its pixels equal the old ones, so
    // the costly blur is skipped: capturing and filtering are counted apart for this reason.
    settle(scene.window, clock);
    EXPECT_GT(capture->captureCount(), captures) << "what lies below painted again";
    EXPECT_EQ(scene.view->filterCount(), filters) << "with the same pixels: no new blur";

    const QImage before = scene.view->backdrop()->picture();
    scene.window.setColors(Qt::darkGreen, Qt::yellow);
    settle(scene.window, clock);
    // One change of colours costs exactly one blur, even though settling may paint several times.
    EXPECT_EQ(scene.view->filterCount(), filters + 1);
    EXPECT_NE(scene.view->backdrop()->picture(), before);

    scene.view->resize(100, 80);
    settle(scene.window, clock);
    // At least one more blur, not exactly one, since a resize may lead to more than one paint with
    // new pixels. The picture follows the new size: 100 by 80 becomes 25 by 20.
    EXPECT_GE(scene.view->filterCount(), filters + 2) << "a new geometry";
    EXPECT_EQ(scene.view->backdrop()->picture().size(), QSize(25, 20));
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST(NSMaterialViewTest, ViewsOfOneGroupShareOneCapture)
{
    kit::TestClock clock;
    StripedTestWidget window;
    window.resize(200, 120);
    const auto group = std::make_shared<NSMaterialView::BlendGroup>();
    auto *left = new NSMaterialView(&window);
    auto *right = new NSMaterialView(&window);
    auto *alone = new NSMaterialView(&window);
    left->setGeometry(10, 10, 60, 40);
    right->setGeometry(100, 10, 60, 40);
    alone->setGeometry(10, 70, 60, 40);
    // Only these two are given the group. The third keeps the group of its own that each view
    // starts with.
    left->setBlendingGroup(group);
    right->setBlendingGroup(group);
    window.show();
    settle(window, clock);
    ASSERT_NE(left->backdropCapture(), nullptr);
    EXPECT_EQ(left->backdropCapture(), right->backdropCapture());
    EXPECT_NE(left->backdropCapture(), alone->backdropCapture());
    // The shared capture covers the rectangle around both views, gap included: from x 10 to 160 is
    // 150 wide, and both are 40 tall.
    EXPECT_EQ(left->backdropCapture()->area(), QRect(10, 10, 150, 40));
}

} // namespace
