/*
 * These tests cover the way from a wallpaper store to one selection, its picture and its
 * signature. Store entries become candidates, the current Space's entry is taken directly when the
 * store has one, and otherwise scores, last use and order decide between the candidates. Some
 * tests read the fixture stores "spaces" and "aerials", others build small entries or temporary
 * folders to isolate one rule. The fixture tests depend on the keys, dates and picture files in
 * those folders, so a change there changes the expected values here.
 */
#include "wallpaper/user_settings_desktop_wallpaper_context_resolver.h"

#include "wallpaper/wallpaper_store_file_source.h"

#include "fake_wallpaper_system_source.h"
#include "property_list_xml.h"
#include "wallpaper_store_test_support.h"

#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

using Resolver = UserSettingsDesktopWallpaperContextResolver;
using Selection = Resolver::WallpaperStoreSelection;
using namespace wallpaper_store_test;

namespace {

// This key sorts before spaceB, and QVariantMap visits its keys in sorted order. The expected
// order of the candidates relies on that.
const QString spaceA = QStringLiteral("4A1B6F1E-0C8D-4C3B-9D55-0F6B2C7A11AA");
const QString spaceB = QStringLiteral("B2C4D6E8-1A3C-4E5F-8A9B-0C1D2E3F4A5B");

// A store that cannot be read gives an empty dictionary and no failure, so lookups in it would
// only yield missing values further on.
QVariantMap storeTree(const char *home)
{
    const std::optional<WallpaperStoreDocument> document = WallpaperStoreFileSource(fixtureHome(home)).storeDocument();
    return document ? document->root.toMap() : QVariantMap();
}

// Noon in UTC, so that comparisons with stored dates do not depend on the time zone of the
// machine.
QDateTime day(int month, int dayOfMonth)
{
    return QDateTime(QDate(2024, month, dayOfMonth), QTime(12, 0), QTimeZone::utc());
}

// The replacement text lets a missing picture show up as a readable mismatch where dereferencing
// the empty optional would be undefined.
QString fileName(const std::optional<QUrl> &url)
{
    return url ? QFileInfo(url->toLocalFile()).fileName() : qs("(none)");
}

} // namespace

