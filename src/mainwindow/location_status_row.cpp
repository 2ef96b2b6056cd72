/*
 * Keeps two widgets in step with the location authorization: a bare status line, and a row that
 * adds an info button, an action button and an explanation. Both read the publisher's current
 * value once and then subscribe, and both sources end in the widget's own showStatus. The status
 * is reduced to a yes or no by isLocationAuthorized before any text is chosen, and the inline
 * widget borrows the row's statusText, so the two use the same words. The row also keeps a
 * reference to the provider for its clicks, so the provider must outlive it.
 */
#include "mainwindow/location_status_row.h"

#include "kit/localization.h"
#include "mainwindow/status_action_button.h"
#include "mainwindow/status_info_button.h"
#include "mainwindow/status_line.h"
#include "mainwindow/status_text_block.h"
#include "providers/location_provider.h"
#include "ui/tovira_colors.h"

#include <QBoxLayout>
#include <QPointer>

// Only authorizedAlways counts; every other status is shown and handled as not authorized.
bool isLocationAuthorized(LocationAuthorizationStatus status)
{
    return status == LocationAuthorizationStatus::authorizedAlways;
}

// ---- Inline status -----------------------------------------------------------------------------------

LocationServicesInlineStatus::LocationServicesInlineStatus(
    LocationProvider &locationProvider, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_line = new StatusLine(StatusLine::Size::inlineStatus, this);
    layout->addWidget(m_line);
    // Fills the line at once, without waiting for the first change to be published.
    showStatus(locationProvider.authorizationStatusPublisher().get());
    // Called before the value is stored: the new value comes as the argument.
    m_subscription = locationProvider.authorizationStatusPublisher().subscribe(
        [this](LocationAuthorizationStatus status) { showStatus(status); });
}

LocationServicesInlineStatus::~LocationServicesInlineStatus() = default;

void LocationServicesInlineStatus::showStatus(LocationAuthorizationStatus status)
{
    const bool authorized = isLocationAuthorized(status);
    m_line->setStatus(authorized, LocationServicesInfoRow::statusText(authorized));
}

// ---- Info row ----------------------------------------------------------------------------------------

LocationServicesInfoRow::LocationServicesInfoRow(LocationProvider &locationProvider, QWidget *parent)
    : QWidget(parent)
    , m_locationProvider(locationProvider)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *header = new QHBoxLayout;
    header->setSpacing(6);
    m_line = new StatusLine(StatusLine::Size::row, this);
    m_infoButton
        = new StatusInfoButton(kit::tr("Tovira uses your location for weather and astronomical data in "
                                       "complications, the dynamic sky wallpaper, and weather-enabled "
                                       "clock faces."),
            kit::tr("Location information"), kit::tr("Shows what location is used for"), this);
    // The title is provisional: showStatus sets the one that fits the real status before the
    // constructor ends.
    m_actionButton
        = new StatusActionButton(actionTitle(false), QStringLiteral("arrow.up.forward"), false, this);
    header->addWidget(m_line, 0, Qt::AlignVCenter);
    header->addWidget(m_infoButton, 0, Qt::AlignVCenter);
    // Takes up the spare width, so the status and its info button stay together at the leading
    // side and the action button sits at the trailing side.
    header->addStretch(1);
    header->addWidget(m_actionButton, 0, Qt::AlignVCenter);
    column->addLayout(header);
    // Starts empty, so the first showStatus finds a different text and installs the explanation.
    m_explanation = new StatusTextBlock({}, this);
    column->addWidget(m_explanation);
    connect(m_actionButton, &QAbstractButton::clicked, this, &LocationServicesInfoRow::performAction);
    showStatus(locationProvider.authorizationStatusPublisher().get());
    // showStatus works from its argument alone. If it asked the publisher instead, it would still
    // get the previous status during this callback.
    m_subscription = locationProvider.authorizationStatusPublisher().subscribe(
        [this](LocationAuthorizationStatus status) { showStatus(status); });
}

LocationServicesInfoRow::~LocationServicesInfoRow() = default;

QString LocationServicesInfoRow::statusText(bool authorized)
{
    return authorized ? kit::tr("Authorized") : kit::tr("Not Authorized");
}

QString LocationServicesInfoRow::actionTitle(bool authorized)
{
    return authorized ? kit::tr("Location Settings") : kit::tr("Grant Access");
}

// The explanation pairs with actionTitle: the unauthorized text asks for the access that the
// "Grant Access" button requests.
QString LocationServicesInfoRow::explanationText(bool authorized)
{
    return authorized
        ? kit::tr("Location is used for complications, the dynamic sky wallpaper, and weather data.")
        : kit::tr("Grant location access to enable weather complications, the dynamic sky wallpaper, "
                  "and astronomical data.");
}

void LocationServicesInfoRow::showStatus(LocationAuthorizationStatus status)
{
    const bool authorized = isLocationAuthorized(status);
    m_line->setStatus(authorized, statusText(authorized));
    m_actionButton->setTitle(actionTitle(authorized));
    const QString text = explanationText(authorized);
    // Moving between two statuses that both count as not authorized gives the same text, so the
    // block is left as it is.
    if (m_explanation->text() != text) {
        // The maker is given the appearance and picks the colour from it, so the colour is not
        // fixed here. It holds its own copy of `text`, because the local variable ends with this
        // call.
        m_explanation->setMaker([text](kit::Appearance::Name appearance) {
            return kit::AttributedString(
                text, { kit::Font::systemFont(11), ToviraColors::secondary(appearance) });
        });
    }
}

// Reads the publisher and not the button's title, so the choice does not depend on what the row
// last displayed. Nothing is updated here: a status that changes as a result comes back through
// the subscription.
void LocationServicesInfoRow::performAction()
{
    // The status at the moment of the click decides; the results only say whether something opened.
    if (isLocationAuthorized(m_locationProvider.authorizationStatusPublisher().get()))
        m_locationProvider.openLocationPrivacySettings();
    else
        m_locationProvider.requestAccessOrOpenSettings();
}
