#pragma once

// A face for the gallery tests: a name, category, tagline and introduced version of the test's choosing,
// drawn as a flat colour of its own (so that snapshots tell the cards apart) and counting its snapshots.
#include "faces/core/clock_face.h"
#include "faces/core/face_registry.h"

#include <QColor>

#include <memory>
#include <optional>

struct GalleryFaceSpec
{
    const char *id;
    const char *name;
    FaceCategory category = FaceCategory::numeric;
    const char *tagline = "";
    std::optional<QString> introducedInVersion = std::nullopt;
    QColor color = QColor(0x2A, 0x6F, 0xDB);
};

struct GalleryFaceLog
{
    int snapshots = 0;
};

FaceRegistry::Entry galleryTestFaceEntry(const GalleryFaceSpec &spec, std::shared_ptr<GalleryFaceLog> log = nullptr);
