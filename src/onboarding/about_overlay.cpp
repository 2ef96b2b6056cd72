/*
 * Builds the About card once, from top to bottom, in the constructor; after that it only reacts to
 * clicks and layout changes. The static functions supply the texts, the icon and the addresses,
 * the row helpers turn them into widgets, and the constructor stacks these in the card's vertical
 * layout. A click on a link ends in open(), which chooses between the caller's handler and the
 * desktop's, while the close button goes to the inherited dismiss(). The width is fixed and the
 * height is measured by cardSize(), which the base class asks for whenever it places the card.
 */
#include "onboarding/about_overlay.h"

#include "kit/localization.h"
#include "kit/text/text_line.h"
#include "onboarding/overlay_parts_p.h"
#include "pickers/bug_report_page.h"
#include "services/support_links.h"
#include "ui/tovira_application_icon.h"
#include "ui/tovira_hairline.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

using namespace overlay_parts;

namespace {

// The margin on all four sides of the card. With a card 380 points wide it leaves 380 - 2 * 28 =
// 324 points for the content.
constexpr int kPadding = 28;

// The application's icon, scaled smoothly into a 48-point square.
class IconView : public QWidget
{
public:
    explicit IconView(const QIcon &icon, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_icon(icon)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setFixedSize(48, 48);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        m_icon.paint(&painter, rect());
    }

private:
    QIcon m_icon;
};

// The author's monogram in a 36-point circle, ringed in white at 0.15.
class MonogramView : public QWidget
{
public:
    explicit MonogramView(const QString &monogram, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_monogram(monogram)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setFixedSize(36, 36);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The outline is one point wide and centred on the ellipse's edge. Pulled in by half a
        // point, the edge runs from 0.5 to 35.5, so the ring covers 0 to 36 and is not cut off by
        // the widget's bounds.
        const QRectF circle = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QLinearGradient fill(circle.topLeft(), circle.bottomRight());
        fill.setColorAt(0, QColor::fromRgbF(0.95f, 0.65f, 0.30f, 0.85f));
        fill.setColorAt(1, QColor::fromRgbF(0.68f, 0.38f, 0.11f, 0.85f));
        painter.setPen(QPen(white(0.15), 1));
        painter.setBrush(fill);
        painter.drawEllipse(circle);
        const kit::TextLine line(
            kit::AttributedString(m_monogram, attributes(14, kit::FontWeight::semibold, white(0.95))));
        const qreal height = line.ascent() + line.descent();
        // Centres the text by its advance width and its line height, then goes down by the ascent
        // to reach the baseline. With ascent 13 and descent 4 the line is 17 high, its top is at
        // (36 - 17) / 2 = 9.5 and its baseline at 22.5. The local `height` hides the widget's
        // method, hence `this->height()`.
        line.draw(painter,
            QPointF((width() - line.advanceWidth()) / 2, (this->height() - height) / 2 + line.ascent()));
    }

private:
    QString m_monogram;
};

// Replaces the whole path of the support address and keeps its scheme and host. `path` must start
// with a slash, as QUrl treats a host followed by a relative path as invalid.
QUrl siteAddress(const QString &path)
{
    QUrl url = supportBaseURL();
    url.setPath(path);
    return url;
}

} // namespace

