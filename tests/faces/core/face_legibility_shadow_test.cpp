// The legibility shadow wrapper of view-drawn face content: which alternative, which shadows, when the
// content is built again, where the palette comes from, and the shadows on rendered pixels.
#include "faces/core/face_legibility_shadow.h"

#include "kit/observable.h"
#include "kit/test_clock.h"
#include "kit/views/view_image.h"
#include "settings/user_settings.h"

#include <gtest/gtest.h>

namespace {

using ClockFaceStyle::ShadowLevel;
using Alternative = FaceLegibilityShadowView::Alternative;
using Strategy = TextShadowStrategy;
using Confidence = TextReadabilityConfidence;

// Strategy and text colour come before confidence because most cases here vary those; confidence
// defaults to high, the grade without the medium boost.
ThemePalette palette(
    Strategy strategy, const QColor &textPrimary = Qt::white, Confidence confidence = Confidence::high)
{
    ThemePalette p;
    p.textBase = textPrimary;
    p.textPrimary = textPrimary;
    p.shadowStrategy = strategy;
    p.readabilityConfidence = confidence;
    return p;
}

// A 20 × 10 point block of `color`.
FaceLegibilityShadowView::ContentBuilder block(const QColor &color = Qt::white)
{
    // The colour is captured by value because the wrapper may call the builder long after block()
    // has returned. Each call makes a new view, so a rebuild can be told from reuse by the
    // pointer.
    return [color] {
        auto view = std::make_unique<kit::View>();
        view->layer()->setBackgroundColor(color);
        view->addLayoutModifier(kit::FrameModifier { 20, 10 });
        return view;
    };
}

// Takes the expected shadows from the recipe function and converts them as the wrapper should, so
// it checks the wiring and not the numbers. It asks for enabled shadows, so it does not fit a
// disabled wrapper.
QList<kit::View::Shadow> expectedShadows(
    ShadowLevel style, const std::optional<QColor> &tint, const ThemePalette &palette)
{
    QList<kit::View::Shadow> shadows;
    for (const ClockFaceStyle::ShadowLayer &layer :
        ClockFaceStyle::faceLegibilityShadowLayers(style, true, tint, palette))
        shadows.append(viewShadow(layer));
    return shadows;
}

TEST(FaceLegibilityShadowTest, AlternativesAndShadows)
{
    struct Case
    {
        const char *name;
        bool enabled;
        std::optional<QColor> tint;
        ThemePalette palette;
        Alternative alternative;
        // How often the palette source is called during construction. It is 1 even with a tint,
        // since the tint replaces the text colour but the strategy still has to come from the
        // palette.
        int reads;
        QList<QColor> colors; // opaque shadow colours, innermost first
    };
    // The tinted rows pair the tint with palette text of the opposite kind, so the expected
    // colours cannot come from the palette by accident. The neighbouring greys 195 and 196 fall on
    // either side of the switch between light and dark.
    const Case cases[] = {
        { "disabled reads no palette", false, std::nullopt, palette(Strategy::doubleShadow),
            Alternative::disabled, 0, {} },
        { "single: two shadows", true, std::nullopt, palette(Strategy::single), Alternative::twoShadows, 1,
            { Qt::black, Qt::black } },
        { "double: three shadows, the last a glow", true, std::nullopt, palette(Strategy::doubleShadow),
            Alternative::threeShadows, 1, { Qt::black, Qt::black, Qt::white } },
        { "dark palette text", true, std::nullopt, palette(Strategy::doubleShadow, QColor(17, 17, 17)),
            Alternative::threeShadows, 1, { Qt::white, Qt::white, Qt::black } },
        { "a dark tint over white palette text", true, QColor(17, 17, 17), palette(Strategy::single),
            Alternative::twoShadows, 1, { Qt::white, Qt::white } },
        { "luminance 0.5508 counts as light", true, QColor(196, 196, 196),
            palette(Strategy::single, QColor(17, 17, 17)), Alternative::twoShadows, 1,
            { Qt::black, Qt::black } },
        { "luminance 0.5458 counts as dark", true, QColor(195, 195, 195), palette(Strategy::single),
            Alternative::twoShadows, 1, { Qt::white, Qt::white } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int reads = 0;
        // The callback captures the counter and the case by reference, which holds because the
        // wrapper ends with this round of the loop.
        FaceLegibilityShadowView wrapper(block(), ShadowLevel::primary, c.enabled, c.tint, [&] {
            ++reads;
            return c.palette;
        });
        EXPECT_EQ(wrapper.alternative(), c.alternative);
        EXPECT_EQ(reads, c.reads);
        // The content exists in each alternative, including the disabled one.
        ASSERT_NE(wrapper.content(), nullptr);
        const QList<kit::View::Shadow> shadows = wrapper.shadows();
        ASSERT_EQ(shadows.size(), c.colors.size());
        for (qsizetype i = 0; i < shadows.size(); ++i) {
            QColor opaque = shadows[i].color;
            // The shadow's alpha carries the recipe's opacity, so it is set to opaque to compare
            // the colour alone.
            opaque.setAlpha(255);
            EXPECT_EQ(opaque, c.colors[i]) << "shadow " << i + 1;
        }
        // The helper builds enabled shadows, so the disabled case relies on the empty list checked
        // above.
        if (c.enabled) {
            EXPECT_EQ(shadows, expectedShadows(ShadowLevel::primary, c.tint, c.palette));
        }
    }
}

TEST(FaceLegibilityShadowTest, ShadowCarriesTheRecipeLayer)
{
    // The fields are colour, opacity, radius, x and y. The alpha 128 / 255 times the opacity 0.5
    // gives about 0.251, hence the small tolerance.
    const kit::View::Shadow shadow = viewShadow({ QColor(255, 255, 255, 128), 0.5, 3.0, 1.0, 2.0 });
    EXPECT_NEAR(shadow.color.alphaF(), 0.25, 0.01) << "the colour's alpha times the opacity";
    EXPECT_EQ(shadow.radius, 3.0);
    EXPECT_EQ(shadow.offset, QPointF(1.0, 2.0));
}

// A palette change re-evaluates the wrapper by itself; only a change of alternative builds the content.
TEST(FaceLegibilityShadowTest, RebuildsTheContentOnlyWhenTheAlternativeChanges)
{
    // Declared first and so destroyed last: the clock is still there while the source and the
    // wrapper are torn down.
    kit::TestClock clock;
    kit::Observable<ThemePalette> source(palette(Strategy::single));
    FaceLegibilityShadowView wrapper(
        block(), ShadowLevel::primary, true, std::nullopt, [&] { return source.get(); });
    const kit::View *first = wrapper.content();
    EXPECT_EQ(wrapper.contentBuildCount(), 1);

    // Medium confidence changes the numbers, for example the inner opacity from 0.38 to 0.4256,
    // but leaves two shadows, so the alternative stays the same.
    source.set(palette(Strategy::single, Qt::white, Confidence::medium));
    // The wrapper does not react inside set(); its re-evaluation is queued and runs when the clock
    // is drained.
    clock.drain();
    EXPECT_EQ(wrapper.contentBuildCount(), 1) << "same alternative: the content stays";
    // The same pointer shows that the view itself was kept, along with whatever state it holds.
    EXPECT_EQ(wrapper.content(), first);
    EXPECT_EQ(wrapper.shadows(),
        expectedShadows(
            ShadowLevel::primary, std::nullopt, palette(Strategy::single, Qt::white, Confidence::medium)));

    // Both changes come before the drain, so one re-evaluation sees the last palette, with dark
    // text, and builds the three-shadow content once.
    source.set(palette(Strategy::doubleShadow));
    source.set(palette(Strategy::doubleShadow, QColor(17, 17, 17)));
    clock.drain();
    EXPECT_EQ(wrapper.alternative(), Alternative::threeShadows);
    EXPECT_EQ(wrapper.contentBuildCount(), 2) << "a burst of changes builds once";
    EXPECT_EQ(wrapper.shadows().size(), 3);

    wrapper.apply(ShadowLevel::primary, false, std::nullopt);
    // apply() works at once: the content is rebuilt for the disabled alternative without a drain.
    EXPECT_EQ(wrapper.contentBuildCount(), 3);
    EXPECT_TRUE(wrapper.shadows().isEmpty());
    source.set(palette(Strategy::single));
    clock.drain();
    EXPECT_EQ(wrapper.contentBuildCount(), 3) << "disabled, the palette is not watched";
}

TEST(FaceLegibilityShadowTest, APendingReevaluationOutlivesNoWrapper)
{
    kit::TestClock clock;
    kit::Observable<ThemePalette> source(palette(Strategy::single));
    auto wrapper = std::make_unique<FaceLegibilityShadowView>(
        block(), ShadowLevel::primary, true, std::nullopt, [&] { return source.get(); });
    // Queues a re-evaluation and then destroys the wrapper before it can run. There is no
    // expectation to check: the test passes when the drain gets by without touching the destroyed
    // view.
    source.set(palette(Strategy::doubleShadow));
    wrapper.reset();
    clock.drain();
}

// The store's palette of the display and date being drawn.
class FaceLegibilityShadowStoreTest : public testing::Test
{
protected:
    // The tests below change the process-wide store, so the settings they touch are saved here and
    // put back in the destructor.
    FaceLegibilityShadowStoreTest()
    {
        UserSettings &store = UserSettings::shared();
        m_preset = store.backgroundPreset();
        m_solid = store.customSolidColor();
        m_records = store.displaySettingsById();
    }
    ~FaceLegibilityShadowStoreTest() override
    {
        UserSettings &store = UserSettings::shared();
        store.setBackgroundPreset(m_preset);
        store.setCustomSolidColor(m_solid);
        store.setDisplaySettingsById(m_records);
        // Runs the work queued by the setters while the test clock still exists, since members are
        // destroyed only after this body.
        clock.drain();
    }

    kit::TestClock clock;

private:
    BackgroundPreset m_preset;
    std::optional<QColor> m_solid;
    UserSettings::DisplaySettingsById m_records;
};

TEST_F(FaceLegibilityShadowStoreTest, APushedDisplayPicksItsPalette)
{
    UserSettings &store = UserSettings::shared();
    store.setBackgroundPreset(BackgroundPreset::customSolid);
    store.setCustomSolidColor(QColor(Qt::white));
    clock.drain(); // the global setters' queued clearing of display overrides
    const QString dark = QStringLiteral("DARK-DISPLAY");
    // Each of these calls returns an edited set of records, so the second one starts from the
    // result of the first and a single setter then stores both.
    auto records = store.setBackgroundPresetForDisplay(
        store.displaySettingsById(), dark, clock.now(), BackgroundPreset::customSolid);
    records = store.setCustomSolidColorForDisplay(records, dark, clock.now(), QColor(Qt::black));
    store.setDisplaySettingsById(records);
    clock.drain();

    auto &displays = store.renderContextState().renderingDisplayContextStack();
    // Builds a new wrapper on each call, so the palette is read with whatever display is on the
    // stack at that moment. No palette source is passed, which makes the wrapper use the store.
    const auto firstShadowColor = [] {
        FaceLegibilityShadowView wrapper(block(), ShadowLevel::secondary, true, std::nullopt);
        // value(0) gives a default shadow when the list is empty, so a missing shadow fails the
        // comparison instead of reading out of range.
        QColor color = wrapper.shadows().value(0).color;
        color.setAlpha(255);
        return color;
    };
    EXPECT_EQ(firstShadowColor(), QColor(Qt::white)) << "no display: dark text over white";
    displays.push(dark);
    EXPECT_EQ(firstShadowColor(), QColor(Qt::black)) << "the dark display: white text";
    displays.pop();
}

TEST_F(FaceLegibilityShadowStoreTest, APushedDatePicksItsPalette)
{
    UserSettings &store = UserSettings::shared();
    store.setBackgroundPreset(BackgroundPreset::dynamic);
    clock.drain();
    const QDateTime night = clock.now().addSecs(-9 * 3600);
    const QDateTime noon = clock.now().addSecs(2 * 3600);
    // Guards the setup: if both dates had the same palette, the loop below would pass even with
    // the pushed date ignored.
    ASSERT_NE(store.themePalette(std::nullopt, night), store.themePalette(std::nullopt, noon));

    auto &dates = store.renderContextState().renderingDateContextStack();
    for (const QDateTime &date : { night, noon }) {
        SCOPED_TRACE(date.toString().toStdString());
        // The wrapper is given no date, so it can find this one only through the stack; it has to
        // be pushed before the wrapper is built.
        dates.push(date);
        FaceLegibilityShadowView wrapper(block(), ShadowLevel::primary, true, std::nullopt);
        EXPECT_EQ(wrapper.shadows(),
            expectedShadows(ShadowLevel::primary, std::nullopt, store.themePalette(std::nullopt, date)));
        dates.pop();
    }
}

// On pixels: the shadows fall below the content, and their order matters because each later shadow is
// cast by the content together with the earlier ones.
TEST(FaceLegibilityShadowTest, ShadowsOnScreen)
{
    auto wrapper = std::make_unique<FaceLegibilityShadowView>(block(Qt::white), ShadowLevel::primary, true,
        std::nullopt, [] { return palette(Strategy::doubleShadow); });
    // Leaves room for the shadows around the block: 20 by 10 points plus 10 on each side makes 40
    // by 30, or 160 by 120 pixels at scale 4.
    wrapper->addLayoutModifier(kit::PaddingModifier { { 10, 10, 10, 10 } });
    const qreal scale = 4;
    const QImage image = kit::renderViewImage(*wrapper, scale);
    ASSERT_EQ(image.size(), QSize(40 * 4, 30 * 4));
    const auto alphaAt = [&](const QImage &img, qreal x, qreal y) {
        return img.pixelColor(int(x * scale), int(y * scale)).alpha();
    };
    // Pixel (80, 60) is point (20, 15), the middle of the block; pure white there means that no
    // shadow is drawn over the content.
    EXPECT_EQ(image.pixelColor(80, 60), QColor(Qt::white)) << "the content itself";
    // The block covers y from 10 to 20, so both samples lie 1.5 points outside it. The shadows are
    // shifted down by 0.5 and 1 point, which makes the lower one denser.
    EXPECT_GT(alphaAt(image, 20, 21.5), alphaAt(image, 20, 8.5)) << "more shadow below than above";
    EXPECT_GT(alphaAt(image, 20, 21.5), 0);

    QList<kit::View::Shadow> reversed = wrapper->shadows();
    std::reverse(reversed.begin(), reversed.end());
    // Replaces the list in place with the same three shadows in reverse, so a difference between
    // the images can only come from their order.
    wrapper->setShadows(reversed);
    const QImage swapped = kit::renderViewImage(*wrapper, scale);
    EXPECT_NE(swapped, image);
}

} // namespace
