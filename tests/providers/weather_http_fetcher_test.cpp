// The HTTP forecast source against a loopback server in the test: request format, response parsing,
// errors and the time-out. Nothing here reaches the real network.
#include "providers/weather_http_fetcher.h"

#include "kit/defaults.h"
#include "kit/test_clock.h"
#include "providers/fake_location_manager.h"
#include "providers/location_provider.h"
#include "providers/weather_provider.h"
#include "providers/weather_response_coordinator.h"
#include "support/log_capture.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using Kind = WeatherFetchError::Kind;

// Requests print coordinates with four decimals, so this one appears as 52.5200 and 13.4050.
const GeoCoordinate kBerlin { 52.52, 13.405 };
const QDateTime kSunrise = QDateTime::fromSecsSinceEpoch(1736925120, Qt::UTC);
const QDateTime kSunset = QDateTime::fromSecsSinceEpoch(1736955060, Qt::UTC);

// A fragment of an object without its outer braces, so that the bodies below can be put together
// with or without the daily part.
const QByteArray kCurrent = R"("current_units":{"time":"unixtime","interval":"seconds","temperature_2m":"°C",
    "wind_speed_10m":"km/h","weather_code":"wmo code","is_day":""},
    "current":{"time":1736935200,"interval":900,"temperature_2m":3.5,"wind_speed_10m":14.8,"weather_code":61,
    "is_day":1})";
const QByteArray kDaily = R"("daily_units":{"time":"unixtime","sunrise":"unixtime","sunset":"unixtime"},
    "daily":{"time":[1736895600],"sunrise":[1736925120],"sunset":[1736955060]})";
// Namespace-scope objects of one file are initialised from top to bottom, so this has to stay
// below the fragments it joins.
const QByteArray kWithDaily
    = "{\"latitude\":52.52,\"timezone\":\"Europe/Berlin\"," + kCurrent + "," + kDaily + "}";
const QByteArray kCurrentOnly = "{\"latitude\":52.52,\"timezone\":\"Europe/Berlin\"," + kCurrent + "}";

const WeatherReport kReportWithDaily { { 3.5, 14.8, 61, true }, DailyForecast { { { kSunrise, kSunset } } } };
const WeatherReport kReportCurrentOnly { { 3.5, 14.8, 61, true }, std::nullopt };

QByteArray httpResponse(int status, const QByteArray &body)
{
    // The length is taken from the body, so a body that breaks off as JSON still makes a complete
    // HTTP answer and fails in the parser, not in the transport.
    return "HTTP/1.1 " + QByteArray::number(status) + " Status\r\nContent-Type: application/json\r\n"
        + "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// Runs the real event loop (the sockets need it) until `done`, within a bound that only stops a broken
// test from hanging. Work queued on the test clock's main queue runs in between.
bool spinUntil(kit::TestClock &clock, const std::function<bool()> &done)
{
    QElapsedTimer elapsed;
    elapsed.start();
    // The 10 s are real time; the test clock does not move here, so a time-out under test fires
    // only when the test advances the clock.
    while (!done() && elapsed.elapsed() < 10000) {
        QEventLoop loop;
        // The local loop must return regularly even if no socket event comes, so that `done` is
        // checked and the test clock's queue drained about every 10 ms.
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
        clock.drain();
    }
    return done();
}

// An HTTP server on the loopback interface that answers each request with what `respond` gives for its
// target (path and query), or never answers when it gives none.
class LoopbackServer
{
public:
    using Responder = std::function<std::optional<QByteArray>(const QString &target)>;

    explicit LoopbackServer(Responder respond)
        : m_respond(std::move(respond))
    {
        // Port 0 lets the system pick a free one, which baseUrl() then reports. EXPECT is used
        // because ASSERT returns from its function and cannot stand in a constructor.
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                // One buffer per connection, shared with the handler below, because a request may
                // arrive in several reads.
                const auto received = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
                    received->append(socket->readAll());
                    // The blank line ends the request header; until it has arrived the handler
                    // waits for more.
                    if (!received->contains("\r\n\r\n"))
                        return;
                    // The request line holds method, target and version, so the second word is the
                    // target. Through a proxy it is a full URL.
                    const QString target = QString::fromLatin1(received->split(' ').value(1));
                    received->clear();
                    // Recorded before the reply is decided, so a request left unanswered counts
                    // too.
                    targets.append(target);
                    if (const std::optional<QByteArray> reply = m_respond(target)) {
                        socket->write(*reply);
                        // disconnectFromHost() first sends what is still buffered, so the reply is
                        // not cut off; closing also fits the Connection: close header.
                        socket->disconnectFromHost();
                    }
                });
            }
        });
    }

    QString baseUrl() const { return u"http://127.0.0.1:%1/v1/forecast"_s.arg(m_server.serverPort()); }

    QStringList targets;

