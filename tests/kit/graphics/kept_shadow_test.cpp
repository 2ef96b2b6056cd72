// A shadowed layer keeps its group and finished shadow while its drawing is unchanged.
#include "graphics_test_support.h"
#include "kit/graphics/animation.h"
#include "kit/graphics/layer_p.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/graphics/layer_snapshot.h"
#include "kit/graphics/transaction.h"
#include "kit/test_clock.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

using kit::KeptShadow;
using kit::Layer;
using kit::test::makeLayer;

namespace {

// A window's canvas at scale 2 repainting its dirty rectangles: a shadowed card (with a label inside a
// container) and a neighbour that reaches into the card's shadow.
struct Scene
{
    Scene()
    {
        clock.advance(100);
        card->setShadowOpacity(0.6);
        card->setShadowRadius(4);
        card->setShadowOffset({ 2, -3 });
        card->addSublayer(label);
        container->addSublayer(card);
        root->addSublayer(container);
        root->addSublayer(neighbour);
        canvas.setDevicePixelRatio(2);
        canvas.fill(Qt::transparent);
        draw();
        // A drawing is kept once it is drawn a second time unchanged.
        quietly([&] { neighbour->setBackgroundColor(Qt::darkRed); });
        draw();
    }

    static void quietly(const std::function<void()> &change) { kit::test::quietly(change); }

    // The next frame, as a window draws it; whether anything was dirty.
    bool draw() { return !kit::test::drawNextFrame(renderer, canvas, { 200, 100 }).isEmpty(); }

    // The same tree drawn whole from its model values, which keep nothing.
    QImage reference() { return kit::renderLayerSnapshot(*root, { 200, 100 }, 2); }

