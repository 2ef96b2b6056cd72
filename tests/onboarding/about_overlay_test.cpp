/*
 * Checks the About panel by driving it as a user would, with clicks and keys on a host widget, and
 * comparing what reaches its two callbacks: one counts requests to close, the other collects the
 * addresses it is asked to open. Most tests share a fixture that builds host and panel and records
 * those calls. Locale and application version are process-wide settings, so scoped helpers change
 * them before the panel is built and put them back afterwards. The remaining tests look at the
 * static link, credit and author data, the card's geometry, stacking over another overlay, and the
 * rendered picture.
 */
#include "onboarding/about_overlay.h"

#include "onboarding/overlay_parts_p.h"
#include "onboarding/whats_new_overlay.h"
#include "overlay_test_support.h"
#include "services/support_links.h"
#include "support/approved_image.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Sets the default locale for one scope.
class DefaultLocale
{
public:
    explicit DefaultLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(m_saved); }

private:
    // Has no initialiser on purpose: a default-constructed QLocale is a copy of the current
    // default, and members are built before the constructor body runs, so this holds the old
    // locale before setDefault() replaces it.
    QLocale m_saved;
};

// Sets the application version for one scope.
class ApplicationVersion
{
public:
    explicit ApplicationVersion(const QString &version)
        : m_saved(QCoreApplication::applicationVersion())
    {
        QCoreApplication::setApplicationVersion(version);
    }
    ~ApplicationVersion() { QCoreApplication::setApplicationVersion(m_saved); }

private:
    QString m_saved;
};

// A point on the link to `url` in `paragraph`, found by scanning its rows.
QPoint linkPoint(const overlay_parts::MarkdownParagraph &paragraph, const QString &url)
{
    // Samples every third pixel from 1 (1, 4, 7, …), row by row, and stops at the first hit. A
    // link area less than three pixels wide or high could fall between the samples.
    for (int y = 1; y < paragraph.height(); y += 3) {
        for (int x = 1; x < paragraph.width(); x += 3) {
            if (paragraph.linkAt(QPoint(x, y)) == url)
                return { x, y };
        }
    }
    // ADD_FAILURE marks the test failed but does not stop it, so the caller goes on with the point
    // (0, 0).
    ADD_FAILURE() << "no link to " << url.toStdString();
    return {};
}

// Shows the panel over a host and records what it calls. Both callbacks capture `this`, so a
// fixture must stay where it was built and not be copied or moved.
struct AboutFixture
{
    AboutFixture()
        : host(makeHost())
        , overlay(new AboutOverlay([this] { ++dismissals; }, [this](const QUrl &url) { opened << url; }, host.get()))
    {
        overlay->setGeometry(host->rect());
        overlay->show();
        // Delivers the events that showing has queued, so that tests read geometry and focus after
        // they have settled.
        QCoreApplication::processEvents();
    }

    int dismissals = 0;
    QList<QUrl> opened;
    // Must stay declared before `overlay`, whose initialiser uses it, and after the two records,
    // which are then still alive while the host is torn down.
    std::unique_ptr<QWidget> host;
    AboutOverlay *overlay;
};

TEST(AboutOverlay, VersionFallsBackToOneZero)
{
    const struct
    {
        const char *set;
        const char *shown;
    } cases[] = { { "2.4.1", "Version 2.4.1" }, { "", "Version 1.0" } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        // Set before the fixture is built, so the panel already finds this version when it is
        // constructed. The empty string stands for an application that has set none.
        const ApplicationVersion version(QString::fromLatin1(c.set));
        AboutFixture f;
        EXPECT_EQ(named<QWidget>(f.overlay, "version").first()->accessibleName(), QString::fromLatin1(c.shown));
    }
}

