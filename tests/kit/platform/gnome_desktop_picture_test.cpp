// GNOME's background setting through GSettings, on the keyfile backend in a fresh config folder and a
// schema compiled into a fresh folder.
#include "../bounded_event_loop.h"

#include "kit/platform/gnome/gnome_desktop_picture.h"
#include "kit/test_clock.h"

#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using kit::DesktopPictureAnswer;
using kit::DesktopPictureScreen;

const DesktopPictureScreen screen { .index = 0, .name = QStringLiteral("HDMI-1"), .geometry = QRect(0, 0, 1920, 1080) };

// The background schema as the desktop ships it, with only the keys read here.
const char *schema = R"(<schemalist>
  <enum id="org.gnome.desktop.GDesktopBackgroundStyle">
    <value nick="none" value="0"/><value nick="zoom" value="5"/>
  </enum>
  <schema id="org.gnome.desktop.background" path="/org/gnome/desktop/background/">
    <key name="picture-uri" type="s"><default>''</default></key>
    <key name="picture-uri-dark" type="s"><default>''</default></key>
    <key name="picture-options" enum="org.gnome.desktop.GDesktopBackgroundStyle"><default>'zoom'</default></key>
  </schema>
</schemalist>)";

// The fixture writes settings through its own GSettings object while the backend under test reads
// through another. They meet in the keyfile backend of the process, which is why the tests share
// values and have to clean up after themselves.
class GnomeDesktopPictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // GIO picks its settings backend once per process, at the first use.
        qputenv("GSETTINGS_BACKEND", "keyfile");
        // glib-compile-schemas only takes files whose names end in .gschema.xml.
        QFile file(schemas.filePath(QStringLiteral("org.gnome.desktop.background.gschema.xml")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(schema);
        // Closed before the compiler runs, so that the whole schema is on disk.
        file.close();
        // Writes gschemas.compiled into the same folder, the file that GIO loads in the next step.
        ASSERT_EQ(QProcess::execute(QStringLiteral("glib-compile-schemas"), { schemas.path() }), 0);
        // The null parent limits the lookup to this folder, so a schema installed on the system
        // cannot stand in.
        GSettingsSchemaSource *source = g_settings_schema_source_new_from_directory(
            QFile::encodeName(schemas.path()).constData(), nullptr, FALSE, nullptr);
        GSettingsSchema *found = g_settings_schema_source_lookup(source, "org.gnome.desktop.background", FALSE);
        // The null arguments select the default backend and the path given in the schema.
        settings = g_settings_new_full(found, nullptr, nullptr);
        // The settings object keeps its own reference to the schema, so this one and the source
        // can be released.
        g_settings_schema_unref(found);
        g_settings_schema_source_unref(source);
    }
    void TearDown() override
    {
        // Values outlive the settings object in the backend; without the resets the next test
        // would start with this one's pictures.
        g_settings_reset(settings, "picture-uri");
        g_settings_reset(settings, "picture-uri-dark");
        g_settings_reset(settings, "picture-options");
        // Waits until the resets are written out.
        g_settings_sync();
        g_object_unref(settings);
    }
    void set(const char *key, const QString &value)
    {
        g_settings_set_string(settings, key, value.toUtf8().constData());
    }

    QTemporaryDir schemas;
    QTemporaryDir pictures;
    GSettings *settings = nullptr;
};

