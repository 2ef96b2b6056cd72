// A layer window on a real display (scripts/e2e-session): its layer tree is on screen where the layout
// puts it, a change repaints, and a click reaches the view under it; with its backing store and without
// one, opaque and transparent.
#include "support/display_probe.h"

#include "kit/graphics/layer.h"
#include "kit/graphics/transaction.h"
#include "kit/platform/platform_backends.h"
#include "kit/views/overlay_view.h"
#include "kit/views/screens.h"
#include "kit/views/stack_view.h"
#include "kit/views/text_view.h"
#include "kit/widgets/layer_window.h"

#include <gtest/gtest.h>

#include <QBackingStore>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QWindow>

namespace kit {
namespace {

const QColor Grey(60, 60, 60);
const QColor Red(200, 30, 30);
const QColor Green(30, 160, 60);
const QColor Blue(40, 60, 200);
const QColor Yellow(230, 200, 20);

// The whole screen as the X server shows it (y down, global).
QImage screenshot()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

class Swatch : public View
{
public:
    explicit Swatch(const QColor &colour)
    {
        layer()->setBackgroundColor(colour);
        addLayoutModifier(FrameModifier { 100, 100 });
    }
    bool mouseDown(const MouseEvent &event) override
    {
        pressedAt = convertPoint(event.locationInWindow, nullptr);
        ++presses;
        return true;
    }
    int presses = 0;
    QPointF pressedAt;
};

struct WindowKind
{
    const char *name;
    bool usesBackingStore;
    bool transparent;
};

void PrintTo(const WindowKind &kind, std::ostream *out)
{
    *out << kind.name;
}

const WindowKind kinds[] = {
    { "WithBackingStore", true, false },
    { "WithoutBackingStore", false, false },
    { "TransparentWithoutBackingStore", false, true },
};

class LayerWindowE2E : public testing::TestWithParam<WindowKind>
{
protected:
    void SetUp() override
    {
        ASSERT_NE(QGuiApplication::platformName(), QStringLiteral("offscreen"))
            << "needs TOVIRA_TEST_USE_DISPLAY=1";
        // Grey over the screen; at its top-left, 40 points in, a row of three swatches 20 apart and a
        // line of white text below them.
        auto content = std::make_unique<OverlayView>();
        content->layer()->setBackgroundColor(Grey);
        auto column = StackView::vertical(HorizontalAlignment::leading, 20);
        auto row = StackView::horizontal(VerticalAlignment::center, 20);
        red = row->addSubview(std::make_unique<Swatch>(Red));
        green = row->addSubview(std::make_unique<Swatch>(Green));
        blue = row->addSubview(std::make_unique<Swatch>(Blue));
        column->addSubview(std::move(row));
        text = column->addSubview(std::make_unique<TextView>(
            QStringLiteral("██████"), TextAttributes { Font::systemFont(40), QColor(Qt::white) }));
        column->addLayoutModifier(PaddingModifier { { 40, 40, 40, 40 } });
        column->addLayoutModifier(FlexibleFrameModifier {
            .maxWidth = unlimited, .maxHeight = unlimited, .alignment = Alignment::topLeading() });
        content->addSubview(std::move(column));
        window.setContentView(std::move(content));
        window.setWindowFlag(Qt::FramelessWindowHint);
        window.setUsesBackingStore(GetParam().usesBackingStore);
        window.setAttribute(Qt::WA_TranslucentBackground, GetParam().transparent);

        Screens screens(PlatformBackends::screens());
        ASSERT_TRUE(screens.primary());
        window.placeOnScreen(*screens.primary());
        window.show();
        ASSERT_TRUE(
            e2e::waitUntil([this] { return window.windowHandle() && window.windowHandle()->isExposed(); }));
    }

    static bool shows(const QImage &image, QPoint at, const QColor &colour)
    {
        return image.pixelColor(at).rgb() == colour.rgb();
    }

    // A window without one never makes a backing store of its size, whatever it painted.
    void expectBackingStoreAsAsked()
    {
        if (GetParam().usesBackingStore)
            return;
        const QBackingStore *store = window.backingStore();
        EXPECT_TRUE(!store || store->size().isEmpty())
            << "a backing store of " << store->size().width() << "x" << store->size().height();
    }