private:
    QTcpServer m_server;
    Responder m_respond;
};

// An HTTP server on the loopback interface that answers every request with `head` and then streams
// zeros in 64 KiB pieces, as chunks when `chunked`, for as long as the client reads, up to `limit` bytes
// (far past any sane answer; it keeps a broken fetcher from filling the machine).
class StreamingServer
{
public:
    StreamingServer(QByteArray head, bool chunked, qint64 limit = 256LL * 1024 * 1024)
        : m_head(std::move(head))
        , m_chunked(chunked)
        , m_limit(limit)
    {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (!socket->readAll().contains("\r\n\r\n") || socket->property("started").toBool())
                        return;
                    // Marks the connection so that further input does not send a second head into
                    // the middle of the body.
                    socket->setProperty("started", true);
                    socket->write(m_head);
                    feed(socket);
                });
                // Bytes that leave the buffer make room, so this signal keeps the stream going
                // until the client stops reading or the limit is reached.
                QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket] { feed(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                    // The server never hangs up by itself, so a disconnect means that the client
                    // dropped the connection.
                    ++closedByClient;
                    socket->deleteLater();
                });
            }
        });
    }

    QString baseUrl() const { return u"http://127.0.0.1:%1/v1/forecast"_s.arg(m_server.serverPort()); }

    qint64 sent = 0; // body bytes handed to the socket
    int closedByClient = 0;

private:
    void feed(QTcpSocket *socket)
    {
        static const QByteArray piece(64 * 1024, '0');
        // Keeping about 256 KiB queued makes `sent` follow what the client takes; a loop without
        // this bound would queue the whole limit at once.
        while (socket->bytesToWrite() < 256 * 1024 && sent < m_limit) {
            // A chunk is its size in hex, a line break, the data and a line break, here 10000 for
            // 65536 bytes. The closing chunk of size 0 is never sent, so the body has no end.
            if (m_chunked)
                socket->write(QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n");
            else
                socket->write(piece);
            sent += piece.size();
        }
    }

    QTcpServer m_server;
    QByteArray m_head;
    bool m_chunked;
    qint64 m_limit;
};

class WeatherHttpFetcherTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Settings live in the temporary directory, so the tests neither read nor change those of
        // the user.
        defaults = std::make_unique<kit::Defaults>(dir.filePath(u"weather.json"_s));
    }

    // Turns the callback into a return value and holds the fetcher to its contract: the answer
    // comes once, and later than the call.
    WeatherFetchResult fetch(WeatherHttpFetcher &fetcher, bool includeDaily)
    {
        std::optional<WeatherFetchResult> result;
        fetcher.fetch(kBerlin, includeDaily, [&](const WeatherFetchResult &answer) {
            EXPECT_FALSE(result) << "answered twice";
            result = answer;
        });
        EXPECT_FALSE(result) << "answered inside the call";
        EXPECT_TRUE(spinUntil(clock, [&] { return result.has_value(); }));
        // After a wait without an answer the caller gets an ordinary failure, so that it can read
        // `error` and report it instead of dereferencing an empty optional.
        return result.value_or(WeatherFetchResult::failure({ Kind::other, 0, u"no answer"_s }));
    }

    // A fetcher of the server at `base`.
    std::unique_ptr<WeatherHttpFetcher> fetcherFor(const QString &base, double timeout = 30)
    {
        // Stored first, so the fetcher finds the address whenever it looks it up. The time-out
        // runs on the test clock, in seconds.
        defaults->set(WeatherHttpFetcher::serviceUrlKey, base);
        return std::make_unique<WeatherHttpFetcher>(*defaults, timeout);
    }

    kit::TestClock clock;
    // Declared before the settings and so destroyed after them: the directory outlasts the object
    // whose file it holds.
    QTemporaryDir dir;
    std::unique_ptr<kit::Defaults> defaults;
};

