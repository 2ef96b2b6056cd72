#include "app/tovira_app.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationVersion(QStringLiteral(TOVIRA_VERSION));
    return ToviraApp::main(argc, argv);
}
