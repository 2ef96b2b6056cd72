// The rolling token text: which tokens roll, when the cells are rebuilt, priming after a rebuild, the
// cell frames, and the view around the host (sizer, snapshot mode).
#include "faces/core/clock_face_rolling_digits_text.h"
#include "faces/core/clock_face_rolling_token_text.h"

#include "complications/face_environment_keys.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/test_clock.h"
#include "kit/views/view_image.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using Host = ClockFaceRollingTokenTextHostView;
using Fields = ClockFaceRollingTokenTextRepresentable;

Fields fields(const QString &text)
{
    Fields f;
    f.text = text;
    f.font = kit::Font::monospacedDigitSystemFont(24);
    f.color = Qt::white;
    f.duration = 0.3;
    return f;
}

// The texts the cells show, and which of them roll.
QStringList shown(const Host &host)
{
    QStringList texts;
    for (const auto &slot : host.textSlots())
        texts.append(slot->currentText());
    return texts;
}

QList<bool> rolling(const Host &host)
{
    QList<bool> flags;
    for (const auto &slot : host.textSlots())
        flags.append(slot->currentLayer()->animationKeys().contains(ClockFaceRollingTextSlot::rollInKey));
    return flags;
}

std::unique_ptr<Host> shownHost(const Fields &f, QSizeF size = { 200, 40 })
{
    std::unique_ptr<Host> host = f.makeNSView();
    host->setFrame(QRectF(QPointF(), size));
    host->layoutSubtreeIfNeeded();
    return host;
}

class RollingTokenTextTest : public testing::Test
{
protected:
    kit::TestClock clock;
};

TEST_F(RollingTokenTextTest, RollsOnlyChangedTokensWhileTheStructureStays)
{
    struct Case
    {
        const char *name;
        QString from;
        QString to;
        QList<bool> rolls; // per cell after the update; empty: rebuilt and shown at once
    };
    const Case cases[] = {
        { "minute", QStringLiteral("12:05"), QStringLiteral("12:06"), { false, false, false, false, true } },
        { "negative temperature", QStringLiteral("−3°"), QStringLiteral("−4°"), { false, true, false } },
        { "AM to PM is one cell", QStringLiteral("9:41 AM"), QStringLiteral("9:41 PM"),
            { false, false, false, false, false, true } },
        { "more digits", QStringLiteral("9:59"), QStringLiteral("10:00"), { false, false, false, false, false } },
        { "sign goes", QStringLiteral("−3°"), QStringLiteral("12°"), { false, false, false } },
    };
    for (const Case &c : cases) {
        const std::unique_ptr<Host> host = shownHost(fields(c.from));
        const ClockFaceRollingTextSlot *firstBefore = host->textSlots().front().get();
        fields(c.to).updateNSView(*host);
        QStringList expected;
        for (const RollingToken &token : rollingTokens(c.to))
            expected.append(token.text);
        EXPECT_EQ(shown(*host), expected) << c.name;
        EXPECT_EQ(rolling(*host), c.rolls) << c.name;
        const bool sameStructure = haveSameRollingStructure(rollingTokens(c.from), rollingTokens(c.to));
        EXPECT_EQ(host->textSlots().front().get() == firstBefore, sameStructure) << c.name;
    }
}

TEST_F(RollingTokenTextTest, FirstShowAndReduceMotionNeverRoll)
{
    Fields f = fields(QStringLiteral("12:05"));
    const std::unique_ptr<Host> host = f.makeNSView();
    EXPECT_EQ(shown(*host).join(QString()), QStringLiteral("12:05"));
    EXPECT_FALSE(rolling(*host).contains(true));

    f.reduceMotion = true;
    f.text = QStringLiteral("12:06");
    f.updateNSView(*host);
    EXPECT_EQ(shown(*host).join(QString()), QStringLiteral("12:06"));
    EXPECT_FALSE(rolling(*host).contains(true));
}

