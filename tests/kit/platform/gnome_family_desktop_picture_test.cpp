// Cinnamon's and MATE's background keys through GSettings, on the keyfile backend in a fresh config folder
// and the desktops' schemas (the keys read here) compiled into a fresh folder.
#include "../bounded_event_loop.h"

#include "kit/platform/gnome/gnome_family_desktop_picture.h"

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
using kit::GnomeFamilyDesktopPicture;

// Neither schema below has a key per screen, so one screen is enough for every picture() call in
// this file.
const kit::DesktopPictureScreen screen { .index = 0, .name = QStringLiteral("HDMI-1"), .geometry = QRect(0, 0, 1920, 1080) };

// The tests set the enum keys by number, so the values here matter as much as the nicks: 0 is
// "none" and 3 is "scaled". Defaults are GVariant text, which is why the strings carry quotes of
// their own inside the tags. The two desktops differ in the picture key: Cinnamon holds a URI in
// picture-uri, MATE a plain path in picture-filename.
const char *schemas = R"(<schemalist>
  <enum id="test.BackgroundStyle">
    <value nick="none" value="0"/><value nick="wallpaper" value="1"/><value nick="centered" value="2"/>
    <value nick="scaled" value="3"/><value nick="stretched" value="4"/><value nick="zoom" value="5"/>
    <value nick="spanned" value="6"/>
  </enum>
  <enum id="test.BackgroundShading">
    <value nick="horizontal" value="0"/><value nick="vertical" value="1"/><value nick="solid" value="2"/>
  </enum>
  <schema id="org.cinnamon.desktop.background" path="/org/cinnamon/desktop/background/">
    <key name="picture-uri" type="s"><default>''</default></key>
    <key name="picture-options" enum="test.BackgroundStyle"><default>'zoom'</default></key>
    <key name="primary-color" type="s"><default>'#000000'</default></key>
    <key name="secondary-color" type="s"><default>'#000000'</default></key>
    <key name="color-shading-type" enum="test.BackgroundShading"><default>'solid'</default></key>
  </schema>
  <schema id="org.mate.background" path="/org/mate/desktop/background/">
    <key name="picture-filename" type="s"><default>''</default></key>
    <key name="picture-options" enum="test.BackgroundStyle"><default>'zoom'</default></key>
    <key name="primary-color" type="s"><default>'#58589191bcbc'</default></key>
    <key name="secondary-color" type="s"><default>'#3a3a5f5f8c8c'</default></key>
    <key name="color-shading-type" enum="test.BackgroundShading"><default>'vertical'</default></key>
  </schema>
</schemalist>)";

// Gives each test its own compiled schemas and a real picture file, and keeps the settings handles
// that open() hands out until TearDown has undone what was written through them.
class GnomeFamilyDesktopPictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // GIO picks its settings backend once per process, at the first use.
        qputenv("GSETTINGS_BACKEND", "keyfile");
        // glib-compile-schemas only picks up files that end in .gschema.xml.
        QFile file(folder.filePath(QStringLiteral("desktops.gschema.xml")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(schemas);
        // Closing flushes the text to disk before another process reads it.
        file.close();
        // Leaves gschemas.compiled beside the XML, where open() and the class under test look for
        // it. A tool that is not installed also gives a result other than 0, and the failed
        // assertion then skips the test's body.
        ASSERT_EQ(QProcess::execute(QStringLiteral("glib-compile-schemas"), { folder.path() }), 0);
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(picture));
    }
    // What the keyfile backend stores lives outside `folder`, so each key goes back to its default
    // here, or the next test in this process would start from this one's values.
    void TearDown() override
    {
        for (GSettings *settings : opened) {
            GSettingsSchema *schema = nullptr;
            // This hands over a reference to the schema, given back below.
            g_object_get(settings, "settings-schema", &schema, nullptr);
            gchar **keys = g_settings_schema_list_keys(schema);
            for (gchar **key = keys; *key; ++key)
                g_settings_reset(settings, *key);
            g_strfreev(keys);
            g_settings_schema_unref(schema);
            // Waits until the resets are written out, while the handle still exists.
            g_settings_sync();
            g_object_unref(settings);
        }
    }
    // The desktop's own handle on its keys, as its settings panel writes them.
    GSettings *open(const char *schemaId)
    {
        // With no parent source, a schema installed on the machine cannot answer in place of the
        // test's own. The id must name one of the schemas compiled in SetUp, as the lookup gives
        // null for others.
        GSettingsSchemaSource *source = g_settings_schema_source_new_from_directory(
            QFile::encodeName(folder.path()).constData(), nullptr, FALSE, nullptr);
        GSettingsSchema *found = g_settings_schema_source_lookup(source, schemaId, FALSE);
        // Null for the backend and the path means the process's default backend and the path the
        // schema itself names.
        GSettings *settings = g_settings_new_full(found, nullptr, nullptr);
        g_settings_schema_unref(found);
        g_settings_schema_source_unref(source);
        // The list owns the reference from here on: callers use the handle but must not unref it.
        opened.append(settings);
        return settings;
    }

    QTemporaryDir folder;
    // Initialised from `folder`, so it has to stay declared after it.
    const QString picture = folder.filePath(QStringLiteral("a.png"));
    QList<GSettings *> opened;
};

