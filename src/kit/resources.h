#pragma once

#include <QString>

namespace kit {

// The application's bundled resources (fonts, quotes, icons, translations). They are looked up in the
// folder named by the environment variable TOVIRA_RESOURCES_DIR, else a folder "resources" beside the
// executable (a program shipped with its own copy), else the source tree's resources/ when running from a
// build, else the installed share folder (<prefix>/share/tovira).
class Resources
{
public:
    // The folder resources are read from; empty when none exists.
    static QString root();

    // The absolute path of "<name>.<ext>" in `subfolder` (or at the top level when `subfolder` is empty),
    // like the platform's bundle lookup; an empty string when there is no such file. `ext` may be empty.
    static QString path(const QString &name, const QString &ext, const QString &subfolder = {});
};

} // namespace kit
