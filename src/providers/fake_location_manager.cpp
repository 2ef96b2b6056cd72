/*
 * Stands in for a location service: start and stop only change a flag and counts, while the test's
 * calls go straight to the delegate before returning. Nothing is queued, so a report made without
 * a delegate is lost.
 */
#include "providers/fake_location_manager.h"

FakeLocationManager::FakeLocationManager(LocationAuthorizationStatus status)
    : m_status(status)
{
}

void FakeLocationManager::setDelegate(std::shared_ptr<LocationManagerDelegate> delegate)
{
    m_delegate = std::move(delegate);
    if (m_delegate)
        m_delegate->locationManagerDidChangeAuthorization();
}

void FakeLocationManager::startUpdatingLocation()
{
    m_isUpdating = true;
    ++m_startCount;
}

void FakeLocationManager::stopUpdatingLocation()
{
    m_isUpdating = false;
    ++m_stopCount;
}

void FakeLocationManager::changeAuthorization(LocationAuthorizationStatus status)
{
    // Stored first, so a delegate reading authorizationStatus() during the call sees the new
    // status.
    m_status = status;
    if (m_delegate)
        m_delegate->locationManagerDidChangeAuthorization();
}

void FakeLocationManager::deliverLocations(const QList<GeoCoordinate> &locations)
{
    if (m_delegate)
        m_delegate->locationManagerDidUpdateLocations(locations);
}

void FakeLocationManager::fail(const QString &error)
{
    if (m_delegate)
        m_delegate->locationManagerDidFail(error);
}
