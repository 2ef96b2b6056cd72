#include "approved_image.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

bool approving()
{
    return qEnvironmentVariable("TOVIRA_APPROVE_IMAGES") == QLatin1String("1");
}

QString failureFolder()
{
    const QString folder = QDir::current().absoluteFilePath(QStringLiteral("approved-image-failures"));
    QDir().mkpath(folder);
    return folder;
}

int channelDifference(QRgb a, QRgb b)
{
    return std::max({ std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
        std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b)) });
}

} // namespace

testing::AssertionResult matchesApprovedImage(
    const QImage &rendered, const QString &approvedPath, const ApprovedImageOptions &options)
{
    if (rendered.isNull())
        return testing::AssertionFailure() << "no image was rendered for " << approvedPath.toStdString();
    QImage actual = rendered.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    actual.setDevicePixelRatio(1);
    if (approving()) {
        QDir().mkpath(QFileInfo(approvedPath).absolutePath());
        if (!actual.save(approvedPath, "PNG"))
            return testing::AssertionFailure() << "could not write " << approvedPath.toStdString();
        return testing::AssertionSuccess() << "approved " << approvedPath.toStdString();
    }

    const QString base = QFileInfo(approvedPath).completeBaseName();
    const QString actualPath = failureFolder() + QLatin1Char('/') + base + QStringLiteral(".actual.png");
    QImage approved(approvedPath);
    if (approved.isNull()) {
        actual.save(actualPath, "PNG");
        return testing::AssertionFailure() << "no approved image " << approvedPath.toStdString()
                                           << "; the actual one is " << actualPath.toStdString()
                                           << " (TOVIRA_APPROVE_IMAGES=1 approves it)";
    }
    approved = approved.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (approved.size() != actual.size()) {
        actual.save(actualPath, "PNG");
        return testing::AssertionFailure()
            << "size " << actual.width() << "x" << actual.height() << " differs from the approved "
            << approved.width() << "x" << approved.height() << " of " << approvedPath.toStdString()
            << "; the actual image is " << actualPath.toStdString();
    }

    QImage diff = actual.copy();
    {
        QPainter fade(&diff);
        fade.fillRect(diff.rect(), QColor(255, 255, 255, 200));
    }
    qint64 differing = 0;
    int largest = 0;
    for (int y = 0; y < actual.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(actual.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(approved.constScanLine(y));
        auto *d = reinterpret_cast<QRgb *>(diff.scanLine(y));
        for (int x = 0; x < actual.width(); ++x) {
            const int difference = channelDifference(a[x], b[x]);
            largest = std::max(largest, difference);
            if (difference > options.tolerance) {
                ++differing;
                d[x] = qRgba(255, 0, 0, 255);
            }
        }
    }
    const qint64 allowed = qint64(double(actual.width()) * actual.height() * options.maxDifferingFraction);
    if (differing <= allowed)
        return testing::AssertionSuccess();
    const QString diffPath = failureFolder() + QLatin1Char('/') + base + QStringLiteral(".diff.png");
    actual.save(actualPath, "PNG");
    diff.save(diffPath, "PNG");
    return testing::AssertionFailure() << differing << " pixels differ by more than " << options.tolerance
                                       << " (largest " << largest << ", " << allowed << " allowed) from "
                                       << approvedPath.toStdString() << "; actual "
                                       << actualPath.toStdString() << ", diff " << diffPath.toStdString();
}