AboutOverlay::AboutOverlay(std::function<void()> onDismiss, UrlHandler openUrl, QWidget *parent)
    : ModalPanelOverlay(std::move(onDismiss), parent)
    , m_openUrl(std::move(openUrl))
{
    card()->setAccessibleName(kit::tr("About Tovira"));
    auto *stack = new QVBoxLayout(card());
    stack->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    // The gaps between rows differ (12, 16 or 20 points), so the layout adds none itself and each
    // gap is an explicit addSpacing().
    stack->setSpacing(0);

    // The stretch pushes the button to the right edge. The button has no parent until addLayout()
    // puts this row into the card's layout, which then gives it to the card.
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    auto *close = new CloseButton;
    close->setObjectName(QStringLiteral("closeButton"));
    close->setAccessibleName(kit::tr("Close About"));
    close->setAccessibleDescription(kit::tr("Dismisses the About panel"));
    connect(close, &QAbstractButton::clicked, this, &AboutOverlay::dismiss);
    closeRow->addWidget(close);
    stack->addLayout(closeRow);
    stack->addSpacing(16);

    stack->addWidget(makeIdentityRow());
    stack->addSpacing(20);
    stack->addWidget(new TextView(kit::tr("Beautiful clock faces, right on your wallpaper."),
        attributes(14, kit::FontWeight::medium, white(0.85)), true));
    stack->addSpacing(12);
    stack->addWidget(new TextView(kit::tr("Tovira turns your desktop into something worth looking at. Pick a face, "
                                          "choose a color, and let time take over. No widgets, no clutter — just your "
                                          "wallpaper, quietly keeping time."),
        attributes(12, kit::FontWeight::regular, white(0.6)), true, 4));
    stack->addSpacing(20);
    stack->addWidget(new ToviraHairline(white(0.08), ToviraHairline::Orientation::horizontal));
    stack->addSpacing(16);
    stack->addWidget(makeAuthorRow());
    stack->addSpacing(16);
    stack->addWidget(new ToviraHairline(white(0.08), ToviraHairline::Orientation::horizontal));
    stack->addSpacing(16);
    stack->addWidget(makeCredits());
    stack->addSpacing(16);

    auto *bugReport = new RowButton({ QStringLiteral("ladybug"), kit::FontWeight::medium, kit::tr("Report a Bug"), {} });
    bugReport->setObjectName(QStringLiteral("reportBugButton"));
    // The page's address comes back through open(), so a handler passed to the constructor
    // receives it like the panel's other links. The panel stays up.
    connect(bugReport, &QAbstractButton::clicked, this, [this] {
        openBugReportPage([this](const QUrl &url) { open(url); });
    });
    stack->addWidget(bugReport);
    stack->addSpacing(12);
    stack->addWidget(new ToviraHairline(white(0.08), ToviraHairline::Orientation::horizontal));
    stack->addSpacing(12);
    stack->addWidget(makeFooter());
    // Gives the card its first size and position. It has to come last, when all rows are in the
    // layout, and it cannot be done by the base constructor, where cardSize() is still pure
    // virtual.
    layOutCard();
}

QString AboutOverlay::appVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral("1.0") : version;
}

// Only the language of the locale counts, not its territory: fr_CA gives "fr", de_AT gives "de",
// and it_IT, whose "it" is not in the list, gives "en".
QString AboutOverlay::siteLanguageCode(const QLocale &locale)
{
    static const QStringList codes { QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("de"),
        QStringLiteral("es"), QStringLiteral("ja") };
    const QLocale::Language language = locale.language();
    // These two values stand for no particular language, so there is no code to look up.
    if (language == QLocale::AnyLanguage || language == QLocale::C)
        return QStringLiteral("en");
    const QString code = QLocale::languageToCode(language, QLocale::ISO639Part1);
    return codes.contains(code) ? code : QStringLiteral("en");
}

QUrl AboutOverlay::siteURL()
{
    return supportBaseURL();
}

// `locale` decides the language part of the addresses: a French locale gives "/fr/reviews", an
// Italian one "/en/reviews". The titles come from kit::tr(), which is not passed the locale.
QList<AboutOverlay::Link> AboutOverlay::footerLinks(const QLocale &locale)
{
    const QString prefix = QLatin1Char('/') + siteLanguageCode(locale) + QLatin1Char('/');
    return {
        { kit::tr("Leave a Review"), QStringLiteral("star.bubble"), siteAddress(prefix + QStringLiteral("reviews")) },
        { kit::tr("Privacy Policy"), QStringLiteral("shield.lefthalf.filled"),
            siteAddress(prefix + QStringLiteral("privacy")) },
        { kit::tr("Terms of Service"), QStringLiteral("doc.text"), siteAddress(prefix + QStringLiteral("terms")) },
        { kit::tr("About Tovira"), QStringLiteral("info.circle"), siteAddress(prefix + QStringLiteral("about")) },
    };
}

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The translated texts are therefore the ones looked up at that first call.
const AboutOverlay::Author &AboutOverlay::author()
{
    static const Author value {
        kit::tr("The Tovira authors"),
        QStringLiteral("T"),
        siteAddress(QStringLiteral("/authors")),
        {
            { kit::tr("Source Code"), QStringLiteral("chevron.left.forwardslash.chevron.right"),
                siteAddress(QStringLiteral("/source")) },
            { kit::tr("Contact"), QStringLiteral("briefcase"), siteAddress(QStringLiteral("/contact")) },
        },
    };
    return value;
}

QString AboutOverlay::credits()
{
    // The paragraph is a single string for translation, links included, so a translated version
    // has to carry the Markdown links too.
    return kit::tr("Built with [Qt](https://www.qt.io). "
                   "Segment displays by [DSEG](https://www.keshikan.net/fonts-e.html). "
                   "Icons by [Lucide](https://lucide.dev). "
                   "Weather data from [Open-Meteo](https://open-meteo.com). "
                   "Now Playing via [MPRIS](https://specifications.freedesktop.org/mpris-spec/latest/). "
                   "Inspired by clocks worth hanging on a wall.");
}

QIcon AboutOverlay::applicationIcon()
{
    const QIcon icon = QGuiApplication::windowIcon();
    if (!icon.isNull())
        return icon;
    return bundledApplicationIcon();
}

