#pragma once

#include "kit/text/font.h"

#include <QList>
#include <QString>

// The pieces in which a rolling token text rolls: single digits, runs of letters, and single other
// characters (spaces, punctuation, symbols). Value types; any thread.

enum class RollingTokenKind {
    digit,
    letter,
    other,
};

// "digit", "letter" or "other": the kind's name in layout signatures.
QString rollingTokenKindName(RollingTokenKind kind);

struct RollingToken
{
    RollingTokenKind kind = RollingTokenKind::other;
    QString text;

    friend bool operator==(const RollingToken &, const RollingToken &) = default;
};

// The tokens of `text`, read by user-perceived characters (a character's first code point decides its
// class): a Unicode number is a digit token of its own, a maximal run of letters one letter token ("PM"),
// anything else an other token of its own. "12:05 PM" gives 1, 2, ":", 0, 5, " ", "PM".
QList<RollingToken> rollingTokens(const QString &text);

// Whether two token lists have the same length and the same kind at every position.
bool haveSameRollingStructure(const QList<RollingToken> &a, const QList<RollingToken> &b);

// The width (points) of the token row of `text`: each token measured in `font` with `kern` (0: none) and
// rounded up, plus max(kern, 0) between neighbouring tokens; 0 without tokens.
qreal rollingTokenTextWidth(const QString &text, const kit::Font &font, qreal kern);
// The same over tokens already cut.
qreal rollingTokenRowWidth(const QList<RollingToken> &tokens, const kit::Font &font, qreal kern);
