/*
 * Shows the What's New overlay inside a host widget and checks its geometry, contents, scrolling,
 * dismissal and rendered look. Each case builds a WhatsNewFixture, which sizes and shows the
 * overlay and processes pending events before the test looks for its parts. Much of the text is
 * read through accessible names, so changing those breaks tests even when the picture stays the
 * same. Dismissal is seen as a count raised by the callback, apart from whether the overlay is
 * still visible.
 */
#include "onboarding/whats_new_overlay.h"

#include "onboarding/whats_new_entry.h"
#include "overlay_test_support.h"
#include "support/approved_image.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Members are initialised in declaration order, so host must stay above overlay, whose constructor
// takes host.get(). The callback captures this, so the fixture must stay where it was built for as
// long as the overlay may call it.
struct WhatsNewFixture
{
    explicit WhatsNewFixture(const QString &version, bool all, QSize size = QSize(720, 760))
        : host(makeHost(size))
        , overlay(new WhatsNewOverlay(version, all, [this] { ++dismissals; }, host.get()))
    {
        // Covers the whole host, so positions inside the overlay equal positions in the host.
        overlay->setGeometry(host->rect());
        overlay->show();
        // Lets pending layout and show events run, so that tests read settled geometry.
        QCoreApplication::processEvents();
    }

    int dismissals = 0;
    std::unique_ptr<QWidget> host;
    WhatsNewOverlay *overlay;
};

TEST(WhatsNewOverlay, PanelIsCentredAtItsFixedSize)
{
    WhatsNewFixture f(QStringLiteral("1.3"), true);
    // Centred in the 720 by 760 host: (720 - 380) / 2 = 170 and (760 - 520) / 2 = 120.
    EXPECT_EQ(f.overlay->card()->geometry(), QRect(170, 120, 380, 520));
    EXPECT_EQ(f.overlay->card()->accessibleName(), QStringLiteral("What's New in version 1.3"));
}