    LayerWindow window;
    Swatch *red = nullptr;
    Swatch *green = nullptr;
    Swatch *blue = nullptr;
    TextView *text = nullptr;
};

TEST_P(LayerWindowE2E, ShowsItsLayerTreeWhereTheLayoutPutsIt)
{
    QImage image;
    EXPECT_TRUE(e2e::waitUntil([&] {
        image = screenshot();
        return shows(image, { 90, 90 }, Red) && shows(image, { 210, 90 }, Green)
            && shows(image, { 330, 90 }, Blue) && shows(image, { 900, 700 }, Grey)
            && shows(image, { 30, 30 }, Grey);
    })) << "at the red swatch: "
        << qPrintable(image.pixelColor(90, 90).name());

    // The text line starts 20 points below the swatches: white ink there, grey above it.
    const QRectF line = text->convertRectTo(text->bounds(), nullptr);
    const qreal top = window.height() - line.bottom();
    EXPECT_EQ(top, 160);
    int white = 0;
    const int middle = int(top + line.height() / 2);
    for (int x = int(line.left()); x < int(line.right()); ++x)
        white += image.pixelColor(x, middle).rgb() == QColor(Qt::white).rgb();
    EXPECT_GT(white, line.width() / 2);
    expectBackingStoreAsAsked();
}

TEST_P(LayerWindowE2E, ChangesRepaintAndClicksReachTheViewUnderThem)
{
    ASSERT_TRUE(e2e::waitUntil([] { return screenshot().pixelColor(210, 90).rgb() == Green.rgb(); }));
    Transaction::begin();
    Transaction::setDisableActions(true);
    green->layer()->setBackgroundColor(Yellow);
    Transaction::commit();
    EXPECT_TRUE(e2e::waitUntil([] {
        const QImage image = screenshot();
        return shows(image, { 210, 90 }, Yellow) && shows(image, { 90, 90 }, Red);
    }));

    // A click 30 points right of and 20 below the blue swatch's top-left corner.
    QProcess::execute(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QStringLiteral("310"), QStringLiteral("60"), QStringLiteral("click"),
            QStringLiteral("1") });
    EXPECT_TRUE(e2e::waitUntil([this] { return blue->presses > 0; }));
    EXPECT_EQ(red->presses + green->presses, 0);
    // The swatch is y up: 20 below its top is 80 above its bottom.
    EXPECT_EQ(blue->pressedAt, QPointF(30, 80));
}

TEST_P(LayerWindowE2E, ALargeChangeShowsAndOutlastsAnExposure)
{
    // 600 × 400 points: a frame large enough to go through shared memory where the server offers it.
    auto panel = std::make_shared<Layer>();
    Transaction::begin();
    Transaction::setDisableActions(true);
    panel->setBackgroundColor(Red);
    panel->setFrame(QRectF(600, 200, 600, 400));
    window.contentView()->layer()->addSublayer(panel);
    Transaction::commit();
    // The content view's layer runs y down, as views do.
    const QPoint middle(900, 400);
    ASSERT_TRUE(e2e::waitUntil([&] { return shows(screenshot(), middle, Red); }));
    Transaction::begin();
    Transaction::setDisableActions(true);
    panel->setBackgroundColor(Blue);
    Transaction::commit();
    ASSERT_TRUE(e2e::waitUntil([&] { return shows(screenshot(), middle, Blue); }));

    // Another window over the panel and gone again: the window shows the panel as last painted.
    QWidget cover;
    cover.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    cover.setAutoFillBackground(true);
    cover.setPalette(QPalette(Yellow));
    cover.setGeometry(QRect(QPoint(700, middle.y() - 100), QSize(400, 200)));
    cover.show();
    ASSERT_TRUE(e2e::waitUntil([&] { return shows(screenshot(), middle, Yellow); }));
    cover.hide();
    EXPECT_TRUE(e2e::waitUntil([&] {
        const QImage image = screenshot();
        return shows(image, middle, Blue) && shows(image, middle + QPoint(-190, -90), Blue);
    })) << "shows "
        << qPrintable(screenshot().pixelColor(middle).name());
    expectBackingStoreAsAsked();
}

// A translucent layer with nothing opaque under it, painted again and again in turn with an opaque one:
// each repaint shows the layer's own colour over what the window starts from (nothing, or black), never
// over what an earlier frame painted there.
TEST_P(LayerWindowE2E, ATranslucentLayerShowsOnlyItsOwnColourAtEachRepaint)
{
    auto panel = std::make_shared<Layer>();
    auto card = std::make_shared<Layer>();
    Transaction::begin();
    Transaction::setDisableActions(true);
    window.contentView()->layer()->setBackgroundColor(Qt::transparent);
    red->layer()->setBackgroundColor(Qt::transparent);
    green->layer()->setBackgroundColor(Qt::transparent);
    blue->layer()->setBackgroundColor(Qt::transparent);
    panel->setFrame(QRectF(600, 200, 300, 200));
    card->setFrame(QRectF(1000, 200, 300, 200));
    window.contentView()->layer()->addSublayer(panel);
    window.contentView()->layer()->addSublayer(card);
    Transaction::commit();
    // A window without alpha is filled with its background colour first; a translucent one starts out
    // clear, and without a compositor shows its premultiplied pixels as they are.
    const QColor ground = GetParam().transparent ? QColor(0, 0, 0) : window.palette().color(QPalette::Window);
    const auto near = [](const QImage &image, QPoint at, const QColor &colour) {
        const QColor c = image.pixelColor(at);
        return std::abs(c.red() - colour.red()) <= 1 && std::abs(c.green() - colour.green()) <= 1
            && std::abs(c.blue() - colour.blue()) <= 1;
    };
    const auto shown = [&ground](const QColor &colour) {
        const auto over
            = [&](int c, int g) { return int(std::lround(c * colour.alphaF() + g * (1 - colour.alphaF()))); };
        return QColor(over(colour.red(), ground.red()), over(colour.green(), ground.green()),
            over(colour.blue(), ground.blue()));
    };
    const QPoint inPanel(750, 300);
    const QPoint inCard(1150, 300);
    for (const QColor &colour : { QColor(200, 30, 30, 128), QColor(30, 160, 60, 128), QColor(40, 60, 200, 96),
             QColor(200, 30, 30, 128) }) {
        Transaction::begin();
        Transaction::setDisableActions(true);
        panel->setBackgroundColor(colour);
        card->setBackgroundColor(QColor(colour.rgb()));
        Transaction::commit();
        QImage image;
        EXPECT_TRUE(e2e::waitUntil([&] {
            image = screenshot();
            return near(image, inPanel, shown(colour)) && shows(image, inCard, QColor(colour.rgb()));
        })) << qPrintable(colour.name(QColor::HexArgb))
            << " shows " << qPrintable(image.pixelColor(inPanel).name()) << " and "
            << qPrintable(image.pixelColor(inCard).name());
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, LayerWindowE2E, testing::ValuesIn(kinds),
    [](const testing::TestParamInfo<WindowKind> &info) { return std::string(info.param.name); });

} // namespace
} // namespace kit
