/*
 * Tests the two layers around the material view: the code that passes a set of values on to it,
 * and the configurator that makes a window translucent and later undoes that. A coordinator makes
 * the view once and assigns each field again on every update, without animation. The configurator
 * remembers the window's former look in apply, asks for blur on a later turn, and gives the look
 * back in restore. A fake backend records the blur requests, and the test clock decides when
 * deferred work runs.
 */
#include "ui/material_view.h"
#include "ui/window_configurator.h"

#include "kit/test_clock.h"
#include "kit/widgets/window_role_backend.h"
#include "kit/widgets/window_roles.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

using Effect = NSMaterialView::Effect;

TEST(MaterialViewTest, EachUpdateAssignsEveryFieldWithoutAnimation)
{
    kit::TestClock clock;
    QWidget window;
    window.resize(160, 100);
    // The view exists as soon as the coordinator is made, before any update. It starts with the
    // subtle effect, so the later colour check shows that the update replaced it.
    MaterialView::Coordinator coordinator(&window);
    NSMaterialView *view = coordinator.materialView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->effect().active.backgroundColor(), srgbGrayColor(1.0, 0.05))
        << "made with the subtle effect";
    view->setGeometry(10, 10, 120, 80);
    window.show();
    window.repaint(); // the layers are on screen: changes from now on would animate implicitly

    // A small image of its own, so that the checks below can recognise it in the mask layer.
    QImage mask(4, 4, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::black);
    // The values differ from what a new view starts with where that can be told, such as the scale
    // of 0.5 against 0.25, so a field the update forgot would fail its check.
    MaterialView values { .effect = Effect::dark(),
        .state = NSMaterialView::inactive,
        .isWindowContentView = false,
        .blendingMode = NSMaterialView::behindWindow,
        .blendGroup = std::make_shared<NSMaterialView::BlendGroup>(),
        .cornerRadius = 14,
        .cornerMask = 3,
        .isEmphasized = false,
        .maskImage = mask,
        .usesContinuousCorners = false,
        .scale = 0.5,
        .reduceTransparencyOverride = false,
        .increaseContrastOverride = false };
    coordinator.update(values);
    // One colour proves two fields: this grey belongs to the inactive style of the dark effect, so
    // both the effect and the state have arrived.
    EXPECT_EQ(view->backdrop()->color(), srgbGrayColor(0.18, 0.6)) << "dark, inactive";
    EXPECT_EQ(view->state(), NSMaterialView::inactive);
    // Asking for behindWindow has no effect here, because the view is a child and not the content
    // view of its window.
    EXPECT_EQ(view->blendingMode(), NSMaterialView::withinWindow) << "derived by the view";
    EXPECT_EQ(view->backdrop()->groupName(), values.blendGroup->value());
    EXPECT_EQ(view->cornerRadius(), 14);
    EXPECT_EQ(view->cornerMask(), 3);
    EXPECT_EQ(view->maskLayer()->contents(), mask);
    EXPECT_FALSE(view->usesContinuousCorners());
    EXPECT_EQ(view->scale(), 0.5);
    EXPECT_EQ(view->reduceTransparencyOverride(), false);

    const auto animated = [&] {
        // The layers are fetched on each call, so the check looks at the view's present layers and
        // not at pointers kept from before an update.
        const std::vector<const kit::Layer *> layers { view->container(), view->tint(), view->backdrop(),
            view->rim() };
        for (const kit::Layer *layer : layers) {
            if (!layer->animationKeys().isEmpty())
                return true;
        }
        return false;
    };
    EXPECT_FALSE(animated());

    // Only the radius changes; every field is assigned again and the corner changes at once.
    const auto group = values.blendGroup;
    // A changed corner radius on a layer already on screen would normally animate, which makes it
    // a good probe for the update switching animation off.
    values.cornerRadius = 4;
    coordinator.update(values);
    EXPECT_EQ(view->container()->cornerRadius(), 4);
    EXPECT_EQ(view->maskLayer()->contents(), mask) << "the mask image was applied again";
    EXPECT_FALSE(animated());

    // The test's own `group` still holds the object, so it is not destroyed here. The new name
    // therefore comes from the update and not from the notice that a released group sends.
    values.blendGroup.reset();
    coordinator.update(values);
    EXPECT_NE(view->backdrop()->groupName(), group->value()) << "no group: a group of its own";
}

TEST(MaterialViewTest, MaterialBackgroundPutsAMaterialBehindTheContent)
{
    kit::TestClock clock;
    // Made without a parent; materialBackground places it inside the holder, which then deletes
    // it.
    auto *label = new QLabel(QStringLiteral("Material"));
    // The view keeps only a weak reference to its group, so this pointer has to live until the
    // name has been compared.
    const auto group = std::make_shared<NSMaterialView::BlendGroup>();
    std::unique_ptr<QWidget> holder(materialBackground(label, Effect::light(), group, 12, 5));
    const auto materials = holder->findChildren<NSMaterialView *>();
    // Fatal on failure, since front() on an empty list is not allowed.
    ASSERT_EQ(materials.size(), 1);
    const NSMaterialView *material = materials.front();
    // The label and the material both sit in the holder. As a child of the material, the content
    // would be tied to the material's own geometry and visibility.
    EXPECT_EQ(label->parentWidget(), holder.get()) << "the content is no child of the material";
    EXPECT_EQ(material->state(), NSMaterialView::active);
    EXPECT_EQ(material->cornerRadius(), 12);
    EXPECT_EQ(material->cornerMask(), 5);
    // Scale, state and corner curve are not among the arguments, so these checks pin down the
    // defaults that materialBackground gives.
    EXPECT_EQ(material->scale(), 0.25);
    EXPECT_TRUE(material->usesContinuousCorners());
    EXPECT_EQ(material->backdrop()->groupName(), group->value());
    // The size is checked only after showing, when the holder has passed its own size on to the
    // material.
    holder->resize(120, 60);
    holder->show();
    EXPECT_EQ(material->geometry(), QRect(0, 0, 120, 60)) << "the background fills the view";
}

