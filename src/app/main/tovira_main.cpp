/*
 * Version and faces are set up before ToviraApp takes over and returns the exit code.
 */
#include "app/tovira_app.h"
#include "faces/built_in_faces.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationVersion(QStringLiteral(TOVIRA_VERSION));
    registerBuiltInFaces();
    return ToviraApp::main(argc, argv);
}
