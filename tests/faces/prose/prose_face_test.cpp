/*
 * Tests the letter-grid clock face from its computed layout to rendered snapshots. A typical test
 * makes settings on the fixture's clock, builds the layer tree on a canvas, drives the face with
 * update at chosen times and reads the result back from the letter layers: text, alpha, font,
 * shadow and animations. The face remembers what it last showed, so the order of updates matters:
 * a tick may relight letters, restyle them, rebuild them for another language or leave them alone.
 * shownWords turns letter alphas back into text, so expectations can be written as words.
 */
#include "faces/prose/prose_face.h"

#include "faces/core/clock_face_monospace_font.h"
#include "faces/core/face_registry.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/graphics/text_layer.h"
#include "kit/test_clock.h"
#include "settings/clock_text.h"
#include "settings/user_settings.h"
#include "support/face_test_support.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using namespace FaceTestSupport;
using namespace Qt::StringLiterals;

// Date and zone are fixed, so a test means the same wall time whatever zone the machine runs in.
// Berlin has no clock change on this day, so each hour from 0 to 23 exists exactly once.
QDateTime at(int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, 3, 14), QTime(hour, minute, second), QTimeZone("Europe/Berlin"));
}

// The letters the face shows lit (alpha 1), in reading order, a space between runs that are not side by
// side in one row; '?' for a letter neither lit nor at `unlitAlpha`.
QString shownWords(const ProseFace &face, qreal unlitAlpha)
{
    QStringList runs;
    for (const auto &row : face.letterLayers()) {
        QString run;
        for (const std::shared_ptr<kit::TextLayer> &letter : row) {
            const qreal alpha = letter->foregroundColor().alphaF();
            // QColor stores alpha as an integer, so 0.08 comes back slightly off and both
            // comparisons need a tolerance.
            if (std::abs(alpha - 1) < 1e-3) {
                run += letter->text();
                continue;
            }
            if (std::abs(alpha - unlitAlpha) > 1e-3)
                run += u'?';
            // An unlit letter ends the run before it. Further unlit letters find the run already
            // empty and add nothing, which keeps the gaps to single spaces.
            if (!run.isEmpty())
                runs.append(run);
            run.clear();
        }
        // A run that reaches the last column has no unlit letter behind it, so the end of the row
        // closes it. Words therefore never join across rows.
        if (!run.isEmpty())
            runs.append(run);
    }
    return runs.join(u' ');
}

QString rowText(const ProseFace &face, size_t row)
{
    QString text;
    for (const std::shared_ptr<kit::TextLayer> &letter : face.letterLayers().at(row))
        text += letter->text();
    return text;
}

// Googletest builds this fixture anew for each test, so each starts at 10:00 with full motion and
// English. Settings are not part of it: a test makes its own, and some change them midway.
class ProseFaceTest : public testing::Test
{
protected:
    kit::TestClock clock { at(10, 0) };
    ReduceMotion motion { false };
    ClockLanguageChoice language { ClockLanguage::en };
};

TEST_F(ProseFaceTest, IsRegisteredWithItsDescriptor)
{
    const std::unique_ptr<ClockFace> face = FaceRegistry::shared().makeFace(u"word-clock"_s);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->name(), u"Prose"_s);
    EXPECT_EQ(face->category(), FaceCategory::matrix);
    EXPECT_EQ(face->tagline(), u"A letter grid that spells the time in words"_s);
    EXPECT_EQ(FaceRegistry::shared().screenSaverCadence(u"word-clock"_s), ScreenSaverCadence::minutes);
    ProseFace prose;
    EXPECT_EQ(prose.galleryBadges(), QStringList { u"Word clock"_s });
    EXPECT_EQ(prose.preferredPreviewBackground(), BackgroundPreset::charcoal);
}

