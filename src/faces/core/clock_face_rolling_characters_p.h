#pragma once

#include <QString>
#include <QStringList>

// The user-perceived characters (grapheme clusters) of `text`, in order: what one rolling cell shows.
QStringList clockFaceRollingCharacters(const QString &text);