TEST(AboutOverlay, FooterAndBugReportAddressesFollowTheirOwnLanguageLists)
{
    const struct
    {
        const char *locale;
        const char *footerCode;
        const char *bugReportCode;
    } cases[] = {
        { "ko_KR", "en", "ko" }, // only the bug-report page has Korean
        { "fr_FR", "fr", "fr" },
        { "de_DE", "de", "de" },
        { "ja_JP", "ja", "ja" },
        { "pt_BR", "en", "en" },
        { "C", "en", "en" },
    };
    // Expected addresses are built on the same base the panel uses, so this test pins the language
    // code and path but not the host. For ko_KR the footer gives "/en/reviews" while the bug
    // report gives "/ko/support#bug-report".
    const QString root = supportBaseURL().toString();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale);
        const DefaultLocale locale { QLocale(QString::fromLatin1(c.locale)) };
        EXPECT_EQ(AboutOverlay::siteLanguageCode(), QString::fromLatin1(c.footerCode));
        AboutFixture f;
        // The comparison below is sensitive to order: the four footer rows from top to bottom,
        // then the bug report.
        for (QAbstractButton *row : named<QAbstractButton>(f.overlay, "footerLink"))
            row->click();
        named<QAbstractButton>(f.overlay, "reportBugButton").first()->click();
        const QString code = QString::fromLatin1(c.footerCode);
        EXPECT_EQ(f.opened,
            QList<QUrl>({ QUrl(root + "/" + code + "/reviews"), QUrl(root + "/" + code + "/privacy"),
                QUrl(root + "/" + code + "/terms"), QUrl(root + "/" + code + "/about"),
                QUrl(root + "/" + QString::fromLatin1(c.bugReportCode) + "/support#bug-report") }));
        // Neither a link nor "Report a Bug" closes the panel.
        EXPECT_EQ(f.dismissals, 0);
    }
}

TEST(AboutOverlay, FooterRowsInOrder)
{
    QStringList titles;
    QStringList symbols;
    // The locale is passed in here, so this test does not depend on the process default.
    for (const AboutOverlay::Link &link : AboutOverlay::footerLinks(QLocale(QStringLiteral("en_US")))) {
        titles << link.title;
        symbols << link.symbol;
    }
    EXPECT_EQ(titles,
        QStringList({ "Leave a Review", "Privacy Policy", "Terms of Service", "About Tovira" }));
    EXPECT_EQ(symbols, QStringList({ "star.bubble", "shield.lefthalf.filled", "doc.text", "info.circle" }));
}

TEST(AboutOverlay, LinksReachTheUrlHandlerAndKeepThePanelOpen)
{
    AboutFixture f;
    named<QAbstractButton>(f.overlay, "siteLink").first()->click();
    named<QAbstractButton>(f.overlay, "authorLink").first()->click();
    for (QAbstractButton *chip : named<QAbstractButton>(f.overlay, "profileChip"))
        chip->click();
    // A click on the credits' "Lucide" link.
    overlay_parts::MarkdownParagraph *credits = f.overlay->creditsView();
    // The point is in the paragraph's own coordinates, which is also what mouseClick() expects for
    // that widget.
    const QPoint lucide = linkPoint(*credits, QStringLiteral("https://lucide.dev"));
    QTest::mouseClick(credits, Qt::LeftButton, {}, lucide);
    // A click on the credits' plain text opens nothing.
    QTest::mouseClick(credits, Qt::LeftButton, {}, QPoint(2, 4));
    const AboutOverlay::Author &author = AboutOverlay::author();
    // Fatal, because the lines below index profiles 0 and 1 and would read past the end of a
    // shorter list.
    ASSERT_EQ(author.profiles.size(), 2);
    EXPECT_EQ(f.opened,
        QList<QUrl>({ AboutOverlay::siteURL(), author.url, author.profiles[0].url, author.profiles[1].url,
            QUrl(QStringLiteral("https://lucide.dev")) }));
    EXPECT_EQ(f.dismissals, 0);
    // Every author address is on the product's own site.
    for (const QUrl &url : { author.url, author.profiles[0].url, author.profiles[1].url })
        EXPECT_EQ(url.host(), AboutOverlay::siteURL().host());
}

TEST(AboutOverlay, CreditsNameWhatThisBuildUsesAsLinks)
{
    const QString credits = AboutOverlay::credits();
    // Matches just the opening of a Markdown link, so the name must be a link but its address is
    // not compared.
    for (const char *link : { "[Qt](", "[DSEG](", "[Lucide](", "[Open-Meteo](", "[MPRIS](" })
        EXPECT_TRUE(credits.contains(QString::fromLatin1(link))) << link;
    EXPECT_TRUE(credits.endsWith(QStringLiteral("Inspired by clocks worth hanging on a wall.")));
    AboutFixture f;
    // The laid-out document has no markup left, so this compares the sentence as the reader sees
    // it.
    EXPECT_EQ(f.overlay->creditsView()->document().toPlainText(),
        QStringLiteral("Built with Qt. Segment displays by DSEG. Icons by Lucide. Weather data from Open-Meteo. "
                       "Now Playing via MPRIS. Inspired by clocks worth hanging on a wall."));
}

