/*
 * Runs the whole resolution, from a store document and the system's answers to the finished
 * context with picture, colour, appearance, Space and variant token. Most tests put a fake system
 * source or the file-backed source with a fixture home in front of the resolver and compare what
 * comes out. W in the row names is the desktop picture the system reports for the screen, handed
 * in as workspaceURL; much of the file settles when it wins over the store's own choice. The
 * remaining tests call single helpers for scheme colours, provider addresses, precedence and the
 * system default picture.
 */
#include "wallpaper/user_settings_desktop_wallpaper_context_resolver.h"

#include "wallpaper/wallpaper_store_file_source.h"

#include "fake_wallpaper_system_source.h"
#include "support/media_fixtures.h"
#include "wallpaper_store_test_support.h"

#include <QFile>
#include <QFileInfo>

using Resolver = UserSettingsDesktopWallpaperContextResolver;
using Context = Resolver::DesktopWallpaperContext;
using namespace wallpaper_store_test;

namespace {

// The fake keys its desktop pictures by this number, so the screen passed to the resolver must
// carry the same one to get its W.
const quint32 screenNumber = 1;

// Encodes options whose only content is a chosen style, such as "dynamic", which marks a wallpaper
// that changes by itself.
QByteArray style(const char *id)
{
    return encodedOptions({ { qs("style"), QVariantMap { { qs("selectedID"), qs(id) } } } });
}

// Encodes options that carry a colour and nothing else. The key "tint" has no special role, since
// the search finds "components" below other keys too.
QByteArray colourOptions(double red, double green, double blue)
{
    return encodedOptions({ { qs("tint"), QVariantMap { { qs("components"), QVariantList { red, green, blue } } } } });
}

// A store whose only entry is for all Spaces and displays, with its files below `folder`.
class StoreFixture
{
public:
    // Keeps a reference, so the folder has to outlive the fixture. The tests declare the folder
    // first, which makes it the last to be destroyed.
    explicit StoreFixture(const TemporaryFolder &folder)
        : m_folder(folder)
    {
    }

    // Builds a new system for each call, so nothing but the dark flag carries over from one row to
    // the next.
    std::optional<Context> resolve(const QStringList &files, const std::optional<QString> &provider,
        const std::optional<QUrl> &workspaceURL, const std::optional<QByteArray> &options = std::nullopt)
    {
        FakeWallpaperSystemSource system;
        // Relative file names are looked up below this folder: "picture.png" means
        // store/picture.png in the temporary folder.
        system.document = WallpaperStoreDocument {
            .root = QVariantMap { { qs("AllSpacesAndDisplays"), storeEntry(choice(files, provider), std::nullopt, options) } },
            .folder = m_folder.filePath(qs("store")) };
        // Without a URL the screen gets no entry at all, which is how a row says that there is no
        // W.
        if (workspaceURL)
            system.desktopPictures.insert(screenNumber, *workspaceURL);
        system.dark = dark;
        return Resolver::resolve(screenNumbered(screenNumber), system);
    }

    // Copied into the system on each call, so it has to be set before resolve(). It stays light
    // unless a test changes it.
    bool dark = false;

private:
    const TemporaryFolder &m_folder;
};

// An absent context gives an empty result, so a table can expect "no context" and a path in the
// same column.
std::optional<QString> imagePath(const std::optional<Context> &context)
{
    if (!context)
        return std::nullopt;
    return context->imageURL.isLocalFile() ? context->imageURL.toLocalFile() : context->imageURL.toString();
}

} // namespace

