#include "app/termination_signals.h"
#include "kit/defaults.h"
#include "kit/log.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tovira"));
    QApplication::setOrganizationName(QStringLiteral("Tovira"));
    QApplication::setQuitOnLastWindowClosed(false);

    const TerminationSignals terminationSignals([] {
        qCInfo(kit::Log::category("App")) << "termination signal received, quitting";
        QApplication::quit();
    });

    qCInfo(kit::Log::category("App")) << "Tovira" << TOVIRA_VERSION << "launched";
    const int status = app.exec();
    // Settings are written in the background: what is pending must reach the disk before the process ends.
    kit::Defaults::flush();
    return status;
}