TEST(AboutOverlay, CardIsCentredAtItsWidthWithItsNaturalHeight)
{
    AboutFixture f;
    const QRect card = f.overlay->card()->geometry();
    EXPECT_EQ(card.width(), AboutOverlay::cardWidth);
    EXPECT_EQ(card.center().x(), f.overlay->rect().center().x());
    // A range and not an exact value, since the natural height follows from the text and so from
    // the fonts in use.
    EXPECT_GT(card.height(), 400);
    EXPECT_LT(card.height(), f.overlay->height());
    EXPECT_EQ(f.overlay->card()->accessibleName(), QStringLiteral("About Tovira"));
}

TEST(AboutOverlay, EachDismissingActionCallsOnDismissOnceAndTheCardTakesClicks)
{
    // Each case runs on a new fixture, so its count starts at zero and no earlier action can add
    // to it.
    const struct
    {
        const char *name;
        std::function<void(AboutOverlay *)> act;
        int dismissals;
    } cases[] = {
        { "close button", [](AboutOverlay *o) { named<QAbstractButton>(o, "closeButton").first()->click(); }, 1 },
        { "escape", [](AboutOverlay *o) { QTest::keyClick(o->window()->focusWidget(), Qt::Key_Escape); }, 1 },
        { "backdrop", [](AboutOverlay *o) { QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(10, 10)); }, 1 },
        { "card", [](AboutOverlay *o) { QTest::mouseClick(o->card(), Qt::LeftButton, {}, QPoint(190, 200)); }, 0 },
        { "press on the card, release on the backdrop",
            [](AboutOverlay *o) {
                // Both events go to the overlay itself, with the press at the card's centre and
                // the release outside it. Expecting 0 means the place of the release alone must
                // not decide; the press has to count as well.
                QTest::mousePress(o, Qt::LeftButton, {}, o->card()->geometry().center());
                QTest::mouseRelease(o, Qt::LeftButton, {}, QPoint(10, 10));
            },
            0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        AboutFixture f;
        c.act(f.overlay);
        EXPECT_EQ(f.dismissals, c.dismissals);
    }
}

TEST(AboutOverlay, OverWhatsNewEscapeClosesOnlyTheTopOne)
{
    auto host = makeHost();
    int whatsNewDismissals = 0;
    int aboutDismissals = 0;
    auto *whatsNew = new WhatsNewOverlay(QStringLiteral("1.3"), true, [&] { ++whatsNewDismissals; }, host.get());
    whatsNew->setGeometry(host->rect());
    whatsNew->show();
    auto *about = new AboutOverlay([&] { ++aboutDismissals; }, [](const QUrl &) { }, host.get());
    about->setGeometry(host->rect());
    about->show();

    // The focus widget is asked for again before each key press, because showing and hiding About
    // is what moves the focus between the two overlays.
    QTest::keyClick(host->focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(aboutDismissals, 1);
    EXPECT_EQ(whatsNewDismissals, 0);

    // The presenter takes About away: Escape reaches What's New again.
    about->hide();
    QTest::keyClick(host->focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(aboutDismissals, 1);
    EXPECT_EQ(whatsNewDismissals, 1);
}

TEST(AboutOverlay, LooksAsApproved)
{
    // Version, locale and host size are fixed so that the picture does not change with the
    // machine's settings.
    const ApplicationVersion version(QStringLiteral("1.3"));
    const DefaultLocale locale { QLocale(QStringLiteral("en_US")) };
    auto host = makeHost(QSize(480, 800));
    auto *overlay = new AboutOverlay([] { }, [](const QUrl &) { }, host.get());
    overlay->setGeometry(host->rect());
    overlay->show();
    QCoreApplication::processEvents();
    for (const qreal scale : { 1.0, 2.0 }) {
        const QString file = QStringLiteral("about@%1x.png").arg(int(scale));
        EXPECT_TRUE(matchesApprovedImage(renderOverBackdrop(*overlay, scale), approvedOnboardingImage(file)));
    }
}

} // namespace