TEST_F(ProseFaceTest, LayoutOnWideAndCjkCanvases)
{
    const Settings settings(clock);
    struct Case
    {
        const char *name;
        ClockLanguage language;
        WordClockLayout layout;
        QRectF bounds;
    };
    // In all three cases the grid takes 0.6 of the canvas height and is centred. English: 360 / 10
    // rows gives cells of 36, 11 columns are 396 wide, and the origin is ((1000 − 396) / 2, (600 −
    // 360) / 2) = (302, 120). Japanese has 8 rows and so gets cells of 45. The last rectangle is
    // the same area as fractions of the canvas: 302 / 1000 = 0.302.
    const Case cases[] = {
        { "English: 11 × 10 cells of 36", ClockLanguage::en, { 10, 11, 36, 396, 360, 302, 120 },
            QRectF(0.302, 0.2, 0.396, 0.6) },
        { "Japanese: 6 × 8 cells of 45", ClockLanguage::ja, { 8, 6, 45, 270, 360, 365, 120 },
            QRectF(0.365, 0.2, 0.27, 0.6) },
        { "Korean: 6 × 9 cells of 40", ClockLanguage::ko, { 9, 6, 40, 240, 360, 380, 120 },
            QRectF(0.38, 0.2, 0.24, 0.6) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        language.set(c.language);
        const WordClockGrid grid = WordClockGrid::forLocale(effectiveClockLocale());
        const std::optional<WordClockLayout> layout = WordClockLayout::compute(grid.characters, 1000, 600);
        ASSERT_TRUE(layout);
        EXPECT_EQ(*layout, c.layout);

        ProseFace face;
        const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(1000, 600));
        EXPECT_EQ(root->frame(), QRectF(0, 0, 1000, 600));
        ASSERT_EQ(face.letterLayers().size(), size_t(c.layout.rows));
        EXPECT_EQ(root->sublayers().size(), size_t(c.layout.rows * c.layout.cols));
        const qreal cell = c.layout.cellSize;
        // Row 0 is the top row (y up).
        const kit::TextLayer &topLeft = *face.letterLayers().front().front();
        // For English the top row sits at y = 120 + 9 × 36 = 444; the bottom row is at y = 120,
        // and its last letter at x = 302 + 10 × 36 = 662.
        EXPECT_EQ(topLeft.frame(),
            QRectF(c.layout.originX, c.layout.originY + (c.layout.rows - 1) * cell, cell, cell));
        EXPECT_EQ(face.letterLayers().back().back()->frame(),
            QRectF(c.layout.originX + (c.layout.cols - 1) * cell, c.layout.originY, cell, cell));
        EXPECT_DOUBLE_EQ(topLeft.fontSize(), cell * 0.72);
        EXPECT_EQ(topLeft.alignmentMode(), kit::TextAlignment::center);
        EXPECT_TRUE(topLeft.shouldRasterize());
        EXPECT_EQ(topLeft.rasterizationScale(), 2); // no screen here
        EXPECT_EQ(topLeft.contentsScale(), 2);

        const std::optional<QRectF> bounds = face.contentBounds(QSizeF(1000, 600));
        ASSERT_TRUE(bounds);
        EXPECT_NEAR(bounds->x(), c.bounds.x(), 1e-9);
        EXPECT_NEAR(bounds->y(), c.bounds.y(), 1e-9);
        EXPECT_NEAR(bounds->width(), c.bounds.width(), 1e-9);
        EXPECT_NEAR(bounds->height(), c.bounds.height(), 1e-9);
    }
}

TEST_F(ProseFaceTest, AZeroCanvasHasNoLettersAndNoContentBounds)
{
    const Settings settings(clock);
    // A zero or negative side, a grid without rows and a grid whose only row is empty give no
    // layout at all, rather than one with cells of size zero.
    EXPECT_FALSE(WordClockLayout::compute(WordClockGrid::english().characters, 0, 600));
    EXPECT_FALSE(WordClockLayout::compute(WordClockGrid::english().characters, 1000, -1));
    EXPECT_FALSE(WordClockLayout::compute({}, 1000, 600));
    EXPECT_FALSE(WordClockLayout::compute({ {} }, 1000, 600));
    ProseFace face;
    const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(0, 0));
    EXPECT_TRUE(root->sublayers().empty());
    EXPECT_TRUE(face.letterLayers().empty());
    EXPECT_FALSE(face.contentBounds(QSizeF(0, 0)));
    face.update(at(10, 30)); // draws nothing and does not fail
    EXPECT_TRUE(root->sublayers().empty());
}

