/*
 * Checks the face registry from two sides. The first tests run against the shared registry and
 * compare it with an order and cadence table kept here, so a change to the real list has to be
 * repeated in this file. The fixture tests build a small registry from fake faces, which lets them
 * check instance ownership and entries without a factory, whatever the shared registry can build.
 * The remaining tests cover a factory returning the wrong face, an empty list, and the text form
 * of the cadence values.
 */
#include "faces/core/face_registry.h"

#include "fake_face.h"

#include <gtest/gtest.h>

namespace {

struct OrderRow
{
    const char *id;
    ScreenSaverCadence cadence;
};

constexpr auto seconds = ScreenSaverCadence::seconds;
constexpr auto minutes = ScreenSaverCadence::minutes;

// The gallery order and the screen-saver cadences, written out independently of the registry's table.
const OrderRow galleryOrder[] = {
    { "flip-type", seconds },
    { "xlarge-right", seconds },
    { "type-blocks", seconds },
    { "stencil", seconds },
    { "classic-lcd", seconds },
    { "metro-timetable", minutes },
    { "serif-quote", seconds },
    { "minimal-analog", seconds },
    { "bauhaus", seconds },
    { "pixel-weather", minutes },
    { "code", seconds },
    { "lunar-phase", seconds },
    { "kilo-time", minutes },
    { "hourglass", seconds },
    { "circle-progress", seconds },
    { "linear-sweep", seconds },
    { "grid-dots", minutes },
    { "monochrome-matrix-calendar", minutes },
    { "pixel-matrix", seconds },
    { "word-clock", minutes },
    { "binary-clock", seconds },
    { "hex-matrix", seconds },
};

// Whole lists are compared, so a missing, extra or swapped id fails. Adding a face means a new row
// in the table above and a new count both here and in the full-walk test below, where 22 is also
// written out.
TEST(FaceRegistryTest, ListsTheTwentyTwoFacesInGalleryOrderWithTheirCadences)
{
    const FaceRegistry &registry = FaceRegistry::shared();
    QStringList expected;
    for (const OrderRow &row : galleryOrder)
        expected.append(QString::fromLatin1(row.id));
    EXPECT_EQ(registry.faceIds(), expected);
    EXPECT_EQ(registry.screenSaverCadenceByFaceId().size(), 22);
    for (const OrderRow &row : galleryOrder)
        EXPECT_EQ(registry.screenSaverCadence(QString::fromLatin1(row.id)), row.cadence) << row.id;
}

// An id may be listed without a face behind it, so a null result is skipped here. What must hold
// is that a non-null face reports the very id used to look it up, for the kept instance and for a
// fresh one alike.
TEST(FaceRegistryTest, EveryFaceItHandsOutCarriesTheIdentifierItWasAskedFor)
{
    const FaceRegistry &registry = FaceRegistry::shared();
    for (const QString &id : registry.faceIds()) {
        if (const ClockFace *face = registry.face(id)) {
            EXPECT_EQ(face->id(), id);
        }
        if (const std::unique_ptr<ClockFace> face = registry.makeFace(id)) {
            EXPECT_EQ(face->id(), id);
        }
    }
}

TEST(FaceRegistryTest, NextAndPreviousWalkTheOrderAndWrapAround)
{
    const FaceRegistry &registry = FaceRegistry::shared();
    struct Case
    {
        const char *name;
        const char *id;
        const char *next;
        const char *previous;
    };
    // A retired id is resolved before its neighbours are looked up: "barcode" becomes
    // "pixel-weather", whose neighbours are "code" and "bauhaus". An id that matches nothing,
    // including an empty or differently cased one, gives the first face going forward and the last
    // going backward.
    const Case cases[] = {
        { "first", "flip-type", "xlarge-right", "hex-matrix" },
        { "last", "hex-matrix", "flip-type", "binary-clock" },
        { "middle", "pixel-weather", "code", "bauhaus" },
        { "retired alias", "barcode", "code", "bauhaus" },
        { "unknown", "no-such-face", "flip-type", "hex-matrix" },
        { "letter case matters", "Flip-Type", "flip-type", "hex-matrix" },
        { "empty", "", "flip-type", "hex-matrix" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(registry.nextFaceId(QString::fromLatin1(c.id)), c.next);
        EXPECT_EQ(registry.previousFaceId(QString::fromLatin1(c.id)), c.previous);
    }
}

TEST(FaceRegistryTest, AWalkAroundTheWholeOrderComesBackToTheStart)
{
    const FaceRegistry &registry = FaceRegistry::shared();
    QString forward = FaceRegistry::defaultFaceId();
    QString backward = FaceRegistry::defaultFaceId();
    QStringList seen;
    // The id is recorded before stepping, so the list starts with the default face and ends with
    // "hex-matrix". The 22nd step then wraps both directions back to "flip-type"; a walk that
    // skipped or repeated a face would spoil the recorded list.
    for (int step = 0; step < 22; ++step) {
        seen.append(forward);
        forward = registry.nextFaceId(forward);
        backward = registry.previousFaceId(backward);
    }
    EXPECT_EQ(forward, "flip-type");
    EXPECT_EQ(backward, "flip-type");
    EXPECT_EQ(seen, registry.faceIds());
}

// Cadence lookup goes through the alias, so "barcode" reports the minutes of "pixel-weather", and
// an unknown id falls back to seconds. Faces have no such fallback: unknown, wrongly cased and
// empty ids yield null, so callers must check the pointer.
TEST(FaceRegistryTest, RetiredAndUnknownIdentifiersResolve)
{
    const FaceRegistry &registry = FaceRegistry::shared();
    EXPECT_EQ(FaceRegistry::resolveLegacyFaceId(QStringLiteral("barcode")), "pixel-weather");
    EXPECT_EQ(FaceRegistry::resolveLegacyFaceId(QStringLiteral("code")), "code");
    EXPECT_EQ(registry.screenSaverCadence(QStringLiteral("word-clock")), ScreenSaverCadence::minutes);
    EXPECT_EQ(registry.screenSaverCadence(QStringLiteral("barcode")), ScreenSaverCadence::minutes);
    EXPECT_EQ(registry.screenSaverCadence(QStringLiteral("no-such-face")), ScreenSaverCadence::seconds);
    for (const char *id : { "no-such-face", "FLIP-TYPE", "" }) {
        EXPECT_EQ(registry.makeFace(QString::fromLatin1(id)), nullptr) << id;
        EXPECT_EQ(registry.face(QString::fromLatin1(id)), nullptr) << id;
    }
}

// A registry over faces of the tests' own, standing for face types that exist.
class FaceRegistryFactoryTest : public ::testing::Test
{
protected:
    // With hasFactory false the factory stays empty, which is how an entry is listed without a
    // buildable face. The lambda copies faceId because the registry calls it long after this
    // function has returned.
    static FaceRegistry::Entry entry(const char *id, ScreenSaverCadence cadence, bool hasFactory = true)
    {
        const QString faceId = QString::fromLatin1(id);
        FaceRegistry::Factory make;
        if (hasFactory)
            make = [faceId] { return std::make_unique<FakeFace>(faceId); };
        return { faceId, cadence, make };
    }

    // GoogleTest constructs the fixture anew for each test, so instances the registry keeps in one
    // test are not seen by another.
    FaceRegistry registry { {
        entry("flip-type", seconds), entry("pixel-weather", minutes),
        entry("word-clock", minutes, false), // listed, its type not built yet
    } };
};

// One instance is requested by the retired id and one by the current id, so the test also shows
// that both reach the same factory. Neither pointer may equal the registry's own instance, since
// the caller owns and may destroy what makeFace returns.
TEST_F(FaceRegistryFactoryTest, MakeFaceBuildsAFreshInstanceEveryTime)
{
    std::unique_ptr<ClockFace> first = registry.makeFace(QStringLiteral("barcode"));
    std::unique_ptr<ClockFace> second = registry.makeFace(QStringLiteral("pixel-weather"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->id(), "pixel-weather");
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(first.get(), registry.face(QStringLiteral("pixel-weather")));
}

// Here the alias and the current id must give the same pointer. The list of all faces holds these
// same instances in registry order and leaves out "word-clock", which has no factory, so it has
// two elements for three entries.
TEST_F(FaceRegistryFactoryTest, FaceReturnsTheRegistrysOwnInstance)
{
    const ClockFace *face = registry.face(QStringLiteral("barcode"));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->id(), "pixel-weather");
    EXPECT_EQ(registry.face(QStringLiteral("pixel-weather")), face);
    EXPECT_EQ(
        registry.allFaces(), (QList<const ClockFace *> { registry.face(QStringLiteral("flip-type")), face }));
}

// Navigation and cadence depend on the entry alone, so a walk can land on an id for which no face
// can be made.
TEST_F(FaceRegistryFactoryTest, AListedFaceWithoutItsTypeIsNoFaceButStaysInTheOrder)
{
    EXPECT_EQ(registry.makeFace(QStringLiteral("word-clock")), nullptr);
    EXPECT_EQ(registry.face(QStringLiteral("word-clock")), nullptr);
    EXPECT_EQ(registry.nextFaceId(QStringLiteral("pixel-weather")), "word-clock");
    EXPECT_EQ(registry.nextFaceId(QStringLiteral("word-clock")), "flip-type");
    EXPECT_EQ(registry.screenSaverCadence(QStringLiteral("word-clock")), ScreenSaverCadence::minutes);
}

// The entry is named "stencil" but its factory builds "bauhaus". Both lookups return null instead
// of passing on a face whose id differs from the requested one.
TEST(FaceRegistryEdgeTest, AFactoryThatMakesAnotherFaceIsRefused)
{
    const FaceRegistry registry({ { QStringLiteral("stencil"), seconds,
        [] { return std::make_unique<FakeFace>(QStringLiteral("bauhaus")); } } });
    EXPECT_EQ(registry.face(QStringLiteral("stencil")), nullptr);
    EXPECT_EQ(registry.makeFace(QStringLiteral("stencil")), nullptr);
}

// With no entry to wrap to, both directions hand back the given id unchanged, even though it is
// not listed.
TEST(FaceRegistryEdgeTest, AnEmptyOrderWalksNowhere)
{
    const FaceRegistry registry(QList<FaceRegistry::Entry> {});
    EXPECT_EQ(registry.nextFaceId(QStringLiteral("code")), "code");
    EXPECT_EQ(registry.previousFaceId(QStringLiteral("code")), "code");
}

// Raw values are matched exactly, so "Minutes" with a capital letter gives no value. The list of
// cases also fixes their order, seconds before minutes.
TEST(ScreenSaverCadenceTest, RawValuesAreTheCaseNames)
{
    EXPECT_EQ(allCases<ScreenSaverCadence>(), (QList<ScreenSaverCadence> { seconds, minutes }));
    EXPECT_EQ(rawValue(ScreenSaverCadence::minutes), "minutes");
    EXPECT_EQ(fromRawValue<ScreenSaverCadence>(QStringLiteral("seconds")), seconds);
    EXPECT_FALSE(fromRawValue<ScreenSaverCadence>(QStringLiteral("Minutes")).has_value());
}

} // namespace
