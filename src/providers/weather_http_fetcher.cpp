/*
 * Asks a forecast service over HTTP for the current weather and turns its JSON answer into a
 * report or a typed error. fetch() builds the address, gathers the body as it arrives and passes
 * the finished reply to resultOf(), which sorts out HTTP and network errors before parseResponse()
 * reads the body. A timeout and a size cap can abort the reply, and the reason they record takes
 * precedence over the reply's own error. Completions hold a weak pointer to m_lifetime, so none
 * runs once the fetcher is being destroyed.
 */
#include "providers/weather_http_fetcher.h"

#include "kit/defaults.h"
#include "kit/main_queue.h"
#include "kit/work_item.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrlQuery>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Larger magnitudes are no measurement; they also keep the rounding to whole numbers defined.
constexpr double kMagnitudeLimit = 1.0e6;

WeatherFetchResult invalid(const QString &description)
{
    return WeatherFetchResult::failure({ WeatherFetchError::Kind::invalidResponse, 0, description });
}

std::optional<double> measurement(const QJsonObject &object, QLatin1String key)
{
    const QJsonValue value = object.value(key);
    // Absent keys, null and numbers written as strings all fail this test; nothing is converted.
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::abs(number) > kMagnitudeLimit)
        return std::nullopt;
    return number;
}

// Converts from the unit the service names (none: the default it was asked for).
std::optional<double> celsius(double value, const QString &unit)
{
    if (unit.isEmpty() || unit == u"°C"_s)
        return value;
    // 50 °F gives 18 × 5 / 9 = 10 °C. A unit not listed here yields no value, so a number is never
    // passed on under the wrong unit.
    if (unit == u"°F"_s)
        return (value - 32.0) * 5.0 / 9.0;
    return std::nullopt;
}

std::optional<double> kilometresPerHour(double value, const QString &unit)
{
    if (unit.isEmpty() || unit == u"km/h"_s)
        return value;
    if (unit == u"mph"_s)
        return value * 1.609344;
    // 10 m/s gives 36 km/h.
    if (unit == u"m/s"_s)
        return value * 3.6;
    if (unit == u"kn"_s)
        return value * 1.852;
    return std::nullopt;
}

std::optional<QDateTime> unixTime(const QJsonValue &value)
{
    // Null or a missing entry means that the sun event does not occur that day.
    if (!value.isDouble())
        return std::nullopt;
    const double seconds = value.toDouble();
    // A day's sun event lies well within a few thousand years of 1970.
    if (!std::isfinite(seconds) || std::abs(seconds) > 1.0e11)
        return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(qint64(seconds), Qt::UTC);
}

DailyForecast dailyForecast(const QJsonObject &daily)
{
    const QJsonArray sunrises = daily.value("sunrise"_L1).toArray();
    const QJsonArray sunsets = daily.value("sunset"_L1).toArray();
    DailyForecast forecast;
    const qsizetype count = std::max(sunrises.size(), sunsets.size());
    // The longer list sets the number of days: at() past the end of the shorter one gives an
    // undefined value, which unixTime() turns into an absent event. If neither key holds an array,
    // the forecast has no days.
    for (qsizetype index = 0; index < count; ++index)
        forecast.days.append({ unixTime(sunrises.at(index)), unixTime(sunsets.at(index)) });
    return forecast;
}

} // namespace

// The proxy setting made here applies to the whole application, not just to m_manager.
WeatherHttpFetcher::WeatherHttpFetcher(kit::Defaults &defaults, double timeout)
    : m_defaults(defaults)
    , m_timeout(timeout)
    , m_manager(std::make_unique<QNetworkAccessManager>())
{
    // The system's proxy: http_proxy, https_proxy and no_proxy, and the desktop's setting where Qt's
    // libproxy reads it. Qt builds that do not use it by default are told to.
    QNetworkProxyFactory::setUseSystemConfiguration(true);
}

WeatherHttpFetcher::~WeatherHttpFetcher()
{
    // The manager aborts its running replies as it goes; their completions must not run.
    m_lifetime.reset();
    // fetch() connects its handlers with the manager as their context, so this disconnects them
    // before the aborts can reach them.
    const QList<QNetworkReply *> replies = m_manager->findChildren<QNetworkReply *>();
    for (QNetworkReply *reply : replies)
        reply->disconnect(m_manager.get());
}

