#pragma once

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

// Compares a rendered image with an approved PNG kept in the repository.
//
// The images match when they have the same pixel size and no channel of any pixel (premultiplied ARGB)
// differs by more than `tolerance` (0…255) in more than `maxDifferingFraction` of the pixels; small
// differences of antialiasing and font rasterisation between machines stay within that. On a mismatch
// (or a missing approved file) the actual image and a diff (differing pixels red over a faded copy) are
// written beside the build's test output, under "approved-image-failures/", and their paths are in the
// failure message.
//
// With the environment variable TOVIRA_APPROVE_IMAGES set to 1 the actual image is written over the
// approved file instead, and the comparison passes: re-approve after a deliberate change of the look,
// then look at the new files before committing them.
struct ApprovedImageOptions
{
    int tolerance = 24;
    double maxDifferingFraction = 0.0002;
};

testing::AssertionResult matchesApprovedImage(
    const QImage &actual, const QString &approvedPath, const ApprovedImageOptions &options = {});