TEST_F(GnomeDesktopPictureTest, ReadsTheLightOrDarkPictureAndOptions)
{
    kit::GnomeDesktopPicture gnome(schemas.path());
    ASSERT_TRUE(gnome.hasSchema());
    const QUrl light = QUrl::fromLocalFile(QStringLiteral("/p/light.png"));
    const QUrl dark = QUrl::fromLocalFile(QStringLiteral("/p/dark.png"));
    struct Case
    {
        const char *name;
        QString uri, darkUri, options;
        bool darkAppearance;
        DesktopPictureAnswer expected;
    };
    // A dark appearance without a dark picture shows the light one. The option none wins over
    // pictures that are set. An empty or remote address gives unknown, which unlike none leaves
    // room for a fallback.
    const QList<Case> cases = {
        { "light", light.toString(), dark.toString(), "zoom", false, DesktopPictureAnswer::picture(light) },
        { "dark", light.toString(), dark.toString(), "zoom", true, DesktopPictureAnswer::picture(dark) },
        { "dark without a dark picture", light.toString(), "", "zoom", true, DesktopPictureAnswer::picture(light) },
        { "options none", light.toString(), dark.toString(), "none", false, DesktopPictureAnswer::none() },
        { "no picture set", "", "", "zoom", false, DesktopPictureAnswer::unknown() },
        { "not a file", "https://example.invalid/a.png", "", "zoom", false, DesktopPictureAnswer::unknown() },
    };
    for (const Case &c : cases) {
        set("picture-uri", c.uri);
        set("picture-uri-dark", c.darkUri);
        // The numbers are those of the enum in the schema above: 0 is none, 5 is zoom.
        g_settings_set_enum(settings, "picture-options", c.options == QLatin1String("none") ? 0 : 5);
        EXPECT_EQ(gnome.picture(screen, { .dark = c.darkAppearance, .workspace = {} }), c.expected) << c.name;
    }
}

TEST_F(GnomeDesktopPictureTest, AnnouncesAChangedSetting)
{
    kit::GnomeDesktopPicture gnome(schemas.path());
    BoundedEventLoop loop;
    // Connected before the value is written, so the announcement cannot be missed.
    QObject::connect(&gnome, &kit::DesktopPictureBackend::changed, [&] { loop.quit(); });
    set("picture-uri", QUrl::fromLocalFile(QStringLiteral("/p/new.png")).toString());
    EXPECT_TRUE(loop.exec());
}

TEST_F(GnomeDesktopPictureTest, ATimedBackgroundAnnouncesItsNextPictureWhenItComes)
{
    // 08:30 is the middle of a.jpg's hour, which leaves 30 minutes until b.jpg.
    kit::TestClock clock(QDateTime(QDate(2025, 1, 1), QTime(8, 30)));
    QFile xml(pictures.filePath(QStringLiteral("timed.xml")));
    ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
    xml.write(R"(<background>
        <starttime><year>2025</year><month>1</month><day>1</day><hour>8</hour><minute>0</minute><second>0</second></starttime>
        <static><duration>3600</duration><file>a.jpg</file></static>
        <static><duration>3600</duration><file>b.jpg</file></static></background>)");
    xml.close();
    kit::GnomeDesktopPicture gnome(schemas.path());
    set("picture-uri", QUrl::fromLocalFile(xml.fileName()).toString());
    int changes = 0;
    QObject::connect(&gnome, &kit::DesktopPictureBackend::changed, [&] { ++changes; });
    // The relative name a.jpg is resolved against the folder of timed.xml.
    EXPECT_EQ(gnome.picture(screen, {}), DesktopPictureAnswer::picture(QUrl::fromLocalFile(pictures.filePath("a.jpg"))));
    // Moves to 08:59, one minute short of the change, where nothing may be announced yet. The next
    // step reaches 09:00 exactly and has to bring a single announcement.
    clock.advance(29 * 60);
    EXPECT_EQ(changes, 0);
    clock.advance(60);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(gnome.picture(screen, {}), DesktopPictureAnswer::picture(QUrl::fromLocalFile(pictures.filePath("b.jpg"))));
}

// Uses no fixture, so its folder holds no compiled schema. GIO aborts the process when settings
// are created for a schema it cannot find, so reaching the checks at all is part of the test.
TEST(GnomeDesktopPicture, WithoutTheSchemaKnowsNothingAndStaysUp)
{
    QTemporaryDir empty;
    kit::GnomeDesktopPicture gnome(empty.path());
    EXPECT_FALSE(gnome.hasSchema());
    EXPECT_EQ(gnome.picture(screen, {}), DesktopPictureAnswer::unknown());
    EXPECT_EQ(gnome.stampSource(), std::nullopt);
}

} // namespace