TEST(WallpaperContextResolverTest, ImageChoiceRules)
{
    TemporaryFolder folder;
    const QString picture = folder.touch(qs("store/picture.png"));
    // Made as a file, not a folder, so its extension alone marks it as a container.
    const QString container = folder.touch(qs("store/Pack.madesktop"));
    const QString storeFolder = folder.makeFolder(qs("store/folder"));
    const QString missingStoreFile = folder.filePath(qs("store/missing.png"));
    const QUrl desktop = QUrl::fromLocalFile(folder.touch(qs("w/desktop.jpg")));
    const QString defaultPicture = folder.touch(qs("w/System/Library/CoreServices/DefaultDesktop.heic"));
    // The link's own name says nothing about a default picture. The rule can apply only if the
    // resolver follows the link to its target.
    ASSERT_TRUE(QFile::link(defaultPicture, folder.filePath(qs("w/current.heic"))));
    const QUrl defaultLink = folder.url(qs("w/current.heic"));
    const QUrl missingDesktop = folder.url(qs("w/missing.jpg"));
    const QUrl desktopFolder = QUrl::fromLocalFile(folder.makeFolder(qs("w/pictures")));
    const QUrl desktopSlideshow = QUrl::fromLocalFile(folder.touch(qs("w/Holiday.slideshow")));
    const QString sonoma = qs("com.apple.wallpaper.choice.sonoma");
    const QString pictures = qs("com.example.pictures");

    struct Case
    {
        const char *name;
        QStringList files;
        std::optional<QString> provider;
        std::optional<QUrl> workspaceURL;
        std::optional<QByteArray> options;
        std::optional<QString> expected;
    };
    // The leading numbers give the order of the rules. With picture.png in the store and
    // desktop.jpg as W, the Sonoma provider gives picture.png, another provider desktop.jpg, and
    // that same provider with the dynamic style picture.png again. W is unusable when it is
    // missing, a folder, a container or the system default picture; a plain store file then wins.
    // Against a store container even an unusable W is kept, and the store's container, folder or
    // missing file is returned only when there is no W. A colour alone makes no context for an
    // ordinary provider.
    const Case cases[] = {
        { "1: a plain store file and a usable W: the store's for a system family", { qs("picture.png") }, sonoma, desktop,
            std::nullopt, picture },
        { "1: W for any other provider", { qs("picture.png") }, pictures, desktop, std::nullopt, desktop.toLocalFile() },
        { "1: the store's for a wallpaper that changes by itself", { qs("picture.png") }, pictures, desktop, style("dynamic"),
            picture },
        { "2: a usable W over a store folder", { qs("folder") }, sonoma, desktop, std::nullopt, desktop.toLocalFile() },
        { "3: the store's when W is the system default picture (through a link)", { qs("picture.png") }, pictures,
            defaultLink, std::nullopt, picture },
        { "3: the store's when W is missing", { qs("picture.png") }, pictures, missingDesktop, std::nullopt, picture },
        { "3: the store's when W is a folder", { qs("picture.png") }, pictures, desktopFolder, std::nullopt, picture },
        { "3: the store's when W is a container", { qs("picture.png") }, pictures, desktopSlideshow, std::nullopt, picture },
        { "4: an unusable W over a store container", { qs("Pack.madesktop") }, pictures, missingDesktop, std::nullopt,
            missingDesktop.toLocalFile() },
        { "5: without W the nominal container", { qs("Pack.madesktop") }, pictures, std::nullopt, std::nullopt, container },
        { "5: without W the nominal folder", { qs("folder") }, pictures, std::nullopt, std::nullopt, storeFolder },
        { "5: without W the nominal missing file", { qs("missing.png") }, pictures, std::nullopt, std::nullopt,
            missingStoreFile },
        { "6: no file and no W: no context", {}, pictures, std::nullopt, colourOptions(0.2, 0.4, 0.6), std::nullopt },
    };
    StoreFixture store(folder);
    for (const Case &c : cases)
        EXPECT_EQ(imagePath(store.resolve(c.files, c.provider, c.workspaceURL, c.options)), c.expected) << c.name;

    // The store's context carries its token and no Space (the entry is not a Space's own).
    const std::optional<Context> context = store.resolve({ qs("picture.png") }, sonoma, desktop);
    ASSERT_TRUE(context.has_value());
    EXPECT_EQ(context->spaceUUID, std::nullopt);
    // The token joins its parts with "#". Without options the provider's name takes the front
    // place that the options digest has otherwise, so it appears twice here. The path is canonical
    // because the temporary folder may itself be reached through a link, and the plain path would
    // then differ.
    EXPECT_EQ(context->wallpaperVariantToken,
        qs("provider:") + sonoma + qs("#files:") + QFileInfo(picture).canonicalFilePath() + qs("#provider:") + sonoma);
    EXPECT_FALSE(context->usesRepresentativeColorSampling);
    EXPECT_FALSE(context->requiresPeriodicSampling);
}

