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
    // Unless `drawn` is false: then the tree has never been drawn and keeps nothing yet.
    explicit Scene(bool drawn = true)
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
        if (drawn)
            draw();
        // A drawing is kept once it is drawn a second time unchanged.
        quietly([&] { neighbour->setBackgroundColor(Qt::darkRed); });
        if (drawn)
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

// The group's extent follows what its subtree draws, however deep the change and however it was made:
// content moved, grown, added or shown beyond where the group drew is drawn and shadowed there.
TEST(KeptShadowTest, TheGroupReachesWhereverItsSublayersGo)
{
    // Beyond the card (50 × 40): what a group cut to its former extent would lose.
    const QRectF beyond(38, 28, 30, 20);
    const struct
    {
        const char *name;
        std::function<void(Scene &)> prepare;
        std::function<void(Scene &)> change;
    } cases[] = {
        { "moved", {}, [&](Scene &t) { t.label->setFrame(beyond); } },
        { "nested and added", {},
            [&](Scene &t) { t.label->addSublayer(makeLayer(beyond.translated(-5, -5), Qt::darkGreen)); } },
        { "nested and grown",
            [](Scene &t) {
                t.label->addSublayer(makeLayer({ 2, 2, 6, 4 }, Qt::darkGreen));
            },
            [&](Scene &t) { t.label->sublayers().front()->setFrame(beyond.translated(-5, -5)); } },
        { "placed by the card", {},
            [](Scene &t) { t.card->setSublayerTransform(kit::Transform3D::translation(30, 25, 0)); } },
        { "shown",
            [&](Scene &t) {
                auto hidden = makeLayer(beyond, Qt::darkGreen);
                hidden->setHidden(true);
                t.card->addSublayer(std::move(hidden));
            },
            [](Scene &t) { t.card->sublayers().back()->setHidden(false); } },
    };
    for (const auto &c : cases) {
        Scene t;
        if (c.prepare) {
            Scene::quietly([&] { c.prepare(t); });
            t.draw();
            Scene::quietly([&] { t.neighbour->setBackgroundColor(Qt::cyan); });
            ASSERT_TRUE(t.draw()) << c.name;
        }
        Scene::quietly([&] { c.change(t); });
        ASSERT_TRUE(t.draw()) << c.name;
        // Drawn from a tree that knows nothing of the one before.
        Scene fresh(false);
        Scene::quietly([&] {
            if (c.prepare) {
                c.prepare(fresh);
                fresh.neighbour->setBackgroundColor(Qt::cyan);
            }
            c.change(fresh);
        });
        EXPECT_EQ(t.canvas, fresh.reference()) << c.name;
        // And once the new drawing is kept.
        Scene::quietly([&] {
            t.neighbour->setBackgroundColor(Qt::magenta);
            fresh.neighbour->setBackgroundColor(Qt::magenta);
        });
        ASSERT_TRUE(t.draw()) << c.name;
        EXPECT_EQ(t.canvas, fresh.reference()) << c.name;
    }
    // Sent beyond the card by an animation, of the label or of how the card places it: halfway, a frame
    // draws the label where it then is, partly beyond.
    const QPointF from(15, 10);
    const QPointF to(90, 38);
    const kit::Transform3D shift = kit::Transform3D::translation(60, 25);
    const struct
    {
        const char *name;
        std::function<void(Scene &)> send;
        std::function<void(Scene &)> halfway;
    } animated[] = {
        { "the label",
            [&](Scene &t) {
                kit::Animation move = kit::Animation::basic(QStringLiteral("position"));
                move.setFromValue(from);
                move.setToValue(to);
                move.setDuration(1);
                Scene::quietly([&] { t.label->setPosition(to); });
                t.label->addAnimation(move, QStringLiteral("move"));
            },
            [&](Scene &t) { t.label->setPosition((from + to) / 2); } },
        { "the card's placing",
            [&](Scene &t) {
                kit::Animation move = kit::Animation::basic(QStringLiteral("sublayerTransform"));
                move.setFromValue(QVariant::fromValue(kit::Transform3D()));
                move.setToValue(QVariant::fromValue(shift));
                move.setDuration(1);
                Scene::quietly([&] { t.card->setSublayerTransform(shift); });
                t.card->addAnimation(move, QStringLiteral("move"));
            },
            [](Scene &t) { t.card->setSublayerTransform(kit::Transform3D::translation(30, 12.5)); } },
    };
    for (const auto &c : animated) {
        Scene t;
        ASSERT_EQ(t.label->position(), from);
        c.send(t);
        ASSERT_TRUE(t.draw()) << c.name;
        t.clock.advance(0.5);
        ASSERT_TRUE(t.draw()) << c.name;
        Scene halfway(false);
        Scene::quietly([&] { c.halfway(halfway); });
        EXPECT_EQ(t.canvas, halfway.reference()) << c.name;
    }
}

} // namespace
