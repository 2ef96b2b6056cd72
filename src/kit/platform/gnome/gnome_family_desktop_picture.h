#pragma once

#include "kit/desktop_picture.h"

typedef struct _GSettings GSettings;

namespace kit {

// The backgrounds of the desktops that kept GNOME's background keys under their own schema, through
// GSettings: Cinnamon's org.cinnamon.desktop.background ("picture-uri", a URI) and MATE's org.mate.background
// ("picture-filename", a path). "picture-options" places the picture ("none" shows the plain colour),
// "primary-color" is that colour, or with "color-shading-type" "horizontal" or "vertical" a gradient to
// "secondary-color", answered as the colour halfway between. A picture that cannot be read shows the
// colour. Without the schema every answer is unknown. Changes arrive as GSettings' "changed" signal
// through Qt's GLib event loop. Main thread.
class GnomeFamilyDesktopPicture final : public DesktopPictureBackend
{
    Q_OBJECT

public:
    struct Schema
    {
        const char *id;
        const char *pictureKey;
        bool pictureKeyIsUri;
    };
    static Schema cinnamon() { return { "org.cinnamon.desktop.background", "picture-uri", true }; }
    static Schema mate() { return { "org.mate.background", "picture-filename", false }; }

    // The values read, as text.
    struct Values
    {
        QString picture;
        bool pictureIsUri = false;
        QString options;
        QString primaryColor;
        QString secondaryColor;
        QString shading;
    };
    // What the values show; unknown where they say nothing readable.
    static DesktopPictureAnswer answerFor(const Values &values, const QString &homeFolder);

    // Looks the schema up among the installed ones, or only in `schemaDirectory` when one is given.
    explicit GnomeFamilyDesktopPicture(Schema schema, const QString &schemaDirectory = {});
    ~GnomeFamilyDesktopPicture() override;

    bool hasSchema() const { return m_settings != nullptr; }

    DesktopPictureAnswer picture(const DesktopPictureScreen &screen,
                                 const DesktopPictureContext &context) const override;
    // The dconf database and the key file GSettings' keyfile backend writes.
    QStringList watchedFiles() const override;
    std::optional<DesktopPictureStampSource> stampSource() const override;

private:
    Values values() const;
    QString stringValue(const char *key) const;

    Schema m_schema;
    GSettings *m_settings = nullptr;
    bool m_hasShading = false;
    bool m_hasSecondary = false;
};

} // namespace kit