TEST_F(GnomeFamilyDesktopPictureTest, ReadsEachDesktopsKeysAndAnnouncesTheirChanges)
{
    // Both are built before anything is written, so the answers below have to come from the keys'
    // current values.
    GnomeFamilyDesktopPicture cinnamon(GnomeFamilyDesktopPicture::cinnamon(), folder.path());
    GnomeFamilyDesktopPicture mate(GnomeFamilyDesktopPicture::mate(), folder.path());
    ASSERT_TRUE(cinnamon.hasSchema());
    ASSERT_TRUE(mate.hasSchema());

    GSettings *cinnamonKeys = open("org.cinnamon.desktop.background");
    g_settings_set_string(cinnamonKeys, "picture-uri", QUrl::fromLocalFile(picture).toString().toUtf8().constData());
    g_settings_set_string(cinnamonKeys, "primary-color", "#1d3f8a");
    // picture-options was left at its default "zoom", which reads as fill, and the "solid" shading
    // keeps the secondary colour out.
    EXPECT_EQ(cinnamon.picture(screen, {}),
              DesktopPictureAnswer::picture(QUrl::fromLocalFile(picture), kit::DesktopPicturePlacement::fill,
                                            QColor(0x1d, 0x3f, 0x8a)));

    // MATE's defaults: no picture file, a vertical gradient between its two blues.
    GSettings *mateKeys = open("org.mate.background");
    g_settings_set_enum(mateKeys, "picture-options", 0);
    const DesktopPictureAnswer gradient = mate.picture(screen, {});
    EXPECT_EQ(gradient.kind, DesktopPictureAnswer::Kind::color);
    // Halfway between #5891bc and #3a5f8c: (0x58 + 0x3a) / 2 = 0x49, (0x91 + 0x5f) / 2 = 0x78 and
    // (0xbc + 0x8c) / 2 = 0xa4.
    EXPECT_EQ(gradient.color.name(), QStringLiteral("#4978a4"));

    BoundedEventLoop loop;
    // Connected before the writes, so that an announcement made during them is not missed.
    QObject::connect(&mate, &kit::DesktopPictureBackend::changed, [&] { loop.quit(); });
    // The picture has to be named as well: with an empty file name the new option would have
    // nothing to place.
    g_settings_set_string(mateKeys, "picture-filename", picture.toUtf8().constData());
    g_settings_set_enum(mateKeys, "picture-options", 3);
    EXPECT_TRUE(loop.exec());
    EXPECT_EQ(mate.picture(screen, {}).placement, kit::DesktopPicturePlacement::fit);
}

TEST(GnomeFamilyDesktopPicture, WithoutTheSchemaKnowsNothingAndStaysUp)
{
    QTemporaryDir empty;
    GnomeFamilyDesktopPicture mate(GnomeFamilyDesktopPicture::mate(), empty.path());
    EXPECT_FALSE(mate.hasSchema());
    // GLib ends the process when g_settings_new() is given a schema that is not installed, so
    // reaching this line is part of the test.
    EXPECT_EQ(mate.picture(screen, {}), DesktopPictureAnswer::unknown());
    EXPECT_EQ(mate.stampSource(), std::nullopt);
}

} // namespace
