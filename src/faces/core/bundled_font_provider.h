#pragma once

#include <QString>

#include <optional>

// One font file shipped with the application's resources, made available to this process the first
// time it is found. The file "<fileName>.ttf" is looked for in the resources' "Fonts" folder, then at
// their top level (kit::Resources). Main thread.
class BundledFontProvider
{
public:
    // `fileName` without the extension.
    explicit BundledFontProvider(QString fileName);

    // The PostScript name of the file's first face, read from the file. On the first success the file
    // is registered for the process (a registration failure is ignored: an already registered file
    // leaves the name usable) and the name is kept for the life of the provider. When the file is
    // missing or no font, none, nothing is kept, and the next call looks again.
    std::optional<QString> postScriptName();

private:
    QString m_fileName;
    std::optional<QString> m_postScriptName;
};
