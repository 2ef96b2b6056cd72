#include "faces/built_in_faces.h"
#include "screensaver/screen_saver_end_signals.h"
#include "screensaver/screen_saver_program.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    // Before anything that takes time: an end notice in the first milliseconds must not kill the saver.
    ScreenSaverEndSignals::install();
    QCoreApplication::setApplicationVersion(QStringLiteral(TOVIRA_VERSION));
    registerBuiltInFaces();
    return ScreenSaverProgram::main(argc, argv);
}
