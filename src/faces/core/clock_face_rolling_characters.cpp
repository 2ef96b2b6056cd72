/*
 * Cuts a string at its grapheme boundaries, so a letter with combining marks stays one piece; an
 * empty string gives an empty list.
 */
#include "faces/core/clock_face_rolling_characters_p.h"

#include <QTextBoundaryFinder>

QStringList clockFaceRollingCharacters(const QString &text)
{
    QStringList characters;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        characters.append(text.mid(start, end - start));
        start = end;
    }
    return characters;
}
