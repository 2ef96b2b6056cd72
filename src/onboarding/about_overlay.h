#pragma once

#include "onboarding/modal_panel_overlay.h"

#include <QIcon>
#include <QList>
#include <QLocale>
#include <QString>
#include <QUrl>

namespace overlay_parts {
class MarkdownParagraph;
}

// The About panel over the main window: a 380-point card (its height follows its content) with the
// application's icon, name, version and site link, a tagline and description, the author row, the
// credits, "Report a Bug" and four links to the product web site.
//
// The scrim, the close button and Escape each call `onDismiss` once; nothing else closes it, and neither a
// link nor "Report a Bug" does. Links go to `openUrl` (the desktop's URL handler when empty, never a shell).
// The version and language code are read afresh each time a panel is made. Main thread only.
class AboutOverlay : public ModalPanelOverlay
{
    Q_OBJECT

public:
    using UrlHandler = std::function<void(const QUrl &)>;

    static constexpr int cardWidth = 380;

    struct Link
    {
        QString title; // localized
        QString symbol; // a kit::Symbols name
        QUrl url;

        friend bool operator==(const Link &, const Link &) = default;
    };

    // Who made the application, as the author row shows it.
    struct Author
    {
        QString name;
        QString monogram; // drawn in place of a picture
        QUrl url;
        QList<Link> profiles; // the two chips; their titles are the accessibility labels
    };

    explicit AboutOverlay(std::function<void()> onDismiss, UrlHandler openUrl = {}, QWidget *parent = nullptr);

    // The application's version, or "1.0" when it has none.
    static QString appVersion();
    // The site's code for the language of `locale` among "en", "fr", "de", "es", "ja"; "en" otherwise.
    static QString siteLanguageCode(const QLocale &locale = QLocale());
    // The product site's root address, shown by its host.
    static QUrl siteURL();
    // "Leave a Review", "Privacy Policy", "Terms of Service", "About Tovira", in the language of `locale`.
    static QList<Link> footerLinks(const QLocale &locale = QLocale());
    static const Author &author();
    // The credits as Markdown, localized: what this build is made with, each with a link.
    static QString credits();
    // The application's icon: the window icon the application set, else the bundled "AppIcon".
    static QIcon applicationIcon();

    overlay_parts::MarkdownParagraph *creditsView() const { return m_credits; }

protected:
    QSize cardSize() const override;

private:
    void open(const QUrl &url) const;
    QWidget *makeIdentityRow();
    QWidget *makeAuthorRow();
    QWidget *makeCredits();
    QWidget *makeFooter();

    UrlHandler m_openUrl;
    overlay_parts::MarkdownParagraph *m_credits = nullptr;
};