TEST(WallpaperContextResolverTest, WithoutAStoreTheContextComesFromWAlone)
{
    TemporaryFolder folder;
    const QUrl desktop = QUrl::fromLocalFile(folder.touch(qs("desktop.jpg")));
    // The fields not named keep their defaults, and the whole context is compared. A colour, token
    // or flag that slipped in without a store would therefore fail the test.
    const Context expected { .imageURL = desktop, .spaceUUID = qs("space-1") };
    // Makes a separate source for each row. The document is taken by value and moved in, so the
    // table itself stays unchanged.
    const auto systemWith = [&](std::optional<WallpaperStoreDocument> document) {
        auto system = std::make_unique<FakeWallpaperSystemSource>();
        system->document = std::move(document);
        system->desktopPictures.insert(screenNumber, desktop);
        system->spaces = spacesList(qs("1"), qs("space-1"));
        return system;
    };
    struct Case
    {
        const char *name;
        std::optional<WallpaperStoreDocument> document;
    };
    // Three different ways for the store to yield nothing: it is absent, its root has the wrong
    // type, or its root is an empty dictionary. Each must lead to the same context.
    const Case cases[] = {
        { "no store", std::nullopt },
        { "a store whose top level is no dictionary", WallpaperStoreDocument { .root = QVariantList {}, .folder = folder.path() } },
        { "a store without an entry", WallpaperStoreDocument { .root = QVariantMap {}, .folder = folder.path() } },
    };
    for (const Case &c : cases) {
        const auto system = systemWith(c.document);
        EXPECT_EQ(Resolver::resolve(screenNumbered(screenNumber), *system), expected) << c.name;
        // Without a screen there is no key to look up a W with, so the picture known for screen 1
        // must not be used.
        EXPECT_EQ(Resolver::resolve(std::nullopt, *system), std::nullopt) << c.name;
        EXPECT_EQ(Resolver::resolve(screenNumbered(2), *system), std::nullopt) << c.name << ": no W";
    }

    // The store-file backend in a home folder without a store.
    WallpaperStoreFileSource files(folder.path(), { .desktopPictureURL = [&](const kit::ScreenInfo &) { return desktop; },
                                                      .managedDisplaySpaces = {}, .systemPrefersDarkAppearance = {} });
    EXPECT_EQ(Resolver::resolve(screenNumbered(screenNumber), files), (Context { .imageURL = desktop }));
}

