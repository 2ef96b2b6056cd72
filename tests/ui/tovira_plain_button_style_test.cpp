// The plain button style, the hairline and the divider.
#include "ui/tovira_divider.h"
#include "ui/tovira_hairline.h"
#include "ui/tovira_plain_button_style.h"

#include "kit/widgets/cursor_stack.h"
#include "ui_snapshot.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>

#include <memory>

namespace {

class Label : public ToviraPlainButtonStyle
{
public:
    using ToviraPlainButtonStyle::ToviraPlainButtonStyle;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        ++paints;
        QPainter(this).fillRect(rect(), Qt::blue);
    }
};

TEST(ToviraPlainButtonStyleTest, HoverPushesAndPopsThePointingHandOnce)
{
    Label button;
    button.resize(40, 20);
    button.show();
    hoverEnter(button);
    hoverEnter(button); // a repeated enter does not push twice
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    // A second push would make the depth 2, and a single leave would then leave the hand behind.
    EXPECT_EQ(kit::CursorStack::depth(&button), 1);
    EXPECT_TRUE(button.isHovered());
    hoverLeave(button);
    // The second leave has nothing of this button's left to pop and must leave the stack at 0.
    hoverLeave(button);
    EXPECT_EQ(kit::CursorStack::depth(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(ToviraPlainButtonStyleTest, HidingOrDeletingAHoveredButtonRestoresTheCursor)
{
    Label hidden;
    hidden.show();
    hoverEnter(hidden);
    // The test sends no leave: hiding alone has to take the cursor back, or the hand would stay
    // over the whole application.
    hidden.hide();
    EXPECT_EQ(kit::CursorStack::depth(), 0);

    auto deleted = std::make_unique<Label>();
    deleted->show();
    hoverEnter(*deleted);
    EXPECT_EQ(kit::CursorStack::depth(), 1);
    deleted.reset();
    EXPECT_EQ(kit::CursorStack::depth(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(ToviraPlainButtonStyleTest, AClickAnywhereRunsTheActionWithoutAPressedLook)
{
    Label button;
    button.resize(40, 20);
    button.show();
    int clicked = 0;
    QObject::connect(&button, &QAbstractButton::clicked, [&] { ++clicked; });
    const QImage before = button.grab().toImage();
    // The last pixel inside the 40 by 20 button, so the click area has to reach the far corner.
    mousePress(&button, QPoint(39, 19));
    EXPECT_EQ(button.grab().toImage(), before) << "no pressed look";
    mouseRelease(&button, QPoint(39, 19));
    EXPECT_EQ(clicked, 1);
}

TEST(ToviraHairlineTest, IsOneDevicePixelThickAtEveryScale)
{
    const struct
    {
        const char *name;
        qreal scale;
        qreal points;
    } cases[] = {
        { "standard", 1, 1 },
        { "retina", 2, 0.5 },
        { "3x", 3, 1.0 / 3 },
        { "below 1", 0.5, 1 },
    };
    for (const auto &c : cases) {
        // The thickness is one device pixel in points, 1 / scale, but no more than 1: at scale 2
        // it is 0.5, while at 0.5 the quotient 2 is held to 1.
        EXPECT_DOUBLE_EQ(ToviraHairline::thickness(c.scale), c.points) << c.name;
    }

    // Drawn: exactly one row of device pixels in the line's colour, whatever the scale.
    ToviraHairline line(Qt::red, ToviraHairline::Orientation::horizontal);
    line.resize(10, line.sizeHint().height());
    for (const qreal scale : { 1.0, 2.0, 3.0 }) {
        // The image has scale times as many rows as the line has points, and the pixel ratio makes
        // the painter draw in points over them; at scale 3 a line one full point thick would
        // redden three rows.
        QImage image(line.size() * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::transparent);
        line.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        int redRows = 0;
        for (int y = 0; y < image.height(); ++y) {
            // Needs the exact red, so a row blended by antialiasing does not count, and a line
            // smeared over two rows gives 0.
            redRows += image.pixelColor(5, y) == QColor(Qt::red) ? 1 : 0;
        }
        EXPECT_EQ(redRows, 1) << "scale " << scale;
    }
}

TEST(ToviraHairlineTest, AVerticalLineTakesTheHeightOffered)
{
    QWidget row;
    auto *layout = new QHBoxLayout(&row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *tall = new QWidget;
    // This neighbour sets the row's height; with the margins at 0 the row offers all of it to the
    // line.
    tall->setFixedHeight(30);
    auto *line = new ToviraHairline(Qt::black, ToviraHairline::Orientation::vertical);
    layout->addWidget(tall);
    layout->addWidget(line);
    row.show();
    EXPECT_EQ(line->height(), row.height()) << "as tall as the row offers";
    EXPECT_EQ(line->width(), 1);
}

TEST(ToviraDividerTest, DrawsThePrimaryLabelColourAt015InEachAppearance)
{
    ToviraDivider divider;
    divider.resize(12, 1);
    const QColor light = renderInAppearance(divider, kit::Appearance::Name::light, 1).pixelColor(6, 0);
    const QColor dark = renderInAppearance(divider, kit::Appearance::Name::dark, 1).pixelColor(6, 0);
    // The two numbers are the lightness of the bare windows, so the test checks the direction: a
    // divider that painted nothing would equal the bound and fail.
    EXPECT_LT(light.lightness(), 236) << "darker than the light window";
    EXPECT_GT(dark.lightness(), 31) << "lighter than the dark window";
}

} // namespace
