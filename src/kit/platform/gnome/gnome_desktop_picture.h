#pragma once

#include "kit/desktop_picture.h"

#include "kit/clock.h"

#include <QDateTime>

typedef struct _GSettings GSettings;

namespace kit {

// GNOME's background setting through GSettings: org.gnome.desktop.background "picture-uri", or
// "picture-uri-dark" in the dark appearance where the schema has it; "picture-options" 'none' shows no
// picture. A background XML resolves to the picture it shows now (GnomeBackgroundXml), and a slideshow's
// next picture is announced when it comes. Without the schema every answer is unknown. Setting changes
// arrive as GSettings' "changed" signal through Qt's GLib event loop. Main thread.
class GnomeDesktopPicture final : public DesktopPictureBackend
{
    Q_OBJECT

public:
    static constexpr const char *schemaId = "org.gnome.desktop.background";

    // Looks the schema up among the installed ones, or only in `schemaDirectory` when one is given.
    explicit GnomeDesktopPicture(const QString &schemaDirectory = {});
    ~GnomeDesktopPicture() override;

    bool hasSchema() const { return m_settings != nullptr; }

    DesktopPictureAnswer picture(const DesktopPictureScreen &screen,
                                 const DesktopPictureContext &context) const override;
    // The dconf database and the key file GSettings' keyfile backend writes.
    QStringList watchedFiles() const override;
    std::optional<DesktopPictureStampSource> stampSource() const override;

private:
    QString stringValue(const char *key) const;
    void scheduleChange(const QDateTime &when) const;

    GSettings *m_settings = nullptr;
    bool m_hasDarkKey = false;
    // The slideshow's next change, scheduled on kit::Clock (one wake per picture).
    mutable Clock::Token m_changeToken = 0;
    mutable QDateTime m_changeAt;
};

} // namespace kit