TEST(WallpaperContextResolverTest, TheSystemAppearanceFillsInWhatTheOptionsLeaveOpen)
{
    TemporaryFolder folder;
    folder.touch(qs("store/picture.png"));
    // A picker without "selectedID" means that the user can choose an appearance but the options
    // do not say which. That is the case in which the system is asked.
    const QByteArray picker = encodedOptions({ { qs("appearance"), QVariantMap { { qs("picker"), QVariantMap() } } } });
    const QByteArray chosenDark = encodedOptions({ { qs("appearance"), QVariantMap { { qs("picker"), QVariantMap() },
                                                                         { qs("selectedID"), qs("Dark") } } } });
    struct Case
    {
        const char *name;
        QByteArray options;
        bool systemDark;
        std::optional<bool> prefersDark;
        bool fromSystem;
    };
    // The third row sets the system to light and the selection to dark, so a result of true can
    // come only from the options. The fourth sets the system to dark without a picker and expects
    // no preference, so the system's appearance is not used merely because it is known.
    const Case cases[] = {
        { "a picker without a selection, in dark mode", picker, true, true, true },
        { "a picker without a selection, in light mode", picker, false, false, true },
        { "a selection says it itself", chosenDark, false, true, false },
        { "no picker: no preference", style("plain"), true, std::nullopt, false },
    };
    StoreFixture store(folder);
    for (const Case &c : cases) {
        store.dark = c.systemDark;
        const std::optional<Context> context = store.resolve({ qs("picture.png") }, std::nullopt, std::nullopt, c.options);
        // Leaves the test before the context is read below; an empty optional must not be
        // dereferenced.
        ASSERT_TRUE(context.has_value()) << c.name;
        EXPECT_EQ(context->prefersDarkVariant, c.prefersDark) << c.name;
        EXPECT_EQ(context->variantComesFromSystemAppearanceFallback, c.fromSystem) << c.name;
    }
    store.dark = true;
    // The digest is taken over the encoded option bytes, so the expected value is computed from
    // the same picker. The appearance found through the system enters the token too, so switching
    // between light and dark changes it. With no provider set, that part is missing.
    EXPECT_EQ(store.resolve({ qs("picture.png") }, std::nullopt, std::nullopt, picker)->wallpaperVariantToken,
        qs("options:") + Resolver::fnv1aHexDigest(picker) + qs("#files:")
            + QFileInfo(folder.filePath(qs("store/picture.png"))).canonicalFilePath() + qs("#appearance:dark"));
}

TEST(WallpaperContextResolverTest, TintedMacintoshFromTheXmlFixture)
{
    TemporaryFolder folder;
    const QUrl desktop = QUrl::fromLocalFile(folder.touch(qs("desktop.jpg")));
    // Reads the same fixture home each time and varies just the two answers of the system, so
    // differences between the results below come from the appearance or from W.
    const auto resolve = [&](bool dark, std::optional<QUrl> workspaceURL) {
        WallpaperStoreFileSource system(fixtureHome("macintosh"),
            { .desktopPictureURL = [=](const kit::ScreenInfo &) { return workspaceURL; },
                .managedDisplaySpaces = {}, .systemPrefersDarkAppearance = [=] { return dark; } });
        return Resolver::resolve(screenNumbered(screenNumber), system);
    };

    // Dark: the scheme's orange at 12 %; no file and no W, so the provider's address.
    const std::optional<Context> dark = resolve(true, std::nullopt);
    ASSERT_TRUE(dark.has_value());
    EXPECT_EQ(dark->imageURL, QUrl(qs("wallpaper-provider://com.apple.wallpaper.choice.macintosh")));
    // The dark shade of orange is 255, 159, 10. At 12 % that is about 0.12, 0.075 and 0.005.
    expectColorNear(dark->representativeColor, 0.12, 0.12 * 159 / 255, 0.12 * 10 / 255);
    EXPECT_TRUE(dark->usesRepresentativeColorSampling);
    EXPECT_EQ(dark->prefersDarkVariant, true);
    EXPECT_TRUE(dark->variantComesFromSystemAppearanceFallback);
    ASSERT_TRUE(dark->wallpaperVariantToken.has_value());
    EXPECT_TRUE(dark->wallpaperVariantToken->startsWith(qs("options:")));
    // The digest of the options in the middle is not spelled out here, so the token is checked at
    // both ends. The end also fixes the order of the parts: appearance, provider, scheme.
    EXPECT_TRUE(dark->wallpaperVariantToken->endsWith(
        qs("#appearance:dark#provider:com.apple.wallpaper.choice.macintosh#colorscheme:orange")));

    // Light: halfway to mid-grey; with a W, the W is the picture and the colour still stands for it.
    const std::optional<Context> light = resolve(false, desktop);
    ASSERT_TRUE(light.has_value());
    EXPECT_EQ(light->imageURL, desktop);
    // Each channel is 55 % of the light orange 255, 149, 0 plus 0.225, which is 45 % of mid-grey.
    // That gives about 0.775, 0.546 and 0.225.
    expectColorNear(light->representativeColor, 0.225 + 0.55, 0.225 + 0.55 * 149 / 255, 0.225);
    // The flag stays on although there is a real picture now, since that picture does not show the
    // tint of the scheme.
    EXPECT_TRUE(light->usesRepresentativeColorSampling);
}

