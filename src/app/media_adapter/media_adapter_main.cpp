// tovira-media-adapter: tells the now-playing bridge what the MPRIS players on the session bus play.
//   tovira-media-adapter stream --no-diff   one JSON record a line, whenever it changes, until ended
//   tovira-media-adapter get --now          one record, then exit
#include "providers/mpris_adapter_record.h"
#include "providers/mpris_media_adapter.h"

#include <QCoreApplication>

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace {

void writeLine(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    const bool stream = arguments.value(0) == QLatin1String("stream");
    const bool get = arguments.value(0) == QLatin1String("get");
    if (!(stream || get) || arguments.size() > 2) {
        std::fputs("usage: tovira-media-adapter stream [--no-diff] | get [--now]\n", stderr);
        return 2;
    }
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (get) {
        writeLine(MprisAdapterRecord::line(MprisMediaAdapter::snapshot(bus)));
        return 0;
    }
    // The stream ends with the program that started it, even when that one could not say so.
    const pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent)
        return 0;
    MprisMediaAdapter adapter(bus, writeLine);
    adapter.stream();
    return app.exec();
}