TEST_F(ProseFaceTest, LightsTheWordsOfTheTime)
{
    struct Case
    {
        const char *name;
        ClockLanguage language;
        QDateTime date;
        QString words;
    };
    // Minutes round down to steps of five: 3:34 is still step 30, while 3:35 already names the
    // next hour. German goes on to the next hour earlier, reading 2:25 as five before half of
    // DREI. At 23:58 the step is 55 and the hour named is TWELVE, just as before noon.
    const Case cases[] = {
        { "rounded down to the step", ClockLanguage::en, at(3, 7), u"IT IS FIVE PAST THREE"_s },
        { "half past", ClockLanguage::en, at(3, 34), u"IT IS HALF PAST THREE"_s },
        { "to the next hour", ClockLanguage::en, at(3, 35), u"IT IS TWENTYFIVE TO FOUR"_s },
        { "to noon", ClockLanguage::en, at(11, 58), u"IT IS FIVE TO TWELVE"_s },
        { "to midnight", ClockLanguage::en, at(23, 58), u"IT IS FIVE TO TWELVE"_s },
        { "after midnight", ClockLanguage::en, at(0, 3), u"IT IS TWELVE OCLOCK"_s },
        { "German counts the half towards the next hour", ClockLanguage::de, at(2, 25),
            u"ES IST FÜNF VOR HALB DREI"_s },
        { "Korean", ClockLanguage::ko, at(1, 35), u"지금 두시 전 이십오분"_s },
    };
    const Settings settings(clock);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        language.set(c.language);
        ProseFace face;
        face.makeLayer(QSizeF(1000, 600));
        face.update(c.date);
        EXPECT_EQ(shownWords(face, 0.08), c.words);
    }
}

TEST_F(ProseFaceTest, ASecondUpdateInTheSameStepChangesNoLayer)
{
    const Settings settings(clock);
    ProseFace face;
    const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(1000, 600));
    face.update(at(10, 20));
    clock.advance(1); // the first relight has ended
    kit::LayerRenderer renderer(root, QSizeF(1000, 600));
    // The first call takes in the freshly built tree; its result is dropped so that the next call
    // reports only what came after.
    renderer.dirtyRegion(); // on screen from here on
    face.update(at(10, 24, 59));
    EXPECT_TRUE(renderer.dirtyRegion().isEmpty());
    // An empty region alone would not reveal a fade that was added but has not changed a pixel
    // yet.
    for (const auto &row : face.letterLayers())
        for (const std::shared_ptr<kit::TextLayer> &letter : row)
            EXPECT_TRUE(letter->animationKeys().isEmpty());
}

TEST_F(ProseFaceTest, AStepChangeRelightsOnlyTheLettersThatChange)
{
    for (const bool reduce : { false, true }) {
        SCOPED_TRACE(reduce ? "reduce motion" : "full motion");
        motion.set(reduce);
        const Settings settings(clock);
        ProseFace face;
        const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(1000, 600));
        face.update(at(10, 20)); // IT IS TWENTY PAST TEN
        kit::LayerRenderer renderer(root, QSizeF(1000, 600));
        renderer.dirtyRegion(); // on screen from here on
        // One second outlasts the 0.6 fade of the first relight, so an animation found later
        // belongs to the second update.
        clock.advance(1);
        const QSet<int> before = face.litCells();

        face.update(at(10, 25)); // IT IS TWENTYFIVE PAST TEN: FIVE lights, nothing dims
        EXPECT_EQ(shownWords(face, 0.08), u"IT IS TWENTYFIVE PAST TEN"_s);
        // The difference holds only cells that were dark before: four consecutive numbers for the
        // letters of FIVE, right beside the TWENTY already lit. A letter that dimmed would not be
        // in this set, and its fade would then fail the check for unchanged letters in the loop
        // below.
        const QSet<int> changed = face.litCells() - before;
        EXPECT_EQ(changed, (QSet<int> { 206, 207, 208, 209 }));
        for (size_t r = 0; r < face.letterLayers().size(); ++r) {
            for (size_t c = 0; c < face.letterLayers()[r].size(); ++c) {
                const kit::TextLayer &letter = *face.letterLayers()[r][c];
                const std::optional<kit::Animation> fade = letter.animation(u"foregroundColor"_s);
                if (reduce || !changed.contains(WordClockGrid::cell(int(r), int(c)))) {
                    EXPECT_TRUE(letter.animationKeys().isEmpty()) << r << "," << c;
                    continue;
                }
                ASSERT_TRUE(fade) << r << "," << c;
                EXPECT_DOUBLE_EQ(fade->duration(), 0.6);
                EXPECT_EQ(
                    fade->timingFunction(), kit::TimingFunction(kit::TimingFunction::Name::easeInEaseOut));
            }
        }
        clock.advance(1);
    }
}