    // What other trees keep.
    const qint64 keptElsewhere = KeptShadow::keptBytes();
    kit::TestClock clock;
    std::shared_ptr<Layer> root = makeLayer({ 0, 0, 200, 100 });
    std::shared_ptr<Layer> container = makeLayer({ 10, 10, 100, 80 });
    std::shared_ptr<Layer> card = makeLayer({ 10, 10, 50, 40 }, Qt::white);
    std::shared_ptr<Layer> label = makeLayer({ 5, 5, 20, 10 }, Qt::darkBlue);
    std::shared_ptr<Layer> neighbour = makeLayer({ 72, 30, 20, 20 }, Qt::red);
    kit::LayerRenderer renderer { root, { 200, 100 } };
    QImage canvas { 400, 200, QImage::Format_ARGB32_Premultiplied };
};

TEST(KeptShadowTest, ANeighboursRepaintDrawsTheKeptShadow)
{
    Scene s;
    EXPECT_GT(KeptShadow::keptBytes(), s.keptElsewhere);
    const quint64 blurs = KeptShadow::blurCount();
    for (const QColor &color : { QColor(Qt::green), QColor(Qt::yellow), QColor(Qt::red) }) {
        Scene::quietly([&] { s.neighbour->setBackgroundColor(color); });
        ASSERT_TRUE(s.draw());
    }
    EXPECT_EQ(KeptShadow::blurCount(), blurs);
    EXPECT_EQ(s.canvas, s.reference());
}

// The same repaints with nothing kept (every layer drawn and blurred anew, cut to each repaint's clip)
// leave the same canvas.
TEST(KeptShadowTest, RepaintsMatchThoseThatKeepNothing)
{
    const auto repaint = [](Scene &s) {
        Scene::quietly([&] { s.neighbour->setBackgroundColor(Qt::green); });
        s.draw();
        Scene::quietly([&] { s.neighbour->setFrame({ 65, 52, 10, 10 }); });
        s.draw();
        Scene::quietly([&] { s.card->setShadowRadius(7); });
        s.draw();
        Scene::quietly([&] { s.neighbour->setBackgroundColor(Qt::blue); });
        s.draw();
        return s.canvas;
    };
    Scene keeping;
    const QImage kept = repaint(keeping);
    KeptShadow::setBudget(0);
    Scene s;
    const QImage drawnAnew = repaint(s);
    KeptShadow::setBudget(KeptShadow::defaultBudget);
    EXPECT_EQ(kept, drawnAnew);
}

TEST(KeptShadowTest, WhatChangesTheDrawingBlursAgain)
{
    QPainterPath path;
    path.addEllipse(QRectF(0, 0, 50, 40));
    const struct
    {
        const char *name;
        std::function<void(Scene &)> change;
        // A small change below the layer brings the kept drawing up to date at once; any other is kept
        // again (blurred once more) when the new drawing repeats.
        bool keptAtOnce = false;
    } cases[] = {
        { "sublayer drawing", [](Scene &t) { t.label->setBackgroundColor(Qt::darkGreen); }, true },
        { "own drawing", [](Scene &t) { t.card->setBackgroundColor(Qt::lightGray); } },
        { "shadow colour", [](Scene &t) { t.card->setShadowColor(Qt::darkRed); } },
        { "shadow opacity", [](Scene &t) { t.card->setShadowOpacity(0.3); } },
        { "shadow radius", [](Scene &t) { t.card->setShadowRadius(6); } },
        { "shadow offset",
            [](Scene &t) {
                t.card->setShadowOffset({ -2, -5 });
            } },
        { "shadow path", [path](Scene &t) { t.card->setShadowPath(path); } },
        { "masks to bounds", [](Scene &t) { t.card->setMasksToBounds(true); } },
        // Moves the card on the canvas without changing the card's own subtree.
        { "superlayer's position",
            [](Scene &t) {
                t.container->setPosition({ 63.5, 51.25 });
            } },
        { "superlayer's transform",
            [](Scene &t) { t.container->setTransform(kit::Transform3D::scale(1.5, 1.5, 1)); } },
    };
    for (const auto &c : cases) {
        Scene t;
        const quint64 blurs = KeptShadow::blurCount();
        Scene::quietly([&] { c.change(t); });
        ASSERT_TRUE(t.draw()) << c.name;
        EXPECT_EQ(KeptShadow::blurCount(), blurs + 1) << c.name;
        // Kept again once the new drawing repeats.
        for (const QColor &color : { QColor(Qt::cyan), QColor(Qt::magenta), QColor(Qt::gray) }) {
            Scene::quietly([&] { t.neighbour->setBackgroundColor(color); });
            ASSERT_TRUE(t.draw()) << c.name;
        }
        EXPECT_EQ(KeptShadow::blurCount(), blurs + (c.keptAtOnce ? 1 : 2)) << c.name;
        EXPECT_EQ(t.canvas, t.reference()) << c.name;
    }
}

// An animation below the layer blurs again on each frame (only its part); the drawing stays kept.
TEST(KeptShadowTest, AnAnimationBelowBlursEachFrame)
{
    Scene s;
    kit::Animation fade = kit::Animation::basic(QStringLiteral("opacity"));
    fade.setFromValue(0.2);
    fade.setToValue(1.0);
    fade.setDuration(0.5);
    s.label->addAnimation(fade, QStringLiteral("fade"));
    quint64 blurs = KeptShadow::blurCount();
    int frames = 0;
    for (; frames < 60; ++frames) {
        s.clock.advance(1.0 / 60);
        if (!s.draw())
            break;
        EXPECT_EQ(KeptShadow::blurCount(), ++blurs);
    }
    EXPECT_GT(frames, 20);
    for (const QColor &color : { QColor(Qt::cyan), QColor(Qt::magenta), QColor(Qt::gray) }) {
        Scene::quietly([&] { s.neighbour->setBackgroundColor(color); });
        ASSERT_TRUE(s.draw());
    }
    EXPECT_EQ(KeptShadow::blurCount(), blurs);
    EXPECT_EQ(s.canvas, s.reference());
}

TEST(KeptShadowTest, ALayerLeavingTheTreeReleasesItsShadow)
{
    Scene s;
    const qint64 kept = KeptShadow::keptBytes();
    ASSERT_GT(kept, s.keptElsewhere);
    s.container->removeFromSuperlayer();
    EXPECT_EQ(KeptShadow::keptBytes(), s.keptElsewhere);
    s.root->addSublayer(s.container);
    ASSERT_TRUE(s.draw());
    Scene::quietly([&] { s.neighbour->setBackgroundColor(Qt::cyan); });
    ASSERT_TRUE(s.draw());
    EXPECT_EQ(KeptShadow::keptBytes(), kept);
    EXPECT_EQ(s.canvas, s.reference());
}

// Nested shadows (as a view with several shadows draws them) and a layer clipped by the repaint: each
// keeps its own, and the canvas stays what drawing everything anew gives.
TEST(KeptShadowTest, NestedShadowsMatchAFreshDrawing)
{
    Scene s;
    Scene::quietly([&] {
        s.container->setShadowOpacity(0.4);
        s.container->setShadowRadius(9);
        s.container->setShadowOffset({ 0, 0 });
        s.container->setShadowColor(Qt::darkMagenta);
    });
    ASSERT_TRUE(s.draw());
    EXPECT_EQ(s.canvas, s.reference());
    Scene::quietly([&] { s.neighbour->setFrame({ 75, 60, 10, 10 }); });
    ASSERT_TRUE(s.draw());
    const quint64 blurs = KeptShadow::blurCount();
    Scene::quietly([&] { s.neighbour->setBackgroundColor(Qt::blue); });
    ASSERT_TRUE(s.draw());
    EXPECT_EQ(KeptShadow::blurCount(), blurs);
    EXPECT_EQ(s.canvas, s.reference());
}

} // namespace