// Measures the card's layout afresh on each call, so a change in the content shows up the next
// time the card is placed.
QSize AboutOverlay::cardSize() const
{
    QLayout *layout = card()->layout();
    // Without a layout there is nothing to measure, and the height is 0.
    if (!layout)
        return { cardWidth, 0 };
    // Wrapped text makes the height depend on the width, so the layout is asked for its height at
    // exactly 380 points, margins included. A layout with no such content gives its ordinary size
    // hint.
    const int height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(cardWidth)
                                                   : layout->totalSizeHint().height();
    return { cardWidth, height };
}

// The single way out for the panel's links: site, author, profiles, credits, footer and bug
// report. A new link should call this too, or a caller's handler will not see it.
void AboutOverlay::open(const QUrl &url) const
{
    if (m_openUrl)
        m_openUrl(url);
    else
        QDesktopServices::openUrl(url);
}

// Like the other row helpers, returns a widget without a parent. The constructor's addWidget()
// hands it to the card, which owns it from then on.
QWidget *AboutOverlay::makeIdentityRow()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(new IconView(applicationIcon()));
    // This layout is not attached to a widget while it is being filled. Its labels get `row` as
    // their parent when addLayout() inserts it below.
    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    lines->addWidget(new TextView(kit::tr("Tovira"), attributes(20, kit::FontWeight::semibold, white(1)), false));
    auto *version = new TextView(
        kit::tr("Version %1").arg(appVersion()), attributes(11, kit::FontWeight::medium, white(0.4), true), false);
    version->setObjectName(QStringLiteral("version"));
    lines->addWidget(version);
    auto *site = new TextLinkButton(siteURL().host(), attributes(11, kit::FontWeight::medium, white(0.4), true), true);
    site->setObjectName(QStringLiteral("siteLink"));
    connect(site, &QAbstractButton::clicked, this, [this] { open(siteURL()); });
    lines->addWidget(site);
    layout->addLayout(lines);
    layout->addStretch(1);
    return row;
}

QWidget *AboutOverlay::makeAuthorRow()
{
    const Author &who = author();
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(new MonogramView(who.monogram));

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Nested two deep: the labels reach `row` only once `texts`, which holds this line, is added
    // to the row's layout.
    auto *madeWith = new QHBoxLayout;
    madeWith->setSpacing(3);
    madeWith->addWidget(new TextView(kit::tr("Made with"), attributes(11, kit::FontWeight::medium, white(0.3)), false));
    madeWith->addWidget(new SymbolView(QStringLiteral("heart.fill"), 9, kit::FontWeight::regular, white(0.3), QSize(9, 9)));
    madeWith->addWidget(new TextView(kit::tr("by"), attributes(11, kit::FontWeight::medium, white(0.3)), false));
    madeWith->addStretch(1);
    texts->addLayout(madeWith);
    auto *name = new TextLinkButton(who.name, attributes(13, kit::FontWeight::semibold, white(0.85)), false);
    name->setObjectName(QStringLiteral("authorLink"));
    connect(name, &QAbstractButton::clicked, this, [this, url = who.url] { open(url); });
    texts->addWidget(name);
    layout->addLayout(texts);
    layout->addStretch(1);

    auto *chips = new QHBoxLayout;
    chips->setSpacing(8);
    // One chip for each profile in author(), so adding a chip takes only another entry there.
    for (const Link &profile : who.profiles) {
        auto *chip = new ChipButton(profile.symbol, profile.title);
        chip->setObjectName(QStringLiteral("profileChip"));
        connect(chip, &QAbstractButton::clicked, this, [this, url = profile.url] { open(url); });
        chips->addWidget(chip);
    }
    layout->addLayout(chips);
    return row;
}

QWidget *AboutOverlay::makeCredits()
{
    // Kept in a member so that creditsView() can return it; it is null until this has run. The
    // widget itself belongs to the card.
    m_credits = new MarkdownParagraph(credits(), 11, white(0.4), white(0.55), 2);
    m_credits->setObjectName(QStringLiteral("credits"));
    m_credits->onLinkActivated = [this](const QUrl &url) { open(url); };
    return m_credits;
}

QWidget *AboutOverlay::makeFooter()
{
    auto *footer = new QWidget;
    auto *layout = new QVBoxLayout(footer);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    for (const Link &link : footerLinks()) {
        auto *row = new RowButton({ link.symbol, kit::FontWeight::medium, link.title, QStringLiteral("arrow.up.forward") });
        row->setObjectName(QStringLiteral("footerLink"));
        // The address is copied into the handler, because the list that `link` refers to is a
        // temporary that is gone after the loop, long before a click.
        connect(row, &QAbstractButton::clicked, this, [this, url = link.url] { open(url); });
        layout->addWidget(row);
    }
    return footer;
}
