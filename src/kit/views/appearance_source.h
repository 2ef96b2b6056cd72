#pragma once

#include <QObject>

#include <optional>

namespace kit {

// Where Appearance learns the desktop's light or dark preference: the desktop portal in the app, a fake
// in tests. Chosen once at start-up (PlatformBackends) and handed to Appearance. Main thread only.
class AppearanceSource : public QObject
{
    Q_OBJECT

public:
    ~AppearanceSource() override;

    // True for dark, false for light; none while unknown or when the desktop states no preference.
    virtual std::optional<bool> prefersDark() const = 0;

signals:
    // The preference may have changed. Emitting it without a change is harmless: Appearance compares.
    void changed();
};

} // namespace kit
