#pragma once

#include <QObject>

#include <memory>

namespace kit {

class AppearanceSource;

// The system's light or dark appearance: the desktop's stated preference (the portal's colour scheme),
// else dark when the application palette's window colour is dark. Tells of a change with changed() and
// by posting didChangeNotification on the default notification centre (object: this). Main thread only.
class Appearance : public QObject
{
    Q_OBJECT

public:
    enum class Name {
        light,
        dark,
    };

    static constexpr const char *didChangeNotification = "kit.appearanceDidChange";

    // The process-wide appearance over PlatformBackends::appearance(), created on first use (after the
    // QGuiApplication exists); lives for the process.
    static Appearance &shared();

    explicit Appearance(std::unique_ptr<AppearanceSource> source, QObject *parent = nullptr);
    ~Appearance() override;

    Name name() const { return m_name; }
    bool isDark() const { return m_name == Name::dark; }

signals:
    void changed(kit::Appearance::Name name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    Name read() const;

    std::unique_ptr<AppearanceSource> m_source;
    Name m_name = Name::light;
};

} // namespace kit