TEST_F(WeatherHttpFetcherTest, TheRequestAsksForCurrentValuesAndOptionallyTodaysSunEvents)
{
    const QUrl base(u"https://weather.example/v1/forecast?apikey=abc"_s);
    // The longitude is rounded to four decimals, -13.40549 to -13.4055, and the query already in
    // the address is kept in front.
    const QUrl withDaily = WeatherHttpFetcher::requestUrl(base, { 52.52, -13.40549 }, true);
    EXPECT_EQ(withDaily.toString(),
        u"https://weather.example/v1/forecast?apikey=abc&latitude=52.5200&longitude=-13.4055"
        "&current=temperature_2m,wind_speed_10m,weather_code,is_day&daily=sunrise,sunset&timezone=auto"
        "&timeformat=unixtime&forecast_days=1"_s);
    const QUrlQuery currentOnly(WeatherHttpFetcher::requestUrl(base, kBerlin, false));
    EXPECT_FALSE(currentOnly.hasQueryItem(u"daily"_s));
    EXPECT_EQ(currentOnly.queryItemValue(u"forecast_days"_s), u"1"_s);
}

TEST_F(WeatherHttpFetcherTest, TheServiceAddressComesFromTheDefaultsAndMustBeHttp)
{
    // One fetcher serves all rows, so the address must be read from the defaults at each use and
    // not remembered from construction.
    WeatherHttpFetcher fetcher(*defaults);
    struct Case
    {
        const char *name;
        std::optional<QString> stored;
        std::optional<QUrl> url;
    };
    // Absent and blank both mean the default address. A stored but unusable one gives no URL at
    // all instead of silently falling back to it.
    const Case cases[] = {
        { "absent: the public endpoint", std::nullopt, QUrl(u"https://api.open-meteo.com/v1/forecast"_s) },
        { "empty: the public endpoint", u"  "_s, QUrl(u"https://api.open-meteo.com/v1/forecast"_s) },
        { "a private server", u"http://10.0.0.2:8080/v1/forecast"_s,
            QUrl(u"http://10.0.0.2:8080/v1/forecast"_s) },
        { "another scheme", u"ftp://weather.example/forecast"_s, std::nullopt },
        { "a file", u"file:///etc/passwd"_s, std::nullopt },
        { "no host", u"https:///v1/forecast"_s, std::nullopt },
        { "not a URL", u"weather please"_s, std::nullopt },
    };
    for (const Case &c : cases) {
        if (c.stored)
            defaults->set(WeatherHttpFetcher::serviceUrlKey, *c.stored);
        else
            defaults->remove(WeatherHttpFetcher::serviceUrlKey);
        EXPECT_EQ(fetcher.serviceUrl(), c.url) << c.name;
    }

    defaults->set(WeatherHttpFetcher::serviceUrlKey, u"ftp://weather.example/forecast"_s);
    // An unusable address is also reported through the callback, after the call has returned, like
    // other failures.
    const WeatherFetchResult result = fetch(fetcher, true);
    EXPECT_FALSE(result.report);
    EXPECT_EQ(result.error.kind, Kind::other);
    EXPECT_EQ(WeatherResponseCoordinator::classifyError(result.error), WeatherFailureKind::transport());
}