std::optional<QUrl> WeatherHttpFetcher::serviceUrl() const
{
    // Read anew for each fetch, so a changed address takes effect with the next request. A blank
    // one counts as unset.
    const QString stored = m_defaults.string(serviceUrlKey).value_or(QString()).trimmed();
    const QUrl url(stored.isEmpty() ? QString(defaultServiceUrl) : stored, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http"_L1 && scheme != "https"_L1) || url.host().isEmpty())
        return std::nullopt;
    return url;
}

QUrl WeatherHttpFetcher::requestUrl(const QUrl &base, const GeoCoordinate &coordinate, bool includeDaily)
{
    QUrl url = base;
    // Starts from the base's own query, so parameters in the stored address are kept and the ones
    // below are appended to them.
    QUrlQuery query(base);
    // Four decimals are about 10 m, more than the coarse location holds.
    query.addQueryItem(u"latitude"_s, QString::number(coordinate.latitude, 'f', 4));
    query.addQueryItem(u"longitude"_s, QString::number(coordinate.longitude, 'f', 4));
    query.addQueryItem(u"current"_s, u"temperature_2m,wind_speed_10m,weather_code,is_day"_s);
    if (includeDaily)
        query.addQueryItem(u"daily"_s, u"sunrise,sunset"_s);
    query.addQueryItem(u"timezone"_s, u"auto"_s);
    // unixTime() accepts only numbers; with dates sent as text, sunrise and sunset would read as
    // absent.
    query.addQueryItem(u"timeformat"_s, u"unixtime"_s);
    query.addQueryItem(u"forecast_days"_s, u"1"_s);
    url.setQuery(query);
    return url;
}

void WeatherHttpFetcher::fetch(const GeoCoordinate &coordinate, bool includeDaily, Completion completion)
{
    const std::weak_ptr<int> alive = m_lifetime;
    const std::optional<QUrl> base = serviceUrl();
    if (!base) {
        // Queued even though the failure is already known, because the completion must not run
        // inside fetch(). The fetcher may be gone by the time the block runs, hence the check.
        kit::MainQueue::async([alive, completion = std::move(completion)] {
            if (!alive.expired()) {
                completion(WeatherFetchResult::failure({ WeatherFetchError::Kind::other, 0,
                    u"The weather service address is not an http or https URL"_s }));
            }
        });
        return;
    }

    QNetworkRequest request(requestUrl(*base, coordinate, includeDaily));
    request.setHeader(QNetworkRequest::UserAgentHeader, u"Tovira"_s);
    // A forecast is a few kilobytes: no compression, so that the bytes counted against the cap are the
    // bytes held (a compressed answer could unpack to many times the cap before it is counted).
    request.setRawHeader("Accept-Encoding", "identity");
    QNetworkReply *reply = m_manager->get(request);
    // The network thread stops reading while this much waits to be taken: what is in flight stays
    // bounded however busy the main thread is.
    reply->setReadBufferSize(maxResponseBytes);

    // The body as it arrives, and why the reply was aborted, when it was.
    enum class Abort { none, timedOut, tooLarge };
    // Shared by the timeout and the reply's handlers, which all run after fetch() has returned.
    struct Transfer
    {
        QByteArray body;
        Abort aborted = Abort::none;
    };
    const auto transfer = std::make_shared<Transfer>();
    const kit::WorkItem timeout([reply = QPointer<QNetworkReply>(reply), transfer] {
        if (reply && reply->isRunning()) {
            // Recorded before abort(), because aborting leads to the finished handler, which reads
            // it.
            transfer->aborted = Abort::timedOut;
            reply->abort();
        }
    });
    // Counts from the request to the end of the answer, so a reply that keeps trickling in is
    // aborted too.
    kit::MainQueue::asyncAfter(m_timeout, timeout);

    // Takes what arrived; refuses an answer announced or grown past the cap at once.
    const auto take = [reply, transfer] {
        if (transfer->aborted != Abort::none)
            return;
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        // Asks for at most one byte beyond the cap, enough to tell a body of exactly the cap,
        // which is accepted, from a larger one. While nothing is aborted the body is within the
        // cap, so the length asked for is at least 1.
        transfer->body += reply->read(maxResponseBytes + 1 - transfer->body.size());
        if (transfer->body.size() > maxResponseBytes
            || (announced.isValid() && announced.toLongLong() > maxResponseBytes)) {
            transfer->aborted = Abort::tooLarge;
            transfer->body.clear();
            // The finished handler also calls this, when there is nothing left to abort.
            if (reply->isRunning())
                reply->abort();
        }
    };
    // The headers arrive first, so an announced length over the cap is refused before the body is
    // transferred. Without such a header only the bytes received count.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, m_manager.get(), take);
    QObject::connect(reply, &QNetworkReply::readyRead, m_manager.get(), take);

    QObject::connect(reply, &QNetworkReply::finished, m_manager.get(),
        [reply, alive, timeout, transfer, take, includeDaily, seconds = m_timeout,
            completion = std::move(completion)] {
            timeout.cancel();
            reply->deleteLater();
            if (alive.expired())
                return;
            // Collects bytes still unread at the end. This may find the body too large, so it has
            // to come before the switch.
            if (reply->error() == QNetworkReply::NoError)
                take();
            // An aborted reply reports itself as cancelled, so resultOf() would give the wrong
            // kind for a timeout or an oversized answer.
            switch (transfer->aborted) {
            case Abort::timedOut:
                completion(WeatherFetchResult::failure({ WeatherFetchError::Kind::network, 0,
                    u"No answer from the weather service within %1 s"_s.arg(seconds) }));
                return;
            case Abort::tooLarge:
                completion(tooLargeResult());
                return;
            case Abort::none:
                break;
            }
            completion(resultOf(*reply, transfer->body, includeDaily));
        });
}

WeatherFetchResult WeatherHttpFetcher::tooLargeResult()
{
    return WeatherFetchResult::failure({ WeatherFetchError::Kind::tooLarge, 0,
        u"The weather service's answer is larger than %1 bytes"_s.arg(maxResponseBytes) });
}

WeatherFetchResult WeatherHttpFetcher::resultOf(
    QNetworkReply &reply, const QByteArray &body, bool includeDaily)
{
    using Kind = WeatherFetchError::Kind;
    // Without an HTTP answer the attribute is missing and reads as 0. The status is tested first
    // because Qt reports a 404 as a reply error as well, which would otherwise end up as `other`.
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 400)
        return WeatherFetchResult::failure({ Kind::httpStatus, status, reply.errorString() });
    const QNetworkReply::NetworkError error = reply.error();
    // This code lies below ContentAccessDenied, so it must be picked out before the range test
    // below, which would call it a network error.
    if (error == QNetworkReply::OperationCanceledError)
        return WeatherFetchResult::failure({ Kind::cancelled, 0, reply.errorString() });
    // Below 200: the connection, the host, TLS or a proxy; above: what the protocol or content said.
    if (error != QNetworkReply::NoError) {
        const Kind kind = error < QNetworkReply::ContentAccessDenied ? Kind::network : Kind::other;
        return WeatherFetchResult::failure({ kind, 0, reply.errorString() });
    }
    return parseResponse(body, includeDaily);
}

