// Linked into the test programs that make the built-in faces: they register them before any test runs,
// as the app does at start.
#include "faces/built_in_faces.h"

namespace {

const bool registered = (registerBuiltInFaces(), true);

} // namespace