TEST(WallpaperContextResolverTest, ProviderAddress)
{
    struct Case
    {
        const char *name;
        std::optional<QString> provider;
        const char *expected;
    };
    // The provider's name becomes the host of the address. A slash would end the host and start a
    // path, so "Com.Vendor/Live/Sky" turns into "com.vendor-live-sky". A blank is not allowed in a
    // host, and such a name falls back to "unknown".
    const Case cases[] = {
        { "lower-cased, slashes made dashes", qs("Com.Vendor/Live/Sky"), "wallpaper-provider://com.vendor-live-sky" },
        { "no provider", std::nullopt, "wallpaper-provider://unknown" },
        { "no valid address", qs("com vendor"), "wallpaper-provider://unknown" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(Resolver::wallpaperProviderURL(c.provider), QUrl(qs(c.expected))) << c.name;

    // A family thumbnail that is missing, a colour and no W: the provider's address, its slash replaced.
    TemporaryFolder folder;
    StoreFixture store(folder);
    // The name with its suffix still counts as a Sonoma provider. For an ordinary provider the
    // same input, a colour without file and W, gives no context at all.
    const std::optional<Context> context
        = store.resolve({}, qs("com.apple.wallpaper.choice.sonoma/Extra"), std::nullopt, colourOptions(0.2, 0.4, 0.6));
    ASSERT_TRUE(context.has_value());
    EXPECT_EQ(context->imageURL, QUrl(qs("wallpaper-provider://com.apple.wallpaper.choice.sonoma-extra")));
    expectColorNear(context->representativeColor, 0.2, 0.4, 0.6);
    EXPECT_TRUE(context->usesRepresentativeColorSampling);

    // W when it is there (here the system default picture), but never for Tahoe, which keeps its thumbnail.
    const QUrl defaultPicture = QUrl::fromLocalFile(folder.touch(qs("CoreServices/DefaultDesktop.jpg")));
    // Against a plain store file the default picture is unusable as W. Here the alternative is a
    // mere provider address, so it is good enough.
    EXPECT_EQ(store.resolve({}, qs("com.apple.wallpaper.choice.sonoma"), defaultPicture, colourOptions(0.2, 0.4, 0.6))->imageURL,
        defaultPicture);
    const std::optional<Context> tahoe
        = store.resolve({}, qs("com.apple.NeptuneOneExtension"), std::nullopt, colourOptions(0.2, 0.4, 0.6));
    ASSERT_TRUE(tahoe.has_value());
    // Compares the name alone; it is the neutral picture, which stands first in the Tahoe list.
    EXPECT_EQ(tahoe->imageURL.fileName(), qs("thumbnail.heic"));
    // The options carry a colour, but it must not replace the thumbnail. The picture is to be
    // sampled again from time to time instead.
    EXPECT_FALSE(tahoe->usesRepresentativeColorSampling);
    EXPECT_TRUE(tahoe->requiresPeriodicSampling);
}

TEST(WallpaperContextResolverTest, TintedSchemeColours)
{
    struct Case
    {
        const char *name;
        const char *scheme;
        std::optional<QColor> base;
        std::optional<bool> dark;
        std::optional<std::array<double, 3>> expected;
    };
    const QColor base = QColor::fromRgbF(0.2f, 0.4f, 0.6f);
    // Dark multiplies each channel by 0.12: grey 0.7, 0.7, 0.77 gives 0.084, 0.084, 0.0924. Light
    // takes 55 % of it and adds 0.225: 0.7 becomes 0.385 + 0.225 = 0.61. The base 0.2, 0.4, 0.6
    // without a preference goes the light way to 0.335, 0.445, 0.555. In the dark_gray row the
    // base would have given 0.024 for red, so 0.0198 shows that the name was used.
    const Case cases[] = {
        { "a named colour, dark: 12 %", "Gray", std::nullopt, true, std::array { 0.084, 0.084, 0.0924 } },
        { "a named colour, light: toward mid-grey", "Gray", std::nullopt, false, std::array { 0.61, 0.61, 0.6485 } },
        { "the name wins over the base", "dark_gray", base, true, std::array { 0.0198, 0.018, 0.018 } },
        { "an unknown name uses the base, no preference counts as light", "teal", base, std::nullopt,
            std::array { 0.335, 0.445, 0.555 } },
        { "neither name nor base", "teal", std::nullopt, true, std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QColor> color = Resolver::tintedColorSchemeColor(qs(c.scheme), c.base, c.dark);
        if (!c.expected) {
            EXPECT_FALSE(color.has_value());
            continue;
        }
        expectColorNear(color, (*c.expected)[0], (*c.expected)[1], (*c.expected)[2]);
    }
}

TEST(WallpaperContextResolverTest, AutomaticStyleColourFromThePicture)
{
    // Built without callbacks, so there is neither a W nor a system appearance, and picture and
    // colour have to come from the fixture's store alone.
    WallpaperStoreFileSource system(fixtureHome("automatic"));
    const std::optional<Context> context = Resolver::resolve(screenNumbered(screenNumber), system);
    ASSERT_TRUE(context.has_value());
    EXPECT_EQ(context->imageURL, fixtureFile("automatic", "pictures/teal.png"));
    expectColorNear(context->representativeColor, 0.0, 128.0 / 255, 128.0 / 255);
    // The colour was taken from the picture itself, so it does not replace the picture the way a
    // scheme's colour does.
    EXPECT_FALSE(context->usesRepresentativeColorSampling);
    EXPECT_EQ(context->prefersDarkVariant, std::nullopt);
    EXPECT_TRUE(context->wallpaperVariantToken->endsWith(qs("#provider:com.example.pictures#style:automatic")));

    const QUrl teal = fixtureFile("automatic", "pictures/teal.png");
    const QUrl pictures = fixtureFile("automatic", "pictures");
    TemporaryFolder folder;
    const QUrl notAPicture = QUrl::fromLocalFile(folder.touch(qs("text.png"), "text"));
    // A folder is accepted as well; the colour then comes from a picture inside it.
    EXPECT_TRUE(Resolver::automaticStyleRepresentativeColor(pictures, qs("automatic"), std::nullopt, std::nullopt))
        << "a folder's picture";
    // The picture is readable, so the style is the sole reason for the empty result here and in
    // the next check.
    EXPECT_FALSE(Resolver::automaticStyleRepresentativeColor(teal, qs("dynamic"), std::nullopt, std::nullopt));
    EXPECT_FALSE(Resolver::automaticStyleRepresentativeColor(teal, std::nullopt, std::nullopt, std::nullopt));
    // With the right style it is now the file that fails, first because it is missing, then
    // because its text cannot be decoded as a picture.
    EXPECT_FALSE(Resolver::automaticStyleRepresentativeColor(folder.url(qs("missing.png")), qs("automatic"), true, std::nullopt));
    EXPECT_FALSE(Resolver::automaticStyleRepresentativeColor(notAPicture, qs("automatic"), true, std::nullopt));
}

TEST(WallpaperContextResolverTest, StoreChoicePrecedence)
{
    // The two differ in a single flag, so the pair of rows for com.example.pictures shows that the
    // flag alone can give the store's choice precedence.
    const Resolver::WallpaperOptionMetadata still;
    const Resolver::WallpaperOptionMetadata changing { .requiresPeriodicSampling = true };
    struct Case
    {
        const char *name;
        std::optional<QString> provider;
        Resolver::WallpaperOptionMetadata metadata;
        bool expected;
    };
    // The provider's name is trimmed and lower-cased before it is compared. The row
    // com.example.dynamic.sky shows that a name can count as dynamic without belonging to one of
    // the system's families.
    const Case cases[] = {
        { "aerials", qs("com.apple.wallpaper.choice.aerials"), still, true },
        { "a family, with blanks and capitals", qs("  COM.APPLE.WALLPAPER.CHOICE.MACINTOSH\n"), still, true },
        { "a dynamic provider", qs("com.example.dynamic.sky"), still, true },
        { "Tahoe", qs("com.apple.NeptuneOneExtension"), still, true },
        { "another provider", qs("com.example.pictures"), still, false },
        { "another provider that changes by itself", qs("com.example.pictures"), changing, true },
        { "no provider", std::nullopt, still, false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(Resolver::storeChoiceTakesPrecedence(c.provider, c.metadata), c.expected) << c.name;
}

TEST(WallpaperContextResolverTest, SystemDefaultDesktopPicture)
{
    TemporaryFolder folder;
    const QString picture = folder.touch(qs("System/Library/CoreServices/DefaultDesktop.heic"));
    ASSERT_TRUE(QFile::link(picture, folder.filePath(qs("today.heic"))));
    EXPECT_TRUE(Resolver::isSystemDefaultDesktopPicture(QUrl::fromLocalFile(picture)));
    // The link is called today.heic, so only its target can identify it.
    EXPECT_TRUE(Resolver::isSystemDefaultDesktopPicture(folder.url(qs("today.heic"))));
    // Nothing exists at this path, so it cannot be resolved on disk and has to be judged as text
    // once the dot component is removed.
    EXPECT_TRUE(Resolver::isSystemDefaultDesktopPicture(QUrl::fromLocalFile(qs("/x/CoreServices/./DefaultDesktop.jpg"))));
    EXPECT_FALSE(Resolver::isSystemDefaultDesktopPicture(QUrl::fromLocalFile(qs("/x/CoreServices/DefaultDesktop.png"))));
    // The folder's name must match as a whole. A plain comparison of the path's end with
    // "CoreServices/DefaultDesktop.heic" would wrongly accept MyCoreServices.
    EXPECT_FALSE(Resolver::isSystemDefaultDesktopPicture(QUrl::fromLocalFile(qs("/x/MyCoreServices/DefaultDesktop.heic"))));
}

TEST(WallpaperContextResolverTest, TheCurrentSpaceEntryFromTheBinaryFixture)
{
    // Only the Spaces callback is set. It names the current Space for display "7", which has to
    // agree with the screen number passed to resolve() below.
    WallpaperStoreFileSource system(fixtureHome("spaces"),
        { .desktopPictureURL = {},
            .managedDisplaySpaces = [] { return spacesList(qs("7"), qs("4A1B6F1E-0C8D-4C3B-9D55-0F6B2C7A11AA")); },
            .systemPrefersDarkAppearance = {} });
    const std::optional<Context> context = Resolver::resolve(screenNumbered(7), system);
    ASSERT_TRUE(context.has_value());
    EXPECT_EQ(context->imageURL, fixtureFile("spaces", "pictures/space-a-display.png"));
    // The entry belongs to this Space, so the context carries its identifier. An entry for all
    // Spaces and displays leaves the field empty.
    EXPECT_EQ(context->spaceUUID, qs("4A1B6F1E-0C8D-4C3B-9D55-0F6B2C7A11AA"));
    // There are neither options nor a provider here, so the token starts with the files and has no
    // further part.
    EXPECT_EQ(context->wallpaperVariantToken,
        qs("files:") + QFileInfo(fixtureFile("spaces", "pictures/space-a-display.png").toLocalFile()).canonicalFilePath());
}