// Each update comes one second after the last and stays in step 45, so a rebuild can only come
// from the language. update notices the change by itself; makeLayer is not called again.
TEST_F(ProseFaceTest, AClockLanguageChangeRebuildsTheLetters)
{
    const Settings settings(clock);
    ProseFace face;
    face.makeLayer(QSizeF(1000, 600));
    face.update(at(11, 45));
    // Holding a shared pointer keeps the old letter alive after the rebuild, so a new letter
    // cannot land at its address and look like the same one.
    const std::shared_ptr<kit::TextLayer> english = face.letterLayers()[0][0];

    // The system language of the tests is English: the same code, nothing rebuilt.
    language.set(ClockLanguage::system);
    face.update(at(11, 45, 1));
    EXPECT_EQ(face.letterLayers()[0][0], english);

    language.set(ClockLanguage::fr);
    face.update(at(11, 45, 2));
    EXPECT_NE(face.letterLayers()[0][0], english);
    EXPECT_EQ(rowText(face, 0), u"ILNESTRDEUX"_s);
    EXPECT_EQ(face.letterLayers()[0][0]->frame().width(), 36); // at the last canvas size
    EXPECT_EQ(shownWords(face, 0.08), u"IL EST DOUZE HEURES MOINS LE QUART"_s);

    // Japanese letters are set in Japanese, so that Han characters take their Japanese forms.
    language.set(ClockLanguage::ja);
    face.update(at(11, 45, 3));
    EXPECT_EQ(rowText(face, 0), u"十二時三時半"_s);
    EXPECT_EQ(face.letterLayers()[0][0]->language(), u"ja"_s);
    EXPECT_EQ(shownWords(face, 0.08), u"十二時前 十 五分"_s);
    language.set(ClockLanguage::ko);
    face.update(at(11, 45, 4));
    EXPECT_EQ(face.letterLayers()[0][0]->language(), u"ko"_s);
}

TEST_F(ProseFaceTest, RestylesWhenTransparencyOrColourChanges)
{
    SettingsChoice choice;
    Settings settings(clock, choice);
    ProseFace face;
    face.makeLayer(QSizeF(1000, 600));
    face.update(at(10, 0));
    // These references stay good to the end of the test: the updates below change style but not
    // language, so the letters are restyled in place.
    const kit::TextLayer &lit = *face.letterLayers()[0][0]; // IT
    const kit::TextLayer &unlit = *face.letterLayers()[0][2];
    using kit::FontWeight::medium;
    using kit::FontWeight::semibold;
    EXPECT_EQ(lit.font().weight(), medium);
    EXPECT_EQ(lit.shadowOpacity(), 0);
    EXPECT_NEAR(unlit.foregroundColor().alphaF(), 0.08, 1e-3);

    choice.background = BackgroundPreset::transparent;
    settings.apply(choice);
    // The time stays in step 0 for the whole test, so the words never change and a restyle can
    // only come from the settings.
    face.update(at(10, 0, 1));
    for (const kit::TextLayer *letter : { &lit, &unlit }) {
        EXPECT_EQ(letter->font().weight(), semibold);
        EXPECT_EQ(letter->fontSize(), 36 * 0.72);
        EXPECT_GT(letter->shadowOpacity(), 0);
    }
    // Over a transparent background unlit letters are twice as strong, 0.16 against 0.08, while
    // lit ones stay at 1.
    EXPECT_NEAR(unlit.foregroundColor().alphaF(), 0.16, 1e-3);
    EXPECT_NEAR(lit.foregroundColor().alphaF(), 1, 1e-3);

    // A tick with nothing changed leaves a shadow set by hand alone.
    face.letterLayers()[0][0]->setShadowOpacity(0.01);
    face.update(at(10, 0, 2));
    EXPECT_DOUBLE_EQ(lit.shadowOpacity(), 0.01);

    // A dark content colour: every letter recoloured, the shadow turning from black to white.
    choice.contentColorMode = ContentColorMode::custom;
    choice.customContentColor = QColor(0x11, 0x11, 0x11);
    settings.apply(choice);
    face.update(at(10, 0, 3));
    // rgb() leaves alpha out, so the same value is expected of the lit letter and of the fainter
    // unlit one.
    EXPECT_EQ(lit.foregroundColor().rgb(), QColor(0x11, 0x11, 0x11).rgb());
    EXPECT_EQ(unlit.foregroundColor().rgb(), QColor(0x11, 0x11, 0x11).rgb());
    EXPECT_EQ(lit.shadowColor().rgb(), QColor(Qt::white).rgb());

    // Only the background goes back. The custom colour stays in choice, which shows that weight,
    // shadow and unlit alpha follow the background and not the colour.
    choice.background = BackgroundPreset::charcoal;
    settings.apply(choice);
    face.update(at(10, 0, 4));
    EXPECT_EQ(lit.font().weight(), medium);
    EXPECT_EQ(lit.shadowOpacity(), 0);
    EXPECT_NEAR(unlit.foregroundColor().alphaF(), 0.08, 1e-3);
}

