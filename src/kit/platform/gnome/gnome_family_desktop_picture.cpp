/*
 * Turns the background keys of a GNOME-like schema into a picture with a placement and a colour,
 * or a plain colour. The constructor keeps a settings object only if the schema has the keys it
 * cannot do without; otherwise the pointer stays null and picture() answers unknown. picture()
 * collects the strings with values() and passes them to the static answerFor(), which needs no
 * GSettings and can be called with values from elsewhere. GSettings' signal is passed on as
 * changed().
 */
#include "kit/platform/gnome/gnome_family_desktop_picture.h"

// GLib's headers use "signals" as a name, which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include "kit/platform/desktop_setting_values.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

namespace kit {

namespace {

void settingChanged(GSettings *, const gchar *, gpointer backend)
{
    emit static_cast<GnomeFamilyDesktopPicture *>(backend)->changed();
}

// Maps a "picture-options" word to a placement, or nothing for a word outside the table. "none" is
// left out because answerFor() deals with it before calling here.
std::optional<DesktopPicturePlacement> placement(const QString &options)
{
    using enum DesktopPicturePlacement;
    static const QHash<QString, DesktopPicturePlacement> styles = {
        { QStringLiteral("wallpaper"), tile },  { QStringLiteral("centered"), center },
        { QStringLiteral("scaled"), fit },      { QStringLiteral("stretched"), stretch },
        { QStringLiteral("zoom"), fill },       { QStringLiteral("spanned"), span },
    };
    const auto found = styles.constFind(options);
    if (found == styles.cend())
        return std::nullopt;
    return *found;
}

} // namespace

// Settles the colour first, because both the plain colour and the picture answers carry it. An
// unreadable primary colour therefore gives unknown even where the picture could be read.
DesktopPictureAnswer GnomeFamilyDesktopPicture::answerFor(const Values &values, const QString &homeFolder)
{
    std::optional<QColor> color = DesktopSettingValues::color(values.primaryColor);
    if (!color)
        return DesktopPictureAnswer::unknown();
    if (values.shading == QLatin1String("horizontal") || values.shading == QLatin1String("vertical")) {
        // An unreadable secondary colour leaves the primary one standing alone.
        if (const std::optional<QColor> secondary = DesktopSettingValues::color(values.secondaryColor)) {
            // Averages channel by channel: black (0, 0, 0) and white (1, 1, 1) give (0.5, 0.5,
            // 0.5). No alpha is passed, so the result is opaque.
            color = QColor::fromRgbF((color->redF() + secondary->redF()) / 2, (color->greenF() + secondary->greenF()) / 2,
                                     (color->blueF() + secondary->blueF()) / 2);
        }
    }
    // Must come before the placement lookup, which would turn "none" into unknown.
    if (values.options == QLatin1String("none"))
        return DesktopPictureAnswer::plainColor(*color);
    const std::optional<DesktopPicturePlacement> placed = placement(values.options);
    if (!placed)
        return DesktopPictureAnswer::unknown();
    QString path;
    if (values.pictureIsUri) {
        const QUrl url(values.picture.trimmed());
        // A URI that is not a local file leaves the path empty, which ends in the plain colour
        // below.
        if (url.isLocalFile())
            path = QDir::cleanPath(url.toLocalFile());
    } else {
        path = DesktopSettingValues::picturePath(values.picture, homeFolder);
    }
    const QFileInfo file(path);
    // The empty path, a folder, a missing file and an unreadable one all end the same way, in the
    // colour rather than in unknown.
    if (path.isEmpty() || !file.isFile() || !file.isReadable())
        return DesktopPictureAnswer::plainColor(*color);
    return DesktopPictureAnswer::picture(QUrl::fromLocalFile(path), *placed, *color);
}

GnomeFamilyDesktopPicture::GnomeFamilyDesktopPicture(Schema schema, const QString &schemaDirectory)
    : m_schema(schema)
{
    GSettingsSchemaSource *source = nullptr;
    if (schemaDirectory.isEmpty()) {
        source = g_settings_schema_source_get_default();
        // Takes a reference on the borrowed default source, so the unref below is right for both
        // branches.
        if (source)
            g_settings_schema_source_ref(source);
    } else {
        source = g_settings_schema_source_new_from_directory(QFile::encodeName(schemaDirectory).constData(),
                                                             nullptr, FALSE, nullptr);
    }
    if (!source)
        return;
    // GSettings aborts the process on an unknown schema or key: look them up first.
    GSettingsSchema *found = g_settings_schema_source_lookup(source, m_schema.id, TRUE);
    g_settings_schema_source_unref(source);
    if (!found)
        return;
    // The picture, options and primary colour keys are required, since values() reads them
    // unconditionally. The two gradient keys are optional and recorded as flags, and values() puts
    // an empty string where one is missing.
    const bool complete = g_settings_schema_has_key(found, m_schema.pictureKey)
        && g_settings_schema_has_key(found, "picture-options") && g_settings_schema_has_key(found, "primary-color");
    m_hasShading = g_settings_schema_has_key(found, "color-shading-type");
    m_hasSecondary = g_settings_schema_has_key(found, "secondary-color");
    if (complete) {
        m_settings = g_settings_new_full(found, nullptr, nullptr);
        g_signal_connect(m_settings, "changed", G_CALLBACK(settingChanged), this);
    }
    g_settings_schema_unref(found);
}

GnomeFamilyDesktopPicture::~GnomeFamilyDesktopPicture()
{
    if (m_settings) {
        // The handler was given a bare pointer to this object, so it has to go before the object
        // does, even if the settings object lives on elsewhere.
        g_signal_handlers_disconnect_by_data(m_settings, this);
        g_object_unref(m_settings);
    }
}

// Needs a settings object and a key known to exist. GLib returns a newly allocated string, which
// is copied into the QString and then freed.
QString GnomeFamilyDesktopPicture::stringValue(const char *key) const
{
    gchar *value = g_settings_get_string(m_settings, key);
    const QString text = QString::fromUtf8(value);
    g_free(value);
    return text;
}

GnomeFamilyDesktopPicture::Values GnomeFamilyDesktopPicture::values() const
{
    return { .picture = stringValue(m_schema.pictureKey),
             .pictureIsUri = m_schema.pictureKeyIsUri,
             .options = stringValue("picture-options"),
             .primaryColor = stringValue("primary-color"),
             .secondaryColor = m_hasSecondary ? stringValue("secondary-color") : QString(),
             .shading = m_hasShading ? stringValue("color-shading-type") : QString() };
}

// Screen and context are ignored: every screen and both appearances get the same answer.
DesktopPictureAnswer GnomeFamilyDesktopPicture::picture(const DesktopPictureScreen &, const DesktopPictureContext &) const
{
    if (!m_settings)
        return DesktopPictureAnswer::unknown();
    return answerFor(values(), QDir::homePath());
}

QStringList GnomeFamilyDesktopPicture::watchedFiles() const
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return { QDir(config).filePath(QStringLiteral("dconf/user")),
             QDir(config).filePath(QStringLiteral("glib-2.0/settings/keyfile")) };
}

std::optional<DesktopPictureStampSource> GnomeFamilyDesktopPicture::stampSource() const
{
    if (!m_settings)
        return std::nullopt;
    // The first file that exists stands for the settings' state, the dconf database before the key
    // file.
    for (const QString &file : watchedFiles()) {
        if (QFileInfo::exists(file))
            return DesktopPictureStampSource { .file = file, .text = {} };
    }
    // Defaults only, as yet: the values themselves tell.
    const Values shown = values();
    // Joins the values in a fixed order, so a change in one of them changes the text. A schema
    // without the gradient keys gives, for example, "a.png|zoom|#000000||".
    return DesktopPictureStampSource { .file = {},
                                       .text = QStringList { shown.picture, shown.options, shown.primaryColor,
                                                             shown.secondaryColor, shown.shading }
                                                   .join(QLatin1Char('|')) };
}

} // namespace kit
