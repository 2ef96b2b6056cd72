/*
 * Answers which picture the desktop shows by reading GSettings strings, and emits changed() when a
 * setting changes or a slideshow's next picture is due. The constructor either obtains a settings
 * object or leaves the pointer null, and picture() and stampSource() test that pointer before they
 * read a key. For an XML background, picture() also arms a single wake on the clock. That wake
 * does not repeat by itself: the next one is armed when picture() is called again.
 */
#include "kit/platform/gnome/gnome_desktop_picture.h"

// GLib's headers use "signals" as a name, which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include "kit/clock.h"
#include "kit/platform/gnome/gnome_background_xml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace kit {

namespace {

// GLib hands back the pointer given at connect time as the last argument. The key name is ignored,
// so a change to any key of the schema is announced.
void settingChanged(GSettings *, const gchar *, gpointer backend)
{
    emit static_cast<GnomeDesktopPicture *>(backend)->changed();
}

} // namespace

GnomeDesktopPicture::GnomeDesktopPicture(const QString &schemaDirectory)
{
    GSettingsSchemaSource *source = nullptr;
    if (schemaDirectory.isEmpty()) {
        source = g_settings_schema_source_get_default();
        // The default source is borrowed while the other branch gets one it owns. The extra
        // reference lets both end in the same unref.
        if (source)
            g_settings_schema_source_ref(source);
    } else {
        source = g_settings_schema_source_new_from_directory(QFile::encodeName(schemaDirectory).constData(),
                                                             nullptr, FALSE, nullptr);
    }
    if (!source)
        return;
    // GSettings aborts the process on an unknown schema: look it up first.
    GSettingsSchema *schema = g_settings_schema_source_lookup(source, schemaId, TRUE);
    g_settings_schema_source_unref(source);
    if (!schema)
        return;
    // Reading a key the schema lacks aborts the process, so picture() and stampSource() consult
    // this flag first.
    m_hasDarkKey = g_settings_schema_has_key(schema, "picture-uri-dark");
    m_settings = g_settings_new_full(schema, nullptr, nullptr);
    g_settings_schema_unref(schema);
    g_signal_connect(m_settings, "changed", G_CALLBACK(settingChanged), this);
}

GnomeDesktopPicture::~GnomeDesktopPicture()
{
    // The scheduled callback holds a bare pointer to this object and must not fire after it is
    // gone.
    if (m_changeToken)
        Clock::current().cancel(m_changeToken);
    if (m_settings) {
        // Disconnect before giving up the reference: if something else still holds the settings
        // object, it could otherwise signal a destroyed backend.
        g_signal_handlers_disconnect_by_data(m_settings, this);
        g_object_unref(m_settings);
    }
}

QString GnomeDesktopPicture::stringValue(const char *key) const
{
    gchar *value = g_settings_get_string(m_settings, key);
    const QString text = QString::fromUtf8(value);
    g_free(value);
    return text;
}

// Keeps one wake, the earliest asked for. With 12:00 armed, a request for 12:05 changes nothing,
// while one for 11:55 cancels and replaces it.
void GnomeDesktopPicture::scheduleChange(const QDateTime &when) const
{
    if (m_changeToken && m_changeAt <= when)
        return;
    if (m_changeToken)
        Clock::current().cancel(m_changeToken);
    m_changeAt = when;
    // A time already past gives a delay of 0; 1500 ms ahead gives 1.5 s.
    const double delay = qMax<qint64>(0, Clock::current().now().msecsTo(when)) / 1000.0;
    auto *self = const_cast<GnomeDesktopPicture *>(this);
    m_changeToken = Clock::current().schedule(delay, [self] {
        // Cleared before the signal: a listener that calls picture() at once would otherwise meet
        // the spent token with its past time, and scheduleChange() would arm nothing.
        self->m_changeToken = 0;
        emit self->changed();
    });
}

DesktopPictureAnswer GnomeDesktopPicture::picture(const DesktopPictureScreen &screen,
                                                  const DesktopPictureContext &context) const
{
    if (!m_settings)
        return DesktopPictureAnswer::unknown();
    if (stringValue("picture-options") == QLatin1String("none"))
        return DesktopPictureAnswer::none();
    // A missing or empty dark value falls through to "picture-uri".
    QString uri = context.dark && m_hasDarkKey ? stringValue("picture-uri-dark") : QString();
    if (uri.isEmpty())
        uri = stringValue("picture-uri");
    const QUrl url(uri);
    if (!url.isLocalFile())
        return DesktopPictureAnswer::unknown();
    const QString path = url.toLocalFile();
    if (!path.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
        return DesktopPictureAnswer::picture(url);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return DesktopPictureAnswer::unknown();
    // Relative names inside the XML are resolved against the XML file's own folder.
    const auto shown = GnomeBackgroundXml::resolve(file.readAll(), QFileInfo(path).absolutePath(),
                                                   Clock::current().now(), screen.geometry.size());
    if (!shown)
        return DesktopPictureAnswer::unknown();
    if (shown->nextChange)
        scheduleChange(*shown->nextChange);
    return DesktopPictureAnswer::picture(QUrl::fromLocalFile(shown->file));
}

QStringList GnomeDesktopPicture::watchedFiles() const
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return { QDir(config).filePath(QStringLiteral("dconf/user")),
             QDir(config).filePath(QStringLiteral("glib-2.0/settings/keyfile")) };
}

std::optional<DesktopPictureStampSource> GnomeDesktopPicture::stampSource() const
{
    if (!m_settings)
        return std::nullopt;
    for (const QString &file : watchedFiles()) {
        if (QFileInfo::exists(file))
            return DesktopPictureStampSource { .file = file, .text = {} };
    }
    // Defaults only, as yet: the values themselves tell.
    return DesktopPictureStampSource { .file = {},
                                       .text = stringValue("picture-uri") + QLatin1Char('|')
                                           + (m_hasDarkKey ? stringValue("picture-uri-dark") : QString())
                                           + QLatin1Char('|') + stringValue("picture-options") };
}

} // namespace kit