// A tick before the layer tree exists must leave no trace: neither letters nor a set of lit cells
// that belong to no letter.
TEST_F(ProseFaceTest, UpdateBeforeMakeLayerDoesNothing)
{
    const Settings settings(clock);
    ProseFace face;
    face.update(at(12, 34));
    EXPECT_TRUE(face.letterLayers().empty());
    EXPECT_TRUE(face.litCells().isEmpty());
}

struct SnapshotLanguage
{
    const char *code;
    ClockLanguage language;
};

// One test per language: each draws eight large snapshots, too many for one test on a busy machine.
class ProseSnapshotTest : public ProseFaceTest, public testing::WithParamInterface<SnapshotLanguage>
{
};

TEST_P(ProseSnapshotTest, MatchesTheApprovedImages)
{
    struct Look
    {
        const char *name;
        BackgroundPreset background;
    };
    struct Canvas
    {
        const char *name;
        QSizeF size;
        qreal scale;
    };
    const Look looks[]
        = { { "opaque", BackgroundPreset::charcoal }, { "transparent", BackgroundPreset::transparent } };
    const Canvas canvases[]
        = { { "1920x1080@1", QSizeF(1920, 1080), 1 }, { "3840x2160@2", QSizeF(3840, 2160), 2 } };
    const SnapshotLanguage &l = GetParam();
    // A snapshot shows the wall-clock time when the tree is built: twenty-five past ten.
    clock.setNow(at(10, 25, 20));
    for (const Look &look : looks) {
        for (const Canvas &canvas : canvases) {
            // Gives, for example, prose-de-opaque-1920x1080@1. Each part is needed, since two
            // combinations must not share one approved image.
            const QString name = u"prose-%1-%2-%3"_s.arg(
                QLatin1StringView(l.code), QLatin1StringView(look.name), QLatin1StringView(canvas.name));
            SCOPED_TRACE(name.toStdString());
            language.set(l.language);
            SettingsChoice s;
            s.background = look.background;
            const Settings settings(clock, s);
            ProseFace face;
            EXPECT_TRUE(snapshotMatchesApproved(face, at(10, 25, 20), canvas.size, canvas.scale, name));
        }
    }
}

// The lambda replaces googletest's numeric suffix, so the tests end in /en, /de and /ja. Such a
// suffix must be unique and consist of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Languages, ProseSnapshotTest,
    testing::Values(SnapshotLanguage { "en", ClockLanguage::en },
        SnapshotLanguage { "de", ClockLanguage::de }, SnapshotLanguage { "ja", ClockLanguage::ja }),
    [](const testing::TestParamInfo<SnapshotLanguage> &info) { return std::string(info.param.code); });

} // namespace
