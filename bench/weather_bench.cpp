// The weather fetch against hostile servers on the loopback interface: one that streams a body without
// end and one that announces 2 GB. Reports the resident memory the fetch added and the bytes the server
// handed over before the fetch gave up. The server stops at 512 MiB whatever happens, so a fetcher that
// keeps reading cannot take the machine down.
#include "bench_main.h"
#include "kit/defaults.h"
#include "providers/weather_http_fetcher.h"
#include "resident_memory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

// Counts body bytes over all connections of one server. It is a whole number of pieces (2048 of
// 256 KiB), so feed() stops exactly on it.
constexpr qint64 serverLimit = 512LL * 1024 * 1024;

// Answers every request with `head`, then zeros for as long as the client reads (chunked when asked).
class StreamingServer
{
public:
    StreamingServer(QByteArray head, bool chunked)
        : m_head(std::move(head))
        , m_chunked(chunked)
    {
        // Port 0 lets the system pick a free port, which url() reads back, so listening has to
        // come first.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (!socket->readAll().contains("\r\n\r\n") || socket->property("started").toBool())
                        return;
                    // Marks the connection as answered, so that later data from the client cannot
                    // put a second head in the middle of the body.
                    socket->setProperty("started", true);
                    socket->write(m_head);
                    feed(socket);
                });
                // Keeps the body flowing: whenever the socket has passed bytes on, the queue is
                // topped up again.
                QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket] { feed(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QString url() const
    {
        return QStringLiteral("http://127.0.0.1:%1/v1/forecast").arg(m_server.serverPort());
    }
    qint64 sent = 0;

private:
    void feed(QTcpSocket *socket)
    {
        static const QByteArray piece(256 * 1024, '0');
        // The queue sits in the same process whose memory is measured, so it is kept to about 1
        // MiB: from empty, four pieces and the loop ends.
        while (socket->bytesToWrite() < 1024 * 1024 && sent < serverLimit) {
            // Each chunk starts with its size in hex, 40000 for 262144 bytes. The closing
            // zero-size chunk is never sent, so the body has no end.
            if (m_chunked)
                socket->write(QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n");
            else
                socket->write(piece);
            // Counts what was queued, without head or chunk framing, so it can run ahead of what
            // the client has read.
            sent += piece.size();
        }
    }

    QTcpServer m_server;
    QByteArray m_head;
    bool m_chunked;
};

void fetchFromHostileServer(benchmark::State &state, const QByteArray &head, bool chunked)
{
    QTemporaryDir dir;
    kit::Defaults defaults(dir.filePath(QStringLiteral("weather.json")));
    for (auto _ : state) {
        StreamingServer server(head, chunked);
        defaults.set(WeatherHttpFetcher::serviceUrlKey, server.url());
        WeatherHttpFetcher fetcher(defaults);
        // Hands free heap pages back to the system first; a fetch that reused them would show too
        // little growth.
        malloc_trim(0);
        const auto [before, peakBefore] = residentKilobytes();
        std::optional<WeatherFetchResult> result;
        QElapsedTimer elapsed;
        elapsed.start();
        fetcher.fetch({ 52.52, 13.405 }, true, [&](const WeatherFetchResult &answer) { result = answer; });
        // Server and fetcher share this thread, so these calls drive both ends.
        while (!result && elapsed.elapsed() < 60'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        const auto [after, peak] = residentKilobytes();
        state.counters["rss_growth_MB"] = double(after - before) / 1024.0;
        // A process's peak never falls, so only a rise above the earlier one counts: from 90 MB to
        // 96 MB gives 6, and a fetch staying below 90 gives 0.
        state.counters["peak_growth_MB"] = double(peak - std::max(before, peakBefore)) / 1024.0;
        state.counters["served_MB"] = double(server.sent) / (1024.0 * 1024.0);
        state.counters["seconds_to_fail"] = double(elapsed.elapsed()) / 1000.0;
        if (!result) {
            state.SkipWithError("no answer within 60 s");
            return;
        }
        state.SetLabel(result->report ? "a report" : result->error.description.left(60).toStdString());
    }
}

void BM_WeatherFetchFromAnEndlessBody(benchmark::State &state)
{
    fetchFromHostileServer(state,
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n", true);
}
BENCHMARK(BM_WeatherFetchFromAnEndlessBody)->Iterations(1)->Unit(benchmark::kMillisecond);

// The length is 2 × 1024³ bytes, four times what the server will send, so the announced body can
// never complete.
void BM_WeatherFetchFromA2GBAnnouncement(benchmark::State &state)
{
    fetchFromHostileServer(state,
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2147483648\r\n\r\n", false);
}
BENCHMARK(BM_WeatherFetchFromA2GBAnnouncement)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    ScratchHome home;
    QCoreApplication app(argc, argv);
    // The application object must exist by now, since the fetch loop runs on its events.
    return runBenchmarks(argc, argv);
}
