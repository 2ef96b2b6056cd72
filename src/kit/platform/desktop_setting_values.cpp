/*
 * Turns the raw text of a desktop setting into a colour or a picture path, keeping no settings
 * between calls. Both functions trim the text, settle the special forms before the general one,
 * and return an empty result for forms they reject.
 */
#include "kit/platform/desktop_setting_values.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>

namespace kit::DesktopSettingValues {

std::optional<QColor> color(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (trimmed.startsWith(QLatin1Char('#'))) {
        // Qt would also take #aarrggbb; the desktops write no alpha.
        static const QRegularExpression hex(QStringLiteral("^#([0-9a-fA-F]{3}){1,4}$"));
        // Groups of three digits allow 3, 6, 9 or 12 of them, so the eight digits of "#80ff0000"
        // give no colour.
        if (!hex.match(trimmed).hasMatch() || trimmed.size() == 9)
            return std::nullopt;
    } else if (trimmed.compare(QLatin1String("transparent"), Qt::CaseInsensitive) == 0) {
        // Qt knows this name as a colour with zero alpha, but results here are opaque.
        return std::nullopt;
    }
    // Colour names as the desktops spell them: "Dark Blue" and "dark_blue" name Qt's "darkblue".
    QString name = trimmed;
    name.remove(QLatin1Char(' ')).remove(QLatin1Char('_'));
    const QColor parsed = QColor::fromString(name);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed.toRgb();
}

QString picturePath(const QString &text, const QString &homeFolder)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    if (trimmed.startsWith(QLatin1String("file:"))) {
        const QUrl url(trimmed);
        return url.isLocalFile() ? QDir::cleanPath(url.toLocalFile()) : QString();
    }
    if (trimmed.contains(QLatin1String("://")))
        return {};
    if (trimmed == QLatin1String("~"))
        return QDir::cleanPath(homeFolder);
    if (trimmed.startsWith(QLatin1String("~/")))
        return QDir::cleanPath(QDir(homeFolder).filePath(trimmed.mid(2)));
    // An absolute path keeps its place; "Pictures/a.png" with home "/home/u" becomes
    // "/home/u/Pictures/a.png".
    return QDir::cleanPath(QDir(homeFolder).absoluteFilePath(trimmed));
}

} // namespace kit::DesktopSettingValues
