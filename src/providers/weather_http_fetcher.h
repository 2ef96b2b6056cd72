#pragma once

#include "providers/weather_fetcher.h"

#include <QLatin1String>
#include <QUrl>

#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace kit {
class Defaults;
}

// The weather from an Open-Meteo-style forecast service over HTTP: one GET per fetch, no key, answered in
// JSON with WMO condition codes, Unix times and the service's default units (°C, km/h). The service's
// address is the defaults string "Tovira.weather.serviceURL", read at every fetch (absent or empty: the
// public Open-Meteo forecast endpoint); an address that is not http or https fails the fetch. A request
// that has not finished `timeout` seconds after it started (on kit::Clock) is aborted and fails as a
// network error, so a server that never answers cannot hold a fetch open. An answer is at most
// `maxResponseBytes` (a forecast is a few kilobytes): one that announces more fails as soon as its headers
// arrive, one that sends more is aborted when its received bytes pass the cap, both as `tooLarge`. The body
// is taken as it arrives and the network thread holds at most the cap besides, so a fetch holds about
// twice the cap at most.
//
// Requests go through the system's proxy (QNetworkProxyFactory's system configuration: the environment's
// http_proxy, https_proxy and no_proxy, and the desktop's setting where libproxy reads it); a proxy that
// cannot be reached or answers with an error fails the fetch as the server itself would.
//
// Asynchronous on the main thread through QNetworkAccessManager; nothing waits for the network.
class WeatherHttpFetcher final : public WeatherFetcher
{
public:
    static constexpr QLatin1String serviceUrlKey { "Tovira.weather.serviceURL" };
    static constexpr QLatin1String defaultServiceUrl { "https://api.open-meteo.com/v1/forecast" };
    static constexpr double defaultTimeout = 30.0; // seconds
    static constexpr qint64 maxResponseBytes = 1024 * 1024;

    // `defaults` (not owned) must outlive the fetcher.
    explicit WeatherHttpFetcher(kit::Defaults &defaults, double timeout = defaultTimeout);
    ~WeatherHttpFetcher() override;
    WeatherHttpFetcher(const WeatherHttpFetcher &) = delete;
    WeatherHttpFetcher &operator=(const WeatherHttpFetcher &) = delete;

    void fetch(const GeoCoordinate &coordinate, bool includeDaily, Completion completion) override;

    // The service address in force; none when the stored one is not an http or https URL with a host.
    std::optional<QUrl> serviceUrl() const;

    // `base` with the query of one request added: latitude, longitude, the current temperature, wind
    // speed, weather code and daylight, with `includeDaily` today's sunrise and sunset, the location's
    // time zone, Unix times, one forecast day.
    static QUrl requestUrl(const QUrl &base, const GeoCoordinate &coordinate, bool includeDaily);
    // The report in a response body, or why there is none. The daily forecast is read only when
    // `includeDaily`; a body without one then gives a report without it.
    static WeatherFetchResult parseResponse(const QByteArray &body, bool includeDaily);

private:
    // The outcome of a finished reply whose body is `body`.
    static WeatherFetchResult resultOf(QNetworkReply &reply, const QByteArray &body, bool includeDaily);
    static WeatherFetchResult tooLargeResult();

    kit::Defaults &m_defaults;
    double m_timeout;
    std::unique_ptr<QNetworkAccessManager> m_manager;
    // Expires with the fetcher: replies that finish during its destruction report nothing.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};