TEST_F(WeatherHttpFetcherTest, ResponseBodiesParseIntoReportsOrParseErrors)
{
    struct Case
    {
        const char *name;
        QByteArray body;
        bool includeDaily;
        std::optional<WeatherReport> report; // none: an invalid response
    };
    // 50 °F is (50 - 32) * 5 / 9 = 10 °C and 10 mph is 16.09344 km/h. is_day is given as true
    // here, so a boolean must do as well as 1.
    const QByteArray fahrenheit = R"({"current_units":{"temperature_2m":"°F","wind_speed_10m":"mph"},
        "current":{"temperature_2m":50,"wind_speed_10m":10,"weather_code":0,"is_day":true}})";
    // A null event keeps its day in the forecast with the value missing. No units are given, and
    // the numbers are then taken as °C and km/h.
    const QByteArray polarNight = R"({"current":{"temperature_2m":-20,"wind_speed_10m":0,"weather_code":71,
        "is_day":0},"daily":{"sunrise":[null],"sunset":[null]}})";
    // A missing daily part leaves a valid report, but a missing or unusable current value makes
    // the whole body invalid. 1e300 is a well-formed JSON number and is still refused, not
    // clamped.
    const Case cases[] = {
        { "with daily", kWithDaily, true, kReportWithDaily },
        { "a daily forecast not asked for is ignored", kWithDaily, false, kReportCurrentOnly },
        { "asked for daily, none given", kCurrentOnly, true, kReportCurrentOnly },
        { "other units are converted", fahrenheit, false,
            WeatherReport { { 10, 16.09344, 0, true }, std::nullopt } },
        { "no sun events", polarNight, true,
            WeatherReport { { -20, 0, 71, false }, DailyForecast { { { std::nullopt, std::nullopt } } } } },
        { "not JSON", "<html>Bad gateway</html>", true, std::nullopt },
        { "a JSON array", "[1, 2]", true, std::nullopt },
        { "empty", "", true, std::nullopt },
        { "no current values", R"({"daily":{"sunrise":[1736925120]}})", true, std::nullopt },
        { "a missing weather code", R"({"current":{"temperature_2m":1,"wind_speed_10m":2,"is_day":1}})", true,
            std::nullopt },
        { "a fractional weather code",
            R"({"current":{"temperature_2m":1,"wind_speed_10m":2,"weather_code":2.5,"is_day":1}})", true,
            std::nullopt },
        { "a temperature as text",
            R"({"current":{"temperature_2m":"1","wind_speed_10m":2,"weather_code":2,"is_day":1}})", true,
            std::nullopt },
        { "an absurd temperature",
            R"({"current":{"temperature_2m":1e300,"wind_speed_10m":2,"weather_code":2,"is_day":1}})", true,
            std::nullopt },
        { "an unknown unit",
            R"({"current_units":{"temperature_2m":"K"},"current":{"temperature_2m":280,"wind_speed_10m":2,
            "weather_code":2,"is_day":1}})",
            true, std::nullopt },
    };
    for (const Case &c : cases) {
        const WeatherFetchResult result = WeatherHttpFetcher::parseResponse(c.body, c.includeDaily);
        if (c.report) {
            ASSERT_TRUE(result.report) << c.name << ": " << result.error.description.toStdString();
            EXPECT_EQ(result.report->daily, c.report->daily) << c.name;
            EXPECT_NEAR(result.report->current.temperatureCelsius, c.report->current.temperatureCelsius, 1e-9)
                << c.name;
            EXPECT_NEAR(result.report->current.windSpeedKmh, c.report->current.windSpeedKmh, 1e-9) << c.name;
            EXPECT_EQ(result.report->current.conditionCode, c.report->current.conditionCode) << c.name;
            EXPECT_EQ(result.report->current.isDaylight, c.report->current.isDaylight) << c.name;
        } else {
            EXPECT_FALSE(result.report) << c.name;
            EXPECT_EQ(result.error.kind, Kind::invalidResponse) << c.name;
        }
    }

    // The body's own error flag takes precedence over the missing current values, so the service's
    // reason survives as the description.
    const WeatherFetchResult serviceError = WeatherHttpFetcher::parseResponse(
        R"({"error":true,"reason":"Latitude must be in range of -90 to 90°."})", true);
    EXPECT_EQ(serviceError.error,
        (WeatherFetchError { Kind::service, 0, u"Latitude must be in range of -90 to 90°."_s }));
}