// Each row runs the whole selection. The entry of the current Space wins without scoring if the
// screen is known and the store holds that Space; in the other cases the best scored candidate
// wins.
TEST(WallpaperStoreReaderTest, SelectionFromTheSpacesFixture)
{
    const QVariantMap store = storeTree("spaces"); // a binary property list
    ASSERT_FALSE(store.isEmpty());
    const QString folder = fixtureWallpaperFolder("spaces");
    const QUrl allPicture = fixtureFile("spaces", "pictures/all.png");
    struct Case
    {
        const char *name;
        std::optional<kit::ScreenInfo> screen;
        std::optional<QVariant> spaces;
        // The picture that the workspace reports, called W in the row names. It influences only
        // the scored candidates.
        std::optional<QUrl> workspaceURL;
        QString expectedSource;
        const char *expectedPicture;
        // Set only when the current Space was used directly. A scored candidate leaves it empty,
        // even if its source names a Space.
        std::optional<QString> expectedSpace;
    };
    // Worked scores: the display entry in a Space has 800 and the entry for everything 500, and an
    // existing picture adds 100. Without W that is 900 against 600. With W's 10000 the entry for
    // everything reaches 10600 and wins. The defaults of the two Spaces tie at 700 plus 100, and
    // the later last use decides for spaceB.
    const Case cases[] = {
        { "the current Space's entry for the display, without scoring (W names another picture)", screenNumbered(7),
            spacesList(qs("7"), spaceA), allPicture, qs("active-space:") + spaceA + qs(":display:Screen-7"),
            "space-a-display.png", spaceA },
        { "the current Space without an entry for the display: its default", screenNumbered(7), spacesList(qs("7"), spaceB),
            std::nullopt, qs("active-space:") + spaceB + qs(":default"), "space-b-default.png", spaceB },
        { "a current Space the store does not hold: the scored candidates", screenNumbered(7),
            spacesList(qs("7"), qs("unknown")), std::nullopt, qs("spaces:") + spaceA + qs(":display:Screen-7"),
            "space-a-display.png", std::nullopt },
        { "without Spaces the display entry of a Space scores highest", screenNumbered(7), std::nullopt, std::nullopt,
            qs("spaces:") + spaceA + qs(":display:Screen-7"), "space-a-display.png", std::nullopt },
        { "W's picture adds 10000", screenNumbered(7), std::nullopt, allPicture, qs("all-spaces-and-displays"), "all.png",
            std::nullopt },
        { "without a screen: of the two equal defaults the later one", std::nullopt, spacesList(qs("7"), spaceA),
            std::nullopt, qs("spaces:") + spaceB + qs(":default"), "space-b-default.png", std::nullopt },
        { "a screen without entries: the later default again", screenNumbered(8), std::nullopt, std::nullopt,
            qs("spaces:") + spaceB + qs(":default"), "space-b-default.png", std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeWallpaperSystemSource system;
        system.spaces = c.spaces;
        const std::optional<Selection> selection = Resolver::selectFromStore(store, c.screen, c.workspaceURL, folder, system);
        // The lines below dereference the selection, so the test has to stop here if there is
        // none.
        ASSERT_TRUE(selection.has_value());
        EXPECT_EQ(selection->source, c.expectedSource);
        EXPECT_EQ(selection->spaceUUID, c.expectedSpace);
        // The picture must exist on disk here, so this also checks that the fixture's file is
        // found and not merely named.
        EXPECT_EQ(fileName(Resolver::choiceImageURL(selection->choice, folder, true, std::nullopt)), qs(c.expectedPicture));
    }
}

TEST(WallpaperStoreReaderTest, CandidatesOfTheSpacesFixtureInOrder)
{
    const QVariantMap store = storeTree("spaces");
    const QString folder = fixtureWallpaperFolder("spaces");
    const Resolver::DisplayIdentifiers seven = Resolver::displayIdentifiers(screenNumbered(7));
    QStringList sources;
    for (const Selection &selection : Resolver::spaceSelections(store.value(qs("Spaces")).toMap(), seven))
        sources.append(selection.source);
    // Spaces by key; the entry that is no dictionary is skipped.
    EXPECT_EQ(sources, QStringList({ qs("spaces:") + spaceA + qs(":display:Screen-7"), qs("spaces:") + spaceA + qs(":default"),
                           qs("spaces:") + spaceB + qs(":default") }));
    // Without display identifiers no display entry can match, which leaves the defaults of the two
    // Spaces.
    EXPECT_EQ(Resolver::spaceSelections(store.value(qs("Spaces")).toMap(), std::nullopt).size(), 2);

    // The system default's "Choices" begins with a string: the dictionary after it is the choice.
    const std::optional<Selection> systemDefault = Resolver::storeSelection(store.value(qs("SystemDefault")), qs("system-default"));
    ASSERT_TRUE(systemDefault.has_value());
    EXPECT_EQ(fileName(Resolver::choiceImageURL(systemDefault->choice, folder, true, std::nullopt)), qs("system.png"));
    // A missing date stays empty and gets no substitute; the ranking by last use depends on that
    // difference.
    EXPECT_EQ(systemDefault->lastUse, std::nullopt);
    const std::optional<Selection> spaceDefault
        = Resolver::storeSelection(store.value(qs("Spaces")).toMap().value(spaceB).toMap().value(qs("Default")), qs("s"));
    ASSERT_TRUE(spaceDefault.has_value());
    EXPECT_EQ(spaceDefault->lastUse, day(6, 1));
}

// The score follows from the text of the source alone, so the wording of the source is part of the
// contract: a new form that the scoring does not know gets 0. An entry for a display ranks above a
// default, and both rank above the entries outside the Spaces. The active and the scored form of a
// Space source count the same.
TEST(WallpaperStoreReaderTest, SourceScores)
{
    const std::pair<const char *, int> cases[] = {
        { "active-space:U:display:7", 800 },
        { "spaces:U:display:7", 800 },
        { "active-space:U:default", 700 },
        { "spaces:U:default", 700 },
        { "displays:7", 600 },
        { "all-spaces-and-displays", 500 },
        { "system-default", 400 },
        { "something else", 0 },
    };
    for (const auto &[source, score] : cases)
        EXPECT_EQ(Resolver::selectionSourceScore(qs(source)), score) << source;
}

// The tie is made on purpose: the entry for everything has 500 and a missing picture, the system
// default has 400 plus 100 for its existing one. Only then do the dates count, and only after them
// the order.
TEST(WallpaperStoreReaderTest, EqualScoresByLastUseThenOrder)
{
    TemporaryFolder folder;
    folder.touch(qs("system.png"));
    // Only the system default's picture exists: both score 500.
    const auto candidates = [](std::optional<QDateTime> allDate, std::optional<QDateTime> systemDate) {
        const Selection all { .content = {}, .choice = choice({ qs("missing.png") }), .source = qs("all-spaces-and-displays"),
            .lastUse = allDate, .spaceUUID = std::nullopt };
        const Selection system { .content = {}, .choice = choice({ qs("system.png") }), .source = qs("system-default"),
            .lastUse = systemDate, .spaceUUID = std::nullopt };
        // The entry for everything must stay first, since the rows with equal or missing dates
        // expect the first candidate to win.
        return QList<Selection> { all, system };
    };
    struct Case
    {
        const char *name;
        std::optional<QDateTime> allDate, systemDate;
        const char *expected;
    };
    const Case cases[] = {
        { "the later system default", day(1, 1), day(2, 1), "system-default" },
        { "the later entry for everything", day(2, 1), day(1, 1), "all-spaces-and-displays" },
        { "equal dates: the first", day(1, 1), day(1, 1), "all-spaces-and-displays" },
        { "no dates: the first", std::nullopt, std::nullopt, "all-spaces-and-displays" },
        { "any date is later than none", std::nullopt, day(1, 1), "system-default" },
    };
    for (const Case &c : cases) {
        const std::optional<Selection> chosen
            = Resolver::chooseStoreSelection(candidates(c.allDate, c.systemDate), std::nullopt, folder.path());
        ASSERT_TRUE(chosen.has_value()) << c.name;
        EXPECT_EQ(chosen->source, qs(c.expected)) << c.name;
    }
    // Without candidates there is no selection, and no default is made up.
    EXPECT_FALSE(Resolver::chooseStoreSelection({}, std::nullopt, folder.path()));
}

// All identifiers are first compared exactly, and only then by containment in either direction:
// "Display-7" contains the number 7, and "41234" is contained in the descriptor identifier. With
// the keys "07" and "7" the map yields "07" first, so a single pass that accepted containment
// would pick the wrong entry.
TEST(WallpaperStoreReaderTest, DisplayKeysExactlyThenByContainment)
{
    const Resolver::DisplayIdentifiers identifiers { .descriptorId = qs("4268-41234-0-77"), .screenNumber = qs("7"),
        .displayUUID = qs("0a1b2c3d-0000-4000-8000-000000000001") };
    const QVariantMap entry = storeEntry(choice({ qs("a.png") }));
    struct Case
    {
        const char *name;
        QStringList keys;
        std::optional<QString> expectedSource;
    };
    // The empty key in the last row matters because an empty text is contained in every text;
    // without an exception it would match any display.
    const Case cases[] = {
        { "the display UUID in upper case", { qs("0A1B2C3D-0000-4000-8000-000000000001") },
            qs("p:0A1B2C3D-0000-4000-8000-000000000001") },
        { "an exact key before one that contains the number", { qs("07"), qs("7") }, qs("p:7") },
        { "the descriptor identifier before the number", { qs("7"), qs("4268-41234-0-77") }, qs("p:4268-41234-0-77") },
        { "a key that contains the number", { qs("Display-7") }, qs("p:Display-7") },
        { "a key contained in an identifier", { qs("41234") }, qs("p:41234") },
        { "no key names the display", { qs("9"), qs("") }, std::nullopt },
    };
    // QVariantMap sorts the keys, so the order in which a row lists them has no effect on the
    // result.
    for (const Case &c : cases) {
        QVariantMap displays;
        for (const QString &key : c.keys)
            displays.insert(key, entry);
        const std::optional<Selection> selection = Resolver::displaySelection(displays, identifiers, qs("p"));
        EXPECT_EQ(selection ? std::optional(selection->source) : std::nullopt, c.expectedSource) << c.name;
    }
    // A matching key whose entry is unusable: the next candidate is tried.
    const QVariantMap mixed { { qs("7"), qs("not an entry") }, { qs("0A1B2C3D-0000-4000-8000-000000000001"), entry } };
    // The number is tried before the UUID, but its entry is a text and gives no selection, so the
    // search goes on. The source keeps the key as stored, in upper case, although the match
    // ignores case.
    EXPECT_EQ(Resolver::displaySelection(mixed, identifiers, qs("p"))->source, qs("p:0A1B2C3D-0000-4000-8000-000000000001"));
}

// Every level of Desktop, Content and Choices must have the right type, and Choices must hold at
// least one dictionary. A failure at any level gives no selection, not a partly filled one.
TEST(WallpaperStoreReaderTest, EntriesOfTheWrongShapeGiveNoSelection)
{
    const QVariantMap good = storeEntry(choice({ qs("a.png") }));
    const auto desktop = [](const QVariant &content) { return QVariantMap { { qs("Desktop"), content } }; };
    // Builds the value that belongs under "Desktop", so the rows combine it with the lambda above
    // to reach the full nesting.
    const auto withContent = [](const QVariant &choices) { return QVariantMap { { qs("Content"), QVariantMap { { qs("Choices"), choices } } } }; };
    struct Case
    {
        const char *name;
        QVariant entry;
        bool expected;
    };
    const Case cases[] = {
        { "a good entry", good, true },
        { "not a dictionary", qs("entry"), false },
        { "no Desktop", QVariantMap { { qs("Other"), 1 } }, false },
        { "Content that is no dictionary", desktop(QVariantMap { { qs("Content"), qs("x") } }), false },
        { "an empty Choices", desktop(withContent(QVariantList())), false },
        { "Choices without a dictionary", desktop(withContent(QVariantList { qs("a"), 1 })), false },
        { "Choices that is no array", desktop(withContent(QVariantMap())), false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(Resolver::storeSelection(c.entry, qs("s")).has_value(), c.expected) << c.name;

    QVariantMap badDate = good;
    // toMap returns a copy, so the changed dictionary has to be put back under "Desktop" below;
    // otherwise the entry would keep its old content.
    QVariantMap goodDesktop = badDate.value(qs("Desktop")).toMap();
    goodDesktop.insert(qs("LastUse"), qs("2024-01-01"));
    badDate.insert(qs("Desktop"), goodDesktop);
    // A date stored as text is not parsed. It is dropped while the entry itself stays usable, so
    // one bad field does not lose the wallpaper.
    EXPECT_EQ(Resolver::storeSelection(badDate, qs("s"))->lastUse, std::nullopt);
}

// Two URLs count as the same picture if they lead to the same file or if only their file names
// agree, ignoring case. The match by name is loose: pictures of the same name in different folders
// are taken as one.
TEST(WallpaperStoreReaderTest, SamePictureFile)
{
    TemporaryFolder folder;
    const QString picture = folder.touch(qs("pictures/Beach.png"));
    const QString link = folder.filePath(qs("link.png"));
    // The link has a different name from its target, so the row for it can only succeed by
    // following the link. Without the link that row would fail for the wrong reason, hence the
    // assertion.
    ASSERT_TRUE(QFile::link(picture, link));
    struct Case
    {
        const char *name;
        QUrl a, b;
        bool expected;
    };
    const Case cases[] = {
        { "a path below /private", QUrl::fromLocalFile(qs("/private/var/pictures/a.png")),
            QUrl::fromLocalFile(qs("/var/pictures/a.png")), true },
        { "a symbolic link", QUrl::fromLocalFile(link), QUrl::fromLocalFile(picture), true },
        { "the same name in another folder, in another case", QUrl::fromLocalFile(qs("/a/BEACH.png")),
            QUrl::fromLocalFile(picture), true },
        { "other names", QUrl::fromLocalFile(qs("/a/one.png")), QUrl::fromLocalFile(qs("/a/two.png")), false },
        { "/private alone is no prefix", QUrl::fromLocalFile(qs("/privateer/a.png")), QUrl::fromLocalFile(qs("/eer/b.png")),
            false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(Resolver::isSamePictureFile(c.a, c.b), c.expected) << c.name;
}

// The asset named in the configuration leads to a thumbnail or a video below the wallpaper folder.
// An existing thumbnail comes first, then an existing video, then the choice's own files.
TEST(WallpaperStoreReaderTest, AerialPictures)
{
    const QVariantMap store = storeTree("aerials");
    const QString folder = fixtureWallpaperFolder("aerials");
    const QVariantMap spaceDefault = store.value(qs("Spaces")).toMap().value(spaceA).toMap().value(qs("Default")).toMap();
    // Dereferences without a check, so it may only be given entries that are known to yield a
    // selection.
    const auto choiceOf = [](const QVariant &entry) { return Resolver::storeSelection(entry, qs("s"))->choice; };
    struct Case
    {
        const char *name;
        QVariantMap choice;
        // When false, a path may be returned although nothing exists there.
        bool mustExist;
        const char *expected; // below the wallpaper folder
    };
    // ABC has only a video, and it wins even without the requirement, ahead of naming a missing
    // thumbnail. GHI has neither: with the requirement the search moves on to the choice's files
    // and finds fallback.png, without it the nominal path GHI.png is the answer.
    const Case cases[] = {
        { "the thumbnail when it exists (asset under AssetID)", choiceOf(store.value(qs("SystemDefault"))), true,
            "aerials/thumbnails/DEF.png" },
        { "else the video (configuration as data)", choiceOf(store.value(qs("AllSpacesAndDisplays"))), true,
            "aerials/videos/ABC.mov" },
        { "the video also without the requirement", choiceOf(store.value(qs("AllSpacesAndDisplays"))), false,
            "aerials/videos/ABC.mov" },
        { "with neither, an existing file goes on to the files", choiceOf(spaceDefault), true, "pictures/fallback.png" },
        { "with neither, the nominal lookup names the missing thumbnail", choiceOf(spaceDefault), false,
            "aerials/thumbnails/GHI.png" },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Resolver::choiceImageURL(c.choice, folder, c.mustExist, std::nullopt),
            fixtureFile("aerials", c.expected))
            << c.name;
    }
}

// When a choice lists no files, the provider can still name a family of system pictures. The
// provider is trimmed and lower-cased for this, so the blanks and capitals here still lead to
// Sonoma, and the dark preference, the last argument, picks "Sonoma Dark".
TEST(WallpaperStoreReaderTest, FamilyThumbnailsForAProviderWithoutFiles)
{
    const QVariantMap sonoma = choice({}, qs(" Com.Apple.Wallpaper.Choice.Sonoma "));
    EXPECT_EQ(Resolver::choiceImageURL(sonoma, qs("/nowhere"), false, true),
        QUrl::fromLocalFile(qs("/System/Library/Desktop Pictures/.thumbnails/Sonoma Dark.heic")));
    // With the requirement the nominal path is not enough; this expects the system picture to be
    // absent from the machine that runs the test.
    EXPECT_EQ(Resolver::choiceImageURL(sonoma, qs("/nowhere"), true, true), std::nullopt);
    EXPECT_EQ(Resolver::choiceImageURL(choice({}, qs("com.example.other")), qs("/nowhere"), false, true), std::nullopt);
    // Files come first.
    TemporaryFolder folder;
    folder.touch(qs("mine.jpg"));
    // The provider alone would lead to the Sonoma thumbnail, so the result shows that the listed
    // file takes precedence.
    EXPECT_EQ(Resolver::choiceImageURL(choice({ qs("mine.jpg") }, qs("com.apple.wallpaper.choice.sonoma")), folder.path(), true,
                  true),
        folder.url(qs("mine.jpg")));
}

// A configuration may be stored as a dictionary or as property list data with a dictionary at its
// root; both give the same result. Anything else gives an empty dictionary, so callers cannot tell
// a broken configuration from an empty one.
TEST(WallpaperStoreReaderTest, ChoiceConfiguration)
{
    const QVariantMap dictionary { { qs("assetID"), qs("A") } };
    EXPECT_EQ(Resolver::decodedChoiceConfiguration(dictionary), dictionary);
    EXPECT_EQ(Resolver::decodedChoiceConfiguration(xmlPropertyList(dictionary)), dictionary);
    EXPECT_EQ(Resolver::decodedChoiceConfiguration(xmlPropertyList(QVariantList { 1 })), QVariantMap());
    EXPECT_EQ(Resolver::decodedChoiceConfiguration(QByteArray("bplist00 broken")), QVariantMap());
    EXPECT_EQ(Resolver::decodedChoiceConfiguration(qs("text")), QVariantMap());
}

// The signature joins its present parts with "#" in the order options, provider, configuration,
// files. Options and configuration enter as a digest of their bytes as stored, so other bytes with
// the same meaning can give another signature.
TEST(WallpaperStoreReaderTest, SignatureParts)
{
    const QVariantMap store = storeTree("aerials");
    const QString folder = fixtureWallpaperFolder("aerials");
    const Selection asData = *Resolver::storeSelection(store.value(qs("AllSpacesAndDisplays")), qs("s"));
    const QByteArray configuration = asData.choice.value(qs("Configuration")).toByteArray();
    // Without these bytes there would be no digest part to check, and the comparison below would
    // say nothing about it.
    ASSERT_FALSE(configuration.isEmpty());
    EXPECT_EQ(Resolver::selectionSignature(asData, folder),
        qs("provider:com.apple.wallpaper.choice.aerials#config:") + Resolver::fnv1aHexDigest(configuration));

    // A configuration kept as a dictionary adds nothing, though its files are still found.
    const Selection asDictionary
        = *Resolver::storeSelection(store.value(qs("Spaces")).toMap().value(spaceA).toMap().value(qs("Default")), qs("s"));
    // The signature uses the resolved path, so the expected one is resolved too; otherwise the
    // test would depend on whether the fixture folder is reached through a symbolic link.
    const QString fallback = QFileInfo(fixtureFile("aerials", "pictures/fallback.png").toLocalFile()).canonicalFilePath();
    EXPECT_EQ(Resolver::selectionSignature(asDictionary, folder),
        qs("provider:com.apple.wallpaper.choice.aerials#files:") + fallback);

    // Options first; files sorted; the provider lower-cased but not trimmed.
    const QByteArray options = encodedOptions({ { qs("style"), QVariantMap { { qs("selectedID"), qs("dark") } } } });
    // The files are given in reverse, and the expected "/a/1.png|/b/2.png" shows the sorting,
    // which keeps the signature independent of the stored order. The blanks around the provider
    // are kept, unlike in the lookup of family thumbnails.
    const Selection everything = *Resolver::storeSelection(
        storeEntry(choice({ qs("/b/2.png"), qs("/a/1.png") }, qs(" Com.X ")), std::nullopt, options), qs("s"));
    EXPECT_EQ(Resolver::selectionSignature(everything, folder),
        qs("options:") + Resolver::fnv1aHexDigest(options) + qs("#provider: com.x #files:/a/1.png|/b/2.png"));

    const Selection nothing = *Resolver::storeSelection(storeEntry(QVariantMap { { qs("Provider"), qs("") } }), qs("s"));
    // An empty provider adds no part, and with no other part the signature is absent and not an
    // empty text.
    EXPECT_EQ(Resolver::selectionSignature(nothing, folder), std::nullopt);
}
