#pragma once

#include "kit/media/image_source_backend.h"
#include "kit/media/video_frame_reader.h"

#include <QString>

#include <memory>

namespace kit {

// Decoders that only some users need (libheif for HEIC pictures, FFmpeg for video wallpapers) are built as
// modules of their own, "<name>.so", so that their libraries are mapped only into a process that opens such
// a file. A module exports one C function, `tovira_media_module` (MediaModuleEntry), and answers with the
// table below when the host's interface version is the one it was built for.

// Bumped whenever MediaModuleInterface, or a type it passes (ImageSourceBackend, VideoFrameBackend and what
// their calls take), changes: a module built against another version is refused.
inline constexpr int mediaModuleInterfaceVersion = 1;

struct MediaModuleInterface
{
    // First, so that a host of any version can read it. mediaModuleInterfaceVersion of the module's build.
    int version = 0;
    // sizeof(MediaModuleInterface) of the module's build.
    int size = 0;
    // What the module decodes; null for what it does not. Each answers none where the file cannot be read.
    std::unique_ptr<ImageSourceBackend> (*openImageSource)(const QString &path) = nullptr;
    std::unique_ptr<VideoFrameBackend> (*openVideoFrames)(const QString &path) = nullptr;
};

// Loads decoder modules. Only a file of the given name in the folder of the running executable is ever
// loaded (the build tree puts the modules beside `tovira`, the tests and the benchmarks), never one found
// through the environment or a relative path. Thread-safe.
class MediaModule
{
public:
    // The interface of the module `name` ("tovira-heif" for the file tovira-heif.so), loaded at the first
    // ask for that name and kept for the life of the process. Null when the file is missing, does not
    // load, lacks the entry point or answers for another interface version; the reason is logged once
    // (category "Media") and later asks answer null at once.
    static const MediaModuleInterface *shared(const QString &name);

    // Loads the module file at `absolutePath` (nothing is searched) and returns its interface, kept loaded
    // for the life of the process; null, with the reason in `error`, on the failures above or when the
    // path is not absolute.
    static const MediaModuleInterface *load(const QString &absolutePath, QString *error = nullptr);

    // The folder modules are looked up in: that of the running executable (symbolic links resolved).
    static QString directory();

    MediaModule() = delete;
};

} // namespace kit

extern "C" {
// The one function a module exports: its interface when `hostVersion` is the interface version it was built
// for, else null.
typedef const kit::MediaModuleInterface *(*MediaModuleEntry)(int hostVersion);
}
