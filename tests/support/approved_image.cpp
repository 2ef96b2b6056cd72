/*
 * Decides whether a rendered image is close enough to a stored PNG or, in approving mode, stores
 * the rendering as the new reference. The checks run from cheap to costly and each can end the
 * call: an empty rendering, a missing reference, a different size, then a count of differing
 * pixels. Both images are first converted to the same 32-bit format, which is what lets their scan
 * lines be read as QRgb values.
 */
#include "approved_image.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

bool approving()
{
    // Just the exact text "1" counts; an unset variable reads as an empty string and leaves the
    // comparison on.
    return qEnvironmentVariable("TOVIRA_APPROVE_IMAGES") == QLatin1String("1");
}

QString failureFolder()
{
    // Resolved against the working directory of the test process. Creating a folder that already
    // exists succeeds, so this may be called for every path.
    const QString folder = QDir::current().absoluteFilePath(QStringLiteral("approved-image-failures"));
    QDir().mkpath(folder);
    return folder;
}

int channelDifference(QRgb a, QRgb b)
{
    // The largest of the four differences, not their sum: channels that are off by 10, 3, 0 and 0
    // give 10.
    return std::max({ std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
        std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b)) });
}

} // namespace

testing::AssertionResult matchesApprovedImage(
    const QImage &rendered, const QString &approvedPath, const ApprovedImageOptions &options)
{
    // Tested before approving mode, so an empty rendering cannot replace a good reference.
    if (rendered.isNull())
        return testing::AssertionFailure() << "no image was rendered for " << approvedPath.toStdString();
    // Pixels are compared, not points: the ratio is set only on what is saved (setting it copies the image).
    const QImage actual = rendered.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The image is taken by value, so the changed ratio stays out of the caller's copy.
    const auto save = [](QImage image, const QString &path) {
        image.setDevicePixelRatio(1);
        return image.save(path, "PNG");
    };
    if (approving()) {
        QDir().mkpath(QFileInfo(approvedPath).absolutePath());
        if (!save(actual, approvedPath))
            return testing::AssertionFailure() << "could not write " << approvedPath.toStdString();
        return testing::AssertionSuccess() << "approved " << approvedPath.toStdString();
    }

    const QString base = QFileInfo(approvedPath).completeBaseName();
    const QString actualPath = failureFolder() + QLatin1Char('/') + base + QStringLiteral(".actual.png");
    QImage approved(approvedPath);
    if (approved.isNull()) {
        save(actual, actualPath);
        return testing::AssertionFailure()
            << "no approved image " << approvedPath.toStdString() << "; the actual one is "
            << actualPath.toStdString() << " (TOVIRA_APPROVE_IMAGES=1 approves it)";
    }
    approved = approved.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // This has to come before the pixel loops: they index both images by the size of the actual
    // one and would run past the end of a smaller reference.
    if (approved.size() != actual.size()) {
        save(actual, actualPath);
        return testing::AssertionFailure()
            << "size " << actual.width() << "x" << actual.height() << " differs from the approved "
            << approved.width() << "x" << approved.height() << " of " << approvedPath.toStdString()
            << "; the actual image is " << actualPath.toStdString();
    }

    // Counted first; the diff picture is only made for a failure (most comparisons pass, and copying a
    // 4K image for nothing doubled the cost of a snapshot test).
    const auto differs = [&](int x, int y) {
        const auto *a = reinterpret_cast<const QRgb *>(actual.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(approved.constScanLine(y));
        return channelDifference(a[x], b[x]);
    };
    qint64 differing = 0;
    int largest = 0;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const int difference = differs(x, y);
            largest = std::max(largest, difference);
            if (difference > options.tolerance)
                ++differing;
        }
    }
    // The fraction is cut down to a whole number: 1920x1080 at 0.0002 gives 414.72, so 414 pixels
    // may differ, while 50x50 gives 0.5 and allows none.
    const qint64 allowed = qint64(double(actual.width()) * actual.height() * options.maxDifferingFraction);
    if (differing <= allowed)
        return testing::AssertionSuccess();
    QImage diff = actual.copy();
    {
        // The inner scope ends the painter before the pixels are written directly through
        // scanLine().
        QPainter fade(&diff);
        fade.fillRect(diff.rect(), QColor(255, 255, 255, 200));
    }
    for (int y = 0; y < actual.height(); ++y) {
        auto *d = reinterpret_cast<QRgb *>(diff.scanLine(y));
        for (int x = 0; x < actual.width(); ++x) {
            // Compares the untouched actual image again, not the faded copy being painted.
            if (differs(x, y) > options.tolerance)
                d[x] = qRgba(255, 0, 0, 255);
        }
    }
    const QString diffPath = failureFolder() + QLatin1Char('/') + base + QStringLiteral(".diff.png");
    save(actual, actualPath);
    save(diff, diffPath);
    return testing::AssertionFailure()
        << differing << " pixels differ by more than " << options.tolerance << " (largest " << largest << ", "
        << allowed << " allowed) from " << approvedPath.toStdString() << "; actual "
        << actualPath.toStdString() << ", diff " << diffPath.toStdString();
}