WeatherFetchResult WeatherHttpFetcher::parseResponse(const QByteArray &body, bool includeDaily)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return invalid(u"The weather service's answer is not a JSON object"_s);
    const QJsonObject root = document.object();
    // Only a JSON true counts; an absent key or another type reads as false.
    if (root.value("error"_L1).toBool()) {
        return WeatherFetchResult::failure(
            { WeatherFetchError::Kind::service, 0, root.value("reason"_L1).toString() });
    }

    // A missing or mistyped object reads as empty: for `current` that fails the check below, for
    // the units it means the defaults.
    const QJsonObject current = root.value("current"_L1).toObject();
    const QJsonObject units = root.value("current_units"_L1).toObject();
    const std::optional<double> temperature = measurement(current, "temperature_2m"_L1);
    const std::optional<double> wind = measurement(current, "wind_speed_10m"_L1);
    const std::optional<double> code = measurement(current, "weather_code"_L1);
    const QJsonValue isDay = current.value("is_day"_L1);
    // The code must be a whole number: 3.0 passes, 3.5 does not. With the limit in measurement(),
    // this keeps the later conversion to int exact.
    if (!temperature || !wind || !code || std::trunc(*code) != *code || !(isDay.isDouble() || isDay.isBool()))
        return invalid(u"The weather service's answer lacks current values"_s);

    WeatherReport report;
    const std::optional<double> degrees = celsius(*temperature, units.value("temperature_2m"_L1).toString());
    const std::optional<double> speed = kilometresPerHour(*wind, units.value("wind_speed_10m"_L1).toString());
    if (!degrees || !speed)
        return invalid(u"The weather service's answer has unknown units"_s);
    report.current.temperatureCelsius = *degrees;
    report.current.windSpeedKmh = *speed;
    report.current.conditionCode = int(*code);
    // Daylight may come as true or false, or as a number where anything but 0 is day.
    report.current.isDaylight = isDay.isBool() ? isDay.toBool() : isDay.toDouble() != 0;
    // A missing daily part is no error: the report still succeeds, with `daily` unset.
    if (includeDaily && root.value("daily"_L1).isObject())
        report.daily = dailyForecast(root.value("daily"_L1).toObject());
    return WeatherFetchResult::success(report);
}