TEST_F(WeatherHttpFetcherTest, ALoopbackServiceAnswersWithAndWithoutTheDailyForecast)
{
    LoopbackServer server([](const QString &target) {
        return httpResponse(200, target.contains(u"daily="_s) ? kWithDaily : kCurrentOnly);
    });
    const auto fetcher = fetcherFor(server.baseUrl());

    const WeatherFetchResult withDaily = fetch(*fetcher, true);
    ASSERT_TRUE(withDaily.report) << withDaily.error.description.toStdString();
    EXPECT_EQ(*withDaily.report, kReportWithDaily);
    const WeatherFetchResult currentOnly = fetch(*fetcher, false);
    ASSERT_TRUE(currentOnly.report);
    EXPECT_EQ(*currentOnly.report, kReportCurrentOnly);

    // Targets are kept in order of arrival, so the first belongs to the fetch with the daily part.
    ASSERT_EQ(server.targets.size(), 2);
    EXPECT_EQ(server.targets[0],
        u"/v1/forecast?latitude=52.5200&longitude=13.4050&current=temperature_2m,wind_speed_10m,weather_code,"
        "is_day&daily=sunrise,sunset&timezone=auto&timeformat=unixtime&forecast_days=1"_s);
    EXPECT_FALSE(server.targets[1].contains(u"daily"_s));
}

TEST_F(WeatherHttpFetcherTest, ErrorStatusesBadBodiesAndRefusedConnectionsFailByKind)
{
    // The status alone settles the 503 case: its body also carries a service error, yet the kind
    // must be httpStatus. The last answer breaks off inside the object.
    LoopbackServer server([](const QString &target) -> std::optional<QByteArray> {
        if (target.startsWith(u"/unavailable"_s))
            return httpResponse(503, "{\"error\":true,\"reason\":\"Overloaded\"}");
        if (target.startsWith(u"/forbidden"_s))
            return httpResponse(403, QByteArray());
        return httpResponse(200, "{\"current\": ");
    });
    const QString root = u"http://127.0.0.1:%1"_s.arg(QUrl(server.baseUrl()).port());

    // A port that was just bound and released has no listener, so connecting to it is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    // The number is read before close(), after which serverPort() returns 0.
    const QString refused = u"http://127.0.0.1:%1/v1/forecast"_s.arg(closed.serverPort());
    closed.close();

    struct Case
    {
        const char *name;
        QString base;
        Kind kind;
        WeatherFailureKind failure;
    };
    const Case cases[] = {
        { "503", root + u"/unavailable"_s, Kind::httpStatus, WeatherFailureKind::status(503) },
        { "403", root + u"/forbidden"_s, Kind::httpStatus, WeatherFailureKind::status(403) },
        { "truncated JSON", root + u"/v1/forecast"_s, Kind::invalidResponse, WeatherFailureKind::parse() },
        { "connection refused", refused, Kind::network, WeatherFailureKind::transport() },
    };
    for (const Case &c : cases) {
        const auto fetcher = fetcherFor(c.base);
        const WeatherFetchResult result = fetch(*fetcher, true);
        EXPECT_FALSE(result.report) << c.name;
        EXPECT_EQ(result.error.kind, c.kind) << c.name << ": " << result.error.description.toStdString();
        EXPECT_EQ(WeatherResponseCoordinator::classifyError(result.error), c.failure) << c.name;
    }
}