TEST_F(RollingTokenTextTest, RebuildsOnlyForANewSignature)
{
    const std::unique_ptr<Host> host = shownHost(fields(QStringLiteral("12:05")));
    const QString signature = host->currentLayoutSignature();
    EXPECT_TRUE(signature.endsWith(QStringLiteral("|digit,digit,other,digit,digit|scale:1.0"))) << signature.toStdString();
    const auto *first = host->textSlots().front().get();

    // A layout without any change, and a new text of the same structure, keep the cells.
    host->setNeedsLayout();
    host->layoutSubtreeIfNeeded();
    fields(QStringLiteral("12:06")).updateNSView(*host);
    EXPECT_EQ(host->textSlots().front().get(), first);
    EXPECT_EQ(host->currentLayoutSignature(), signature);

    // A new size, font, kern or alignment rebuilds them.
    Fields f = fields(QStringLiteral("12:06"));
    f.kern = 1.5;
    f.updateNSView(*host);
    EXPECT_NE(host->textSlots().front().get(), first);
    EXPECT_TRUE(host->currentLayoutSignature().contains(QStringLiteral("|1.5|"))) << host->currentLayoutSignature().toStdString();
}

TEST_F(RollingTokenTextTest, ARebuildWithTheSameStructurePrimesTheLastRenderedTexts)
{
    const std::unique_ptr<Host> host = shownHost(fields(QStringLiteral("12:05")));
    // The text changes without an update, then the view is resized: the new cells first show the old text.
    host->setCurrentText(QStringLiteral("12:06"));
    host->setFrame(QRectF(0, 0, 240, 40));
    host->rebuild();
    EXPECT_EQ(shown(*host).join(QString()), QStringLiteral("12:05"));
    EXPECT_EQ(host->lastRenderedTokens(), rollingTokens(QStringLiteral("12:05")));
    // The bridge's update then rolls the cell that differs.
    host->update(true);
    EXPECT_EQ(rolling(*host), QList<bool>({ false, false, false, false, true }));

    // A layout pass after a resize sets the texts at once.
    host->setCurrentText(QStringLiteral("12:07"));
    host->setFrame(QRectF(0, 0, 260, 40));
    host->layoutSubtreeIfNeeded();
    EXPECT_EQ(shown(*host).join(QString()), QStringLiteral("12:07"));
    EXPECT_FALSE(rolling(*host).contains(true));
}

TEST_F(RollingTokenTextTest, TokenFramesFollowTheAlignment)
{
    Fields f = fields(QStringLiteral("1:2"));
    f.kern = 2;
    const qreal row = rollingTokenTextWidth(f.text, f.font, f.kern);
    const qreal lineHeight = std::ceil(f.font.ascender() - f.font.descender());
    struct Case
    {
        kit::TextAlignment alignment;
        qreal x;
    };
    for (const Case &c : { Case { kit::TextAlignment::left, 0 }, Case { kit::TextAlignment::center, (200 - row) / 2 },
             Case { kit::TextAlignment::right, 200 - row }, Case { kit::TextAlignment::natural, 0 } }) {
        f.alignment = c.alignment;
        const std::unique_ptr<Host> host = shownHost(f);
        const QList<QRectF> frames = host->tokenFrames();
        ASSERT_EQ(frames.size(), 3);
        EXPECT_DOUBLE_EQ(frames[0].x(), c.x);
        EXPECT_DOUBLE_EQ(frames[1].x(), frames[0].right() + 2);
        EXPECT_DOUBLE_EQ(frames[2].right(), c.x + row);
        EXPECT_EQ(frames[0].height(), lineHeight);
        EXPECT_EQ(frames[0].y(), std::round((40 - lineHeight) / 2));
    }
}

