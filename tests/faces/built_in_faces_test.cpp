#include "faces/built_in_faces.h"

#include "faces/core/face_registry.h"

#include <gtest/gtest.h>

namespace {

// Every face of the order has its type registered, and the face made for an identifier carries it.
TEST(BuiltInFacesTest, EveryFaceOfTheOrderIsRegisteredAndCarriesItsIdentifier)
{
    const FaceRegistry &registry = FaceRegistry::shared();
    EXPECT_EQ(registry.allFaces().size(), registry.faceIds().size());
    for (const QString &id : registry.faceIds()) {
        SCOPED_TRACE(id.toStdString());
        const ClockFace *face = registry.face(id);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->id(), id);
        const std::unique_ptr<ClockFace> made = registry.makeFace(id);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->id(), id);
        EXPECT_NE(made.get(), face);
    }
}

} // namespace