// Records what the window roles are asked.
class FakeWindowRoles final : public kit::WindowRoleBackend
{
public:
    // Kept outside the backend because the backend is moved into WindowRoles, after which the test
    // can no longer reach it. It has to outlive those roles, so the tests declare it first.
    struct Calls
    {
        std::vector<bool> blurRequests;
        bool blurs = false;
    };
    explicit FakeWindowRoles(Calls &calls)
        : m_calls(calls)
    {
    }
    void apply(QWidget *, kit::WindowRole, kit::WindowOptions) override { }
    void setClickThrough(QWidget *, bool) override { }
    // Each request is added to the list even when it repeats the last one, so the tests can count
    // requests as well as see their order. The latest one is also what blursBehind answers.
    void setBlurBehind(QWidget *, bool blur) override
    {
        m_calls.blurRequests.push_back(blur);
        m_calls.blurs = blur;
    }
    bool blursBehind(const QWidget *) const override { return m_calls.blurs; }

private:
    Calls &m_calls;
};

TEST(WindowConfiguratorTest, AppliesAndRestoresTheWindowsCompositing)
{
    kit::TestClock clock;
    FakeWindowRoles::Calls calls;
    kit::WindowRoles roles(std::make_unique<FakeWindowRoles>(calls));
    QWidget window;
    window.show();
    // This attribute tells whether a widget has a palette of its own. It has to start unset, or
    // its absence after restore would prove nothing.
    ASSERT_FALSE(window.testAttribute(Qt::WA_SetPalette));

    WindowConfigurator configurator;
    EXPECT_EQ(configurator.observer(), nullptr);
    configurator.apply(&window, &roles);
    EXPECT_TRUE(window.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor::fromRgbF(1, 1, 1, 0.001f));
    // Both values describe the window as it was before apply, not as it is now. They are what
    // restore works from.
    EXPECT_TRUE(configurator.isOpaque());
    EXPECT_FALSE(configurator.backgroundColor()) << "the window had no colour of its own";
    EXPECT_TRUE(calls.blurRequests.empty()) << "the blur is asked for on a later turn";
    // Runs the deferred request, which puts the first entry in the list.
    clock.drain();
    EXPECT_EQ(calls.blurRequests, std::vector<bool> { true });

    // The configurator watches the window, and its new request is deferred like the first, so the
    // clock has to be drained again.
    window.resize(300, 200);
    clock.drain();
    EXPECT_EQ(calls.blurRequests, (std::vector<bool> { true, true })) << "asked again after a resize";

    // Clears the translucency, drops the palette, stops watching the window and asks for the blur
    // to be turned off.
    configurator.restore(&window, &roles);
    EXPECT_FALSE(window.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_FALSE(window.testAttribute(Qt::WA_SetPalette)) << "no colour of its own again";
    EXPECT_EQ(configurator.observer(), nullptr);
    // A resize that was still being watched would add a fourth request after the final false.
    window.resize(320, 210);
    clock.drain();
    EXPECT_EQ(calls.blurRequests, (std::vector<bool> { true, true, false })) << "no request after restore";
}

TEST(WindowConfiguratorTest, RestoresAColourOfItsOwnAndSkipsAGoneWindow)
{
    kit::TestClock clock;
    FakeWindowRoles::Calls calls;
    kit::WindowRoles roles(std::make_unique<FakeWindowRoles>(calls));
    // Declared outside the block so that it outlives the window it was applied to.
    WindowConfigurator configurator;
    {
        QWidget window;
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, Qt::darkCyan);
        window.setPalette(palette);
        // The window is translucent before apply, so isOpaque is false and restore has to leave
        // the attribute set. Clearing it without looking would spoil a window that was translucent
        // to begin with.
        window.setAttribute(Qt::WA_TranslucentBackground);
        configurator.apply(&window, &roles);
        EXPECT_FALSE(configurator.isOpaque());
        configurator.restore(&window, &roles);
        EXPECT_EQ(window.palette().color(QPalette::Window), QColor(Qt::darkCyan));
        EXPECT_TRUE(window.testAttribute(Qt::WA_TranslucentBackground));
        // Leaves a blur request waiting on the clock when the block ends and the window is
        // destroyed.
        configurator.apply(&window, &roles);
    }
    // Requests made while the window was alive are dropped, so that only one made by the leftover
    // work could appear.
    calls.blurRequests.clear();
    clock.drain();
    EXPECT_TRUE(calls.blurRequests.empty()) << "the window went before the deferred request ran";
}

} // namespace
