/*
 * Draws one strip of five material views over a striped window and compares it with approved
 * images, for the light and dark effects at scales 1 and 2. The strip sets up each view's
 * variation once, in its constructor. Rendering takes two passes with the test clock drained in
 * between, because the materials' pictures are made in deferred work. The clock therefore has to
 * exist before the strip and outlive it.
 */
#include "ui/ns_material_view.h"

#include "striped_test_widget.h"
#include "ui_snapshot.h"

#include "support/approved_image.h"

#include "kit/test_clock.h"

#include <gtest/gtest.h>

namespace {

using Effect = NSMaterialView::Effect;

// Five materials over stripes: active, inactive, emphasized, reduced transparency (opaque), and rounded
// with two of four corners and a rim.
struct MaterialStrip
{
    // Owns the five views as its children, so the strip keeps no pointers to them.
    StripedTestWidget window;

    explicit MaterialStrip(const Effect &effect)
    {
        // Each view is 100 wide in a step of 110 starting at 10, so the fifth ends at 550 and a
        // margin of 10 is left in the 560.
        window.resize(5 * 110 + 10, 90);
        const auto add = [&](int index) {
            auto *view = new NSMaterialView(&window);
            view->setGeometry(10 + index * 110, 10, 100, 70);
            view->setEffect(effect);
            view->setState(NSMaterialView::active);
            return view;
        };
        add(0);
        add(1)->setState(NSMaterialView::inactive);
        add(2)->setEmphasized(true);
        add(3)->setReduceTransparencyOverride(true);
        NSMaterialView *rounded = add(4);
        Effect rimmed = effect;
        // The rim is set on a copy, so the other four views keep the effect as it was given.
        rimmed.rimWidth = { 1.0, 1.0 };
        rounded->setEffect(rimmed);
        rounded->setCornerRadius(18);
        rounded->setCornerMask(int(kit::Layer::Corner::minXMaxY) | int(kit::Layer::Corner::maxXMinY));
        window.show();
    }

    // Draws once so that the materials ask for pictures at this scale, lets them be made, and draws again.
    QImage render(qreal scale, kit::TestClock &clock)
    {
        // At scale 2 the 560 by 90 window needs 1120 by 180 pixels. The device pixel ratio keeps
        // the painting in the window's own coordinates.
        QImage image(window.size() * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        window.render(&image);
        clock.drain();
        // The first pass is wiped, or translucent parts of the second would be blended over it.
        image.fill(Qt::transparent);
        window.render(&image);
        return image;
    }
};

TEST(MaterialLookTest, MaterialsOverStripes)
{
    kit::TestClock clock;
    for (const auto &[name, effect] :
        { std::pair { "light", Effect::light() }, std::pair { "dark", Effect::dark() } }) {
        MaterialStrip strip(effect);
        // The same strip is drawn at both scales, so the second render has to replace pictures
        // made for the first.
        for (const qreal scale : { 1.0, 2.0 }) {
            const QString file
                = QStringLiteral("material-%1@%2x.png").arg(QLatin1String(name)).arg(int(scale));
            EXPECT_TRUE(matchesApprovedImage(strip.render(scale, clock), approvedUiImage(file)));
        }
    }
}

} // namespace