TEST_F(WeatherHttpFetcherTest, AServerThatNeverAnswersTimesOutAsANetworkError)
{
    LoopbackServer server([](const QString &) { return std::optional<QByteArray>(); });
    const auto fetcher = fetcherFor(server.baseUrl(), 5);
    std::optional<WeatherFetchResult> result;
    // The fixture's fetch() is not used: it never moves the test clock, so it would spend its 10 s
    // without reaching the time-out.
    fetcher->fetch(kBerlin, true, [&](const WeatherFetchResult &answer) { result = answer; });
    ASSERT_TRUE(spinUntil(clock, [&] { return server.targets.size() == 1; }));

    // 4.9 s stays short of the 5 s limit and the next 0.1 s reaches it.
    clock.advance(4.9);
    EXPECT_FALSE(result) << "still waiting before the time-out";
    clock.advance(0.1);
    ASSERT_TRUE(spinUntil(clock, [&] { return result.has_value(); }));
    EXPECT_FALSE(result->report);
    EXPECT_EQ(result->error.kind, Kind::network);
    EXPECT_EQ(result->error.description, u"No answer from the weather service within 5 s"_s);
}

TEST_F(WeatherHttpFetcherTest, AnAnswerPastTheSizeCapFailsAsTooLargeWithoutWaitingForItsEnd)
{
    struct Case
    {
        const char *name;
        QByteArray head;
        bool chunked;
        qint64 mostSent; // the server could hand over no more than this before the fetch gave up
    };
    // The first two bodies announce no length, so the cap has to be noticed while reading. The
    // third announces 2147483648 bytes, one more than a 32-bit int can hold. The error page shows
    // that size goes before status: it fails as tooLarge, not as httpStatus with 500.
    const Case cases[] = {
        { "an endless chunked body",
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n", true,
            64LL * 1024 * 1024 },
        { "an endless body until the connection closes",
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n", false,
            64LL * 1024 * 1024 },
        { "2 GB announced",
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2147483648\r\n\r\n", false,
            64LL * 1024 * 1024 },
        { "a 2 MiB error page",
            "HTTP/1.1 500 Oops\r\nContent-Type: text/html\r\nContent-Length: 2097152\r\n\r\n", false,
            64LL * 1024 * 1024 },
    };
    for (const Case &c : cases) {
        StreamingServer server(c.head, c.chunked);
        const auto fetcher = fetcherFor(server.baseUrl());
        // The test clock stands still: a fetch that waited for its 30 s deadline would never end.
        const WeatherFetchResult result = fetch(*fetcher, true);
        EXPECT_FALSE(result.report) << c.name;
        EXPECT_EQ(result.error.kind, Kind::tooLarge)
            << c.name << ": " << result.error.description.toStdString();
        EXPECT_EQ(WeatherResponseCoordinator::classifyError(result.error), WeatherFailureKind::parse())
            << c.name;
        // The bound is loose because `sent` also counts bytes that sit in socket buffers when the
        // client gives up. It is a quarter of the server's own limit, so a fetch that read
        // everything would fail here.
        EXPECT_LT(server.sent, c.mostSent) << c.name;
        // The server learns of the hang-up through the event loop, possibly after the fetch has
        // answered, so this waits for it.
        EXPECT_TRUE(spinUntil(clock, [&] { return server.closedByClient == 1; }))
            << c.name << ": the connection is dropped";
    }
}

