// Stands for the screen-saver program in the tests: a second process that opens the shared suite and
// prints the assignment it finds, one "key=value" line per present key, in a fixed order.
#include "kit/defaults.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    kit::Defaults *suite = kit::Defaults::suite(QStringLiteral("group.quenbar.Tovira.ScreenSaver"));
    if (!suite)
        return 2;
    QTextStream out(stdout);
    for (const char *key : { "screensaver.assignedFaceId", "screensaver.pendingAssignedFaceId",
             "screensaver.selectedFaceId", "screensaver.palettePreset", "screensaver.backgroundMode" }) {
        if (const std::optional<QString> value = suite->string(QString::fromLatin1(key)))
            out << key << '=' << *value << '\n';
    }
    return 0;
}