TEST_F(RollingTokenTextTest, ViewSizesLikeTheRowAndDrawsPlainTextInSnapshots)
{
    ClockFaceRollingTokenText view(fields(QStringLiteral("21°")));
    const Fields f = view.fields();
    const QSizeF size = view.sizeThatFits(kit::ProposedSize::ideal());
    EXPECT_EQ(size.width(), rollingTokenTextWidth(f.text, f.font, 0));
    EXPECT_EQ(size.height(), std::ceil(f.font.ascender() - f.font.descender()));
    ASSERT_NE(view.hostView(), nullptr);

    ClockFaceRollingTokenText empty(fields(QString()));
    EXPECT_EQ(empty.sizeThatFits(kit::ProposedSize::ideal()).width(), 0);
    EXPECT_TRUE(empty.hostView()->textSlots().empty());

    kit::View root;
    root.setEnvironmentValue<SnapshotModeKey>(true);
    auto *snapshot = root.addSubview(std::make_unique<ClockFaceRollingTokenText>(fields(QStringLiteral("21°"))));
    EXPECT_TRUE(snapshot->isSnapshot());
    EXPECT_EQ(snapshot->hostView(), nullptr);
    root.setEnvironmentValue<SnapshotModeKey>(false);
    EXPECT_NE(snapshot->hostView(), nullptr);
}

// Half-way through a roll the old and the new digit share the cell: ink above and below its middle.
TEST_F(RollingTokenTextTest, RenderedHalfWayThroughARoll)
{
    Fields f = fields(QStringLiteral("12:05"));
    f.font = kit::Font::monospacedDigitSystemFont(48);
    ClockFaceRollingTokenText view(f);
    const QSizeF size = view.sizeThatFits(kit::ProposedSize::ideal());
    view.setFrame(QRectF(QPointF(), size));
    view.layoutSubtreeIfNeeded();
    f.text = QStringLiteral("12:06");
    view.setFields(f);
    view.layoutSubtreeIfNeeded();
    clock.advance(f.duration / 2);

    QImage image(size.toSize() * 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    image.setDevicePixelRatio(2);
    {
        QPainter painter(&image);
        kit::LayerRenderer::render(painter, *view.layer(), size, kit::Layer::RenderPass::Values::presentation);
    }
    if (const QByteArray out = qgetenv("TOVIRA_TEST_PNG_DIR"); !out.isEmpty())
        image.save(QString::fromLocal8Bit(out) + QStringLiteral("/token_roll_halfway.png"));

    // The last cell: ink in its upper and its lower half (two digits each cut by the cell's edge).
    const QRectF cell = view.hostView()->tokenFrames().back();
    const int left = int(cell.left() * 2), right = int(cell.right() * 2);
    const int height = image.height();
    int upper = 0, lower = 0;
    for (int y = 0; y < height; ++y)
        for (int x = left; x < right; ++x)
            if (qGray(image.pixel(x, y)) > 128)
                (y < height / 2 ? upper : lower)++;
    EXPECT_GT(upper, 20);
    EXPECT_GT(lower, 20);
    // The first cell does not roll: its ink stays where it is at rest.
    EXPECT_TRUE(view.hostView()->textSlots().front()->currentLayer()->animationKeys().isEmpty());
}

} // namespace

namespace {

// Screen readers (through the window's accessibility, kit::LayerWindow) read rolling digits as one
// element labelled with their zero-padded value and a token text as one labelled with its text, whatever
// their cells show in between; a new value is read at once.
TEST_F(RollingTokenTextTest, ScreenReadersReadTheValuesNotTheCells)
{
    ClockFaceRollingDigitsText::Fields digits;
    digits.value = 9;
    digits.font = kit::Font::monospacedDigitSystemFont(24);
    ClockFaceRollingDigitsText hour(digits);
    ClockFaceRollingTokenText temperature(fields(QStringLiteral("12°C")));
    const auto label = [](const kit::View &view) {
        const auto *element = dynamic_cast<const kit::AccessibleElement *>(&view);
        return element ? element->accessibilityLabel() : QStringLiteral("(not an element)");
    };
    EXPECT_EQ(label(hour), QStringLiteral("09"));
    EXPECT_EQ(label(temperature), QStringLiteral("12°C"));

    digits.value = 10;
    hour.setFields(digits);
    temperature.setFields(fields(QStringLiteral("13°C")));
    EXPECT_EQ(label(hour), QStringLiteral("10"));
    EXPECT_EQ(label(temperature), QStringLiteral("13°C"));
}

} // namespace
