/*
 * Finds out which picture feh shows on a screen by reading its saved command line. picture() opens
 * the file anew for each query, parse() looks for the feh line in it, and shellWords() splits each
 * line as a shell would, without running anything. Nothing is cached, so an edit to the file
 * counts from the next query. What cannot be told per screen is answered with unknown, which lets
 * a DesktopPictureChain go on to its next backend.
 */
#include "kit/platform/feh/feh_desktop_picture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kit {

namespace {

// feh's options that take a value, so the value is not taken for an image.
bool takesValue(const QString &option)
{
    static const QStringList options = { QStringLiteral("--image-bg"), QStringLiteral("-g"),
                                         QStringLiteral("--geometry"), QStringLiteral("--xinerama-index"),
                                         QStringLiteral("-B"), QStringLiteral("--output") };
    return options.contains(option);
}

} // namespace

FehDesktopPicture::FehDesktopPicture(QString homeFolder) : m_homeFolder(std::move(homeFolder)) {}

QString FehDesktopPicture::filePath() const
{
    return QDir(m_homeFolder).filePath(QStringLiteral(".fehbg"));
}

QStringList FehDesktopPicture::shellWords(const QString &line)
{
    QStringList words;
    QString word;
    // Kept apart from the text of the word, so that an empty pair of quotes still counts as a
    // word.
    bool inWord = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('\'')) {
            inWord = true;
            // Nothing is escaped inside single quotes, so the next one ends the part. A name with
            // an apostrophe is written in pieces: 'it'\''s.png' joins up to it's.png. Without a
            // closing quote the rest of the line is taken.
            const qsizetype end = line.indexOf(QLatin1Char('\''), i + 1);
            const qsizetype stop = end < 0 ? line.size() : end;
            word += line.mid(i + 1, stop - i - 1);
            i = stop;
        } else if (c == QLatin1Char('"')) {
            inWord = true;
            for (++i; i < line.size() && line.at(i) != QLatin1Char('"'); ++i) {
                static const QString escaped = QStringLiteral("\"\\$`");
                // Within double quotes a backslash is dropped only before one of these four
                // characters and otherwise stays in the word. Stepping over it here also keeps an
                // escaped quote from ending the loop.
                if (line.at(i) == QLatin1Char('\\') && i + 1 < line.size() && escaped.contains(line.at(i + 1)))
                    ++i;
                word += line.at(i);
            }
        } else if (c == QLatin1Char('\\')) {
            inWord = true;
            if (i + 1 < line.size())
                word += line.at(++i);
        } else if (c.isSpace()) {
            if (inWord)
                words.append(word);
            word.clear();
            inWord = false;
        } else if (c == QLatin1Char('#') && !inWord) {
            // A comment starts only between words, so "a#1.png" remains whole. A "#!/bin/sh" line
            // yields no words and parse() passes over it.
            break;
        } else {
            inWord = true;
            word += c;
        }
    }
    if (inWord)
        words.append(word);
    return words;
}

std::optional<FehDesktopPicture::Command> FehDesktopPicture::parse(const QString &text, const QString &homeFolder)
{
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QStringList words = shellWords(line);
        // The program may be given with its folder, as in "/usr/bin/feh". The first such line
        // decides, even if it names no image.
        if (words.isEmpty() || QFileInfo(words.first()).fileName() != QLatin1String("feh"))
            continue;
        Command command;
        for (qsizetype i = 1; i < words.size(); ++i) {
            const QString &word = words.at(i);
            if (word.startsWith(QLatin1String("--bg-"))) {
                // Drops the five characters of "--bg-", so "--bg-fill" gives "fill"; a later mode
                // replaces an earlier one.
                command.mode = word.mid(5);
            } else if (word == QLatin1String("--no-xinerama")) {
                command.spansScreens = true;
            } else if (takesValue(word)) {
                // Steps over the value too. This test must precede the one for a leading '-',
                // which would skip the option alone and leave "800x600" after "--geometry" to be
                // listed as an image.
                ++i;
            } else if (word.startsWith(QLatin1Char('-')) && word != QLatin1String("-")) {
                continue;
            } else {
                // feh runs in the home folder; a word that starts with ':' is a file there, not one of Qt's
                // resources, which QDir would take it for.
                command.images.append(word.startsWith(QLatin1Char('/'))
                        ? word
                        : QDir(homeFolder).path() + QLatin1Char('/') + word);
            }
        }
        return command;
    }
    return std::nullopt;
}

DesktopPictureAnswer FehDesktopPicture::picture(const DesktopPictureScreen &screen,
                                                const DesktopPictureContext &) const
{
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly))
        return DesktopPictureAnswer::unknown();
    const std::optional<Command> command = parse(QString::fromUtf8(file.readAll()), m_homeFolder);
    static const QStringList perScreenModes = { QStringLiteral("fill"), QStringLiteral("max"),
                                                QStringLiteral("scale") };
    // The test for an empty list also protects the remainder below from a division by zero.
    if (!command || command->images.isEmpty() || command->spansScreens || !perScreenModes.contains(command->mode))
        return DesktopPictureAnswer::unknown();
    // With two images, screens 0, 1 and 2 get images 0, 1 and 0; a negative index counts as the
    // first screen.
    const qsizetype index = qMax(0, screen.index) % command->images.size();
    return DesktopPictureAnswer::picture(QUrl::fromLocalFile(command->images.at(index)));
}

QStringList FehDesktopPicture::watchedFiles() const
{
    // Named whether or not the file exists, unlike the stamp source, which is none until it does.
    return { filePath() };
}

std::optional<DesktopPictureStampSource> FehDesktopPicture::stampSource() const
{
    if (!QFileInfo::exists(filePath()))
        return std::nullopt;
    return DesktopPictureStampSource { .file = filePath(), .text = {} };
}

} // namespace kit
