#pragma once

// Registers the factory of every built-in face with FaceRegistry: the one place that knows the concrete
// face types. Called once at start, before FaceRegistry::shared() is first used, by the app and by the
// test and bench programs that make faces. Main thread.
void registerBuiltInFaces();
