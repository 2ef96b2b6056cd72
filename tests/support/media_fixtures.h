#pragma once

// Image and video files for the media tests and benchmarks, written on the fly: HEIC through libheif's
// encoder (in a program of its own, heif_fixture_writer), videos through the ffmpeg program, JPEG and PNG
// through Qt.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

#include <utility>

namespace media_fixtures {

// Writes `bytes` to `path`, making its folders; returns the path (empty when it cannot be written).
QString writeFile(const QString &path, const QByteArray &bytes);

// A picture of `size` that is easy to tell apart: `color` with a white band across the top quarter.
QImage picture(const QSize &size, const QColor &color);

// An XMP packet with one rdf:Description carrying `properties` (name, value) under `prefix`, bound to
// `namespaceUri`; each value is written as an attribute.
QByteArray xmpPacket(const QString &prefix, const QString &namespaceUri,
    const QList<std::pair<QString, QString>> &properties);

// A baseline TIFF holding `pages` one after the other (uncompressed 8-bit RGB, one strip per page), as a
// scanner or an image editor writes a multi-page file.
QByteArray multiPageTiff(const QList<QImage> &pages);

struct HeifFile
{
    QList<QImage> images;
    // Which image the file names primary.
    int primary = 0;
    // XMP metadata attached to image 0, when not empty.
    QByteArray xmp;
    // The longer side of a thumbnail embedded for every image; none when 0.
    int thumbnailSize = 0;
};

// Whether HEIC files can be written here (libheif with an HEVC encoder).
bool canWriteHeif();
bool writeHeif(const QString &path, const HeifFile &file);

// Whether the ffmpeg program is installed.
bool canMakeVideo();
// Runs ffmpeg with `filterGraph` (a lavfi graph ending in one video output) into `path` (MPEG-4 Part 2
// video in an MP4/QuickTime container). False on failure, with ffmpeg's messages in `errors`.
bool makeVideo(const QString &path, const QString &filterGraph, QString *errors = nullptr);
// Copies the video `source` to `target` with a display matrix that turns it by `degrees` (ffmpeg's
// "rotate" stream tag, which ffmpeg's own player shows turned counter-clockwise).
bool rotateVideo(const QString &source, const QString &target, int degrees, QString *errors = nullptr);

} // namespace media_fixtures
