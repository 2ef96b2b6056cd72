#include "faces/built_in_faces.h"
#include "screensaver/screen_saver_program.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationVersion(QStringLiteral(TOVIRA_VERSION));
    registerBuiltInFaces();
    return ScreenSaverProgram::main(argc, argv);
}