TEST(WhatsNewOverlay, ShowsEveryNoteOrOneWithItsHeader)
{
    const struct
    {
        const char *name;
        const char *version;
        bool all;
        bool subtitle;
        // Versions from top to bottom. The size also gives the expected number of separators: four
        // capsules need three, and none gives max(0, -1) = 0.
        QStringList capsules;
        // For all versions this is the sum over the table: 9 + 6 + 11 + 4 = 30.
        int entries;
    } cases[] = {
        { "all versions", "1.3", true, false, { "1.3", "1.2", "1.1", "1.0" }, 30 },
        { "one version", "1.3", false, true, { "1.3" }, 9 },
        { "version without a note", "1.3.1", false, true, {}, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WhatsNewFixture f(QString::fromLatin1(c.version), c.all);
        EXPECT_EQ(named<QWidget>(f.overlay, "title").size(), 1);
        const QList<QWidget *> subtitle = named<QWidget>(f.overlay, "subtitle");
        EXPECT_EQ(subtitle.size(), c.subtitle ? 1 : 0);
        // The subtitle depends on the mode and not on finding a note: "1.3.1" has none, yet its
        // header still reads "Version 1.3.1".
        if (c.subtitle) {
            EXPECT_EQ(subtitle.first()->accessibleName(), QStringLiteral("Version ") + QString::fromLatin1(c.version));
        }
        QStringList capsules;
        // Keeps the part before the first space: "1.3 · April 2026" becomes "1.3".
        for (QWidget *capsule : named<QWidget>(f.overlay, "versionCapsule"))
            capsules << capsule->accessibleName().section(QLatin1Char(' '), 0, 0);
        EXPECT_EQ(capsules, c.capsules);
        // Every note after the first opens with a rule; the first has none.
        EXPECT_EQ(named<QWidget>(f.overlay, "noteSeparator").size(), std::max<qsizetype>(0, c.capsules.size() - 1));
        EXPECT_EQ(f.overlay->findChildren<WhatsNewEntry *>().size(), c.entries);
        EXPECT_EQ(named<QAbstractButton>(f.overlay, "continueButton").size(), 1);
    }
}

TEST(WhatsNewOverlay, CapsulesShowTheReleaseMonth)
{
    WhatsNewFixture f(QStringLiteral("1.3"), true);
    QStringList months;
    for (QWidget *capsule : named<QWidget>(f.overlay, "versionCapsule"))
        months << capsule->accessibleName();
    EXPECT_EQ(months,
        QStringList({ QString::fromUtf8("1.3 · April 2026"), QString::fromUtf8("1.2 · April 2026"),
            QString::fromUtf8("1.1 · March 2026"), QString::fromUtf8("1.0 · February 2026") }));
}

TEST(WhatsNewOverlay, LongDetailsWrapInsideThePanelAndTheListScrolls)
{
    WhatsNewFixture f(QStringLiteral("1.3"), true);
    QScrollArea *scroll = f.overlay->scrollArea();
    // A maximum above 0 means the list is taller than its viewport. With the bar's policy set to
    // off, it scrolls without showing one.
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(scroll->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    for (WhatsNewEntry *entry : f.overlay->findChildren<WhatsNewEntry *>()) {
        SCOPED_TRACE(entry->title().toStdString());
        // Inside the panel's 324-point column, as tall as the wrapped detail needs.
        EXPECT_LE(entry->width(), 324);
        EXPECT_GE(entry->height(), entry->heightForWidth(entry->width()));
    }
}

TEST(WhatsNewOverlay, EachDismissingActionCallsOnDismissOnce)
{
    const struct
    {
        const char *name;
        // Escape is sent to the window's focus widget, so that case also needs the keyboard focus
        // to be where the overlay can hear it. The scrim click at (20, 20) lies outside the panel,
        // which begins at (170, 120).
        std::function<void(WhatsNewOverlay *)> act;
    } cases[] = {
        { "close button", [](WhatsNewOverlay *o) { named<QAbstractButton>(o, "closeButton").first()->click(); } },
        { "continue", [](WhatsNewOverlay *o) { named<QAbstractButton>(o, "continueButton").first()->click(); } },
        { "escape", [](WhatsNewOverlay *o) { QTest::keyClick(o->window()->focusWidget(), Qt::Key_Escape); } },
        { "scrim", [](WhatsNewOverlay *o) { QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(20, 20)); } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each action starts the count at 0, so 1 means this action alone called
        // back, and just once.
        WhatsNewFixture f(QStringLiteral("1.3"), true);
        c.act(f.overlay);
        EXPECT_EQ(f.dismissals, 1);
        // The overlay reports the dismissal but stays on screen; taking it away is left to whoever
        // supplied the callback.
        EXPECT_TRUE(f.overlay->isVisible());
    }
}

TEST(WhatsNewOverlay, ClicksOnThePanelDoNotDismiss)
{
    WhatsNewFixture f(QStringLiteral("1.3"), true);
    // Positions are relative to the clicked widget: x = 190 is the middle of the 380-wide panel,
    // not a point in the overlay.
    QTest::mouseClick(f.overlay->card(), Qt::LeftButton, {}, QPoint(190, 300));
    WhatsNewEntry *entry = f.overlay->findChildren<WhatsNewEntry *>().first();
    QTest::mouseClick(entry, Qt::LeftButton, {}, QPoint(40, 5));
    // A modified Escape is not the close button's key.
    QTest::keyClick(f.overlay->window()->focusWidget(), Qt::Key_Escape, Qt::ShiftModifier);
    // One check for all three inputs, since none of them may raise the count.
    EXPECT_EQ(f.dismissals, 0);
}

TEST(WhatsNewOverlay, LooksAsApproved)
{
    const struct
    {
        const char *name;
        bool all;
    } cases[] = { { "whats-new-all", true }, { "whats-new-one", false } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A smaller host keeps the images small yet still holds the 380 by 520 panel, with margins
        // of 50 at the sides and 40 above and below.
        WhatsNewFixture f(QStringLiteral("1.3"), c.all, QSize(480, 600));
        for (const qreal scale : { 1.0, 2.0 }) {
            const QString file = QStringLiteral("%1@%2x.png").arg(QString::fromLatin1(c.name)).arg(int(scale));
            EXPECT_TRUE(matchesApprovedImage(renderOverBackdrop(*f.overlay, scale), approvedOnboardingImage(file)));
        }
    }
}

} // namespace