TEST_F(WeatherHttpFetcherTest, AnAnswerJustWithinTheCapIsRead)
{
    // A valid report padded with blanks to exactly the cap.
    QByteArray body = kWithDaily;
    // JSON allows blanks after the value, so the padding changes the size and not the report.
    body.append(QByteArray(WeatherHttpFetcher::maxResponseBytes - body.size(), ' '));
    LoopbackServer server([&](const QString &) { return httpResponse(200, body); });
    const auto fetcher = fetcherFor(server.baseUrl());
    const WeatherFetchResult result = fetch(*fetcher, true);
    ASSERT_TRUE(result.report) << result.error.description.toStdString();
    EXPECT_EQ(*result.report, kReportWithDaily);

    // The server's lambda holds `body` by reference, so the next answer is one byte over the cap.
    body.append(' ');
    const WeatherFetchResult over = fetch(*fetcher, true);
    EXPECT_EQ(over.error.kind, Kind::tooLarge);
}

// Sets the proxy environment variables for as long as it lives, then restores what was there.
class ProxyEnvironment
{
public:
    explicit ProxyEnvironment(const QByteArray &proxy)
    {
        for (const char *name : kNames) {
            // An unset variable is remembered as such, since bringing it back as a set one would
            // not be the same state.
            m_saved.append(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
            // no_proxy is replaced as well, so that an exemption from the surrounding environment
            // cannot send the request past the proxy.
            qputenv(name, QByteArray(name) == "no_proxy" ? QByteArray() : proxy);
        }
    }
    ~ProxyEnvironment()
    {
        for (size_t i = 0; i < std::size(kNames); ++i) {
            if (m_saved[qsizetype(i)])
                qputenv(kNames[i], *m_saved[qsizetype(i)]);
            else
                qunsetenv(kNames[i]);
        }
    }

private:
    static constexpr const char *kNames[] = { "http_proxy", "https_proxy", "no_proxy" };
    // One entry per name, in the order of kNames; the destructor pairs the two lists by index.
    QList<std::optional<QByteArray>> m_saved;
};

// The service's host (a name reserved for tests, which no resolver knows) is reached only through the
// proxy the environment names: the loopback server here, which sees the request in proxy form.
TEST_F(WeatherHttpFetcherTest, RequestsGoThroughTheProxyTheEnvironmentNames)
{
    // Asked as a proxy, the server gets the full URL in the request line; a target in any other
    // form is answered with 502.
    LoopbackServer proxy([](const QString &target) {
        return target.startsWith(u"http://weather.test/"_s) ? httpResponse(200, kWithDaily)
                                                            : httpResponse(502, QByteArray());
    });
    // Made before the fetcher and alive until the end of the test, so the variables hold for the
    // whole fetch.
    const ProxyEnvironment environment(u"http://127.0.0.1:%1"_s.arg(QUrl(proxy.baseUrl()).port()).toLatin1());
    const auto fetcher = fetcherFor(u"http://weather.test/v1/forecast"_s);

    const WeatherFetchResult result = fetch(*fetcher, true);
    ASSERT_TRUE(result.report) << result.error.description.toStdString();
    EXPECT_EQ(*result.report, kReportWithDaily);
    ASSERT_EQ(proxy.targets.size(), 1);
    EXPECT_TRUE(proxy.targets[0].startsWith(u"http://weather.test/v1/forecast?latitude=52.5200"_s))
        << proxy.targets[0].toStdString();
}

// A proxy that cannot be reached, or that fails to reach the service, fails the fetch like any other
// transport or status failure: the provider counts it and backs off.
TEST_F(WeatherHttpFetcherTest, AFailingProxyIsAnOrdinaryFetchFailure)
{
    LoopbackServer failing([](const QString &) { return httpResponse(502, QByteArray()); });
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 refusedPort = closed.serverPort();
    closed.close();

    struct Case
    {
        const char *name;
        quint16 port;
        WeatherFailureKind failure;
    };
    const Case cases[] = {
        { "refused", refusedPort, WeatherFailureKind::transport() },
        { "bad gateway", quint16(QUrl(failing.baseUrl()).port()), WeatherFailureKind::status(502) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ProxyEnvironment environment(u"http://127.0.0.1:%1"_s.arg(c.port).toLatin1());
        defaults->set(WeatherHttpFetcher::serviceUrlKey, u"http://weather.test/v1/forecast"_s);
        WeatherHttpFetcher fetcher(*defaults);
        const WeatherFetchResult result = fetch(fetcher, true);
        EXPECT_FALSE(result.report);
        EXPECT_EQ(WeatherResponseCoordinator::classifyError(result.error), c.failure)
            << result.error.description.toStdString();

        auto manager = std::make_unique<FakeLocationManager>(LocationAuthorizationStatus::authorizedAlways);
        // Taken before the manager moves into the provider. Moving a unique_ptr leaves the object
        // in place, so the reference stays valid while the provider lives.
        FakeLocationManager &fakeManager = *manager;
        LocationProvider location(std::move(manager));
        // Runs what construction queued before the position is delivered; the second drain then
        // runs what the delivery queued.
        clock.drain();
        fakeManager.deliverLocations({ kBerlin });
        clock.drain();
        WeatherProvider::Environment weatherEnvironment;
        weatherEnvironment.defaults = defaults.get();
        // The provider gets a reference to a local declared before it, which therefore outlives
        // it.
        weatherEnvironment.locationProvider = [&]() -> LocationProvider & { return location; };
        WeatherProvider weather(std::move(weatherEnvironment));
        const LogCapture log("tovira.Weather");
        ASSERT_TRUE(weather.refreshIfNeeded(true));
        ASSERT_TRUE(spinUntil(clock, [&] { return !weather.isFetching(); }));
        EXPECT_EQ(weather.consecutiveFailures(), 1);
        // The first back-off is 60 s and the test clock stands still, so an unforced refresh is
        // not due.
        EXPECT_FALSE(weather.refreshIfNeeded(false)) << "backing off";
        EXPECT_TRUE(log.messages().join(u'\n').contains(u"backing off"_s))
            << log.messages().join(u'\n').toStdString();
    }
}

TEST_F(WeatherHttpFetcherTest, WhenTheDailyForecastIsRefusedTheProviderStoresCurrentValuesOnly)
{
    // The refusal depends on the daily parameter alone, so the same request without it succeeds.
    LoopbackServer server([](const QString &target) {
        if (target.contains(u"daily="_s))
            return httpResponse(
                400, R"({"error":true,"reason":"Cannot initialize from invalid String value"})");
        return httpResponse(200, kCurrentOnly);
    });
    defaults->set(WeatherHttpFetcher::serviceUrlKey, server.baseUrl());

    auto manager = std::make_unique<FakeLocationManager>(LocationAuthorizationStatus::authorizedAlways);
    FakeLocationManager &fakeManager = *manager;
    LocationProvider location(std::move(manager));
    clock.drain();
    fakeManager.deliverLocations({ kBerlin });
    clock.drain();

    WeatherProvider::Environment environment;
    environment.defaults = defaults.get();
    environment.locationProvider = [&]() -> LocationProvider & { return location; };
    WeatherProvider weather(std::move(environment));
    LogCapture log("tovira.Weather");
    ASSERT_TRUE(weather.refreshIfNeeded(true));
    ASSERT_TRUE(spinUntil(clock, [&] { return !weather.isFetching(); }));

    // The refused request and the one without the daily part, both from a single refresh.
    EXPECT_EQ(server.targets.size(), 2);
    // 3.5 and 14.8 from kCurrent, each rounded to a whole number.
    EXPECT_EQ(weather.temperatureCelsius(), 4);
    EXPECT_EQ(weather.windSpeedKmh(), 15);
    EXPECT_EQ(weather.conditionCode(), 61);
    EXPECT_TRUE(weather.isDay());
    EXPECT_FALSE(weather.sunrise());
    // The refusal of the first request does not count, because the refresh as a whole succeeded.
    EXPECT_EQ(weather.consecutiveFailures(), 0);
    EXPECT_EQ(log.messages(),
        (QStringList { u"Weather daily forecast unavailable; using current conditions only"_s,
            u"Weather updated: 4°C, wind 15 km/h, code 61"_s }));
}

} // namespace
