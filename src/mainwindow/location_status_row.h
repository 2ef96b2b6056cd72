#pragma once

#include "kit/subscription.h"
#include "providers/location_manager.h"

#include <QWidget>

class LocationProvider;
class StatusActionButton;
class StatusInfoButton;
class StatusLine;
class StatusTextBlock;

// Whether the location counts as authorised: only authorizedAlways does.
bool isLocationAuthorized(LocationAuthorizationStatus status);

// The compact status of the sidebar's "Location services" section: a dot and "Authorized" or "Not
// Authorized" (StatusLine, inline size), following the provider's published status. Main thread only; the
// provider must outlive the view.
class LocationServicesInlineStatus : public QWidget
{
    Q_OBJECT

public:
    explicit LocationServicesInlineStatus(LocationProvider &locationProvider, QWidget *parent = nullptr);
    ~LocationServicesInlineStatus() override;

    StatusLine *statusLine() const { return m_line; }

private:
    void showStatus(LocationAuthorizationStatus status);

    StatusLine *m_line = nullptr;
    kit::Subscription m_subscription;
};

// The body of the "Location services" section: the status in the row size, the information button with
// its explanation, and at the trailing edge the action button ("Location Settings" when authorised, which
// opens the location settings; "Grant Access" otherwise, which asks for access or opens them); below, a
// sentence on what the location is used for. Every status the provider publishes redraws it all, also
// while the explanation is shown. Main thread only; the provider must outlive the view.
class LocationServicesInfoRow : public QWidget
{
    Q_OBJECT

public:
    explicit LocationServicesInfoRow(LocationProvider &locationProvider, QWidget *parent = nullptr);
    ~LocationServicesInfoRow() override;

    StatusLine *statusLine() const { return m_line; }
    StatusInfoButton *infoButton() const { return m_infoButton; }
    StatusActionButton *actionButton() const { return m_actionButton; }
    StatusTextBlock *explanation() const { return m_explanation; }

    // What each status shows.
    static QString statusText(bool authorized);
    static QString actionTitle(bool authorized);
    static QString explanationText(bool authorized);

private:
    void showStatus(LocationAuthorizationStatus status);
    void performAction();

    LocationProvider &m_locationProvider;
    StatusLine *m_line = nullptr;
    StatusInfoButton *m_infoButton = nullptr;
    StatusActionButton *m_actionButton = nullptr;
    StatusTextBlock *m_explanation = nullptr;
    kit::Subscription m_subscription;
};
