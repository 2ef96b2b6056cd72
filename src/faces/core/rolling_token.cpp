/*
 * Cuts a text into rolling tokens, compares two cuts and measures the row they form.
 * rollingTokens() classes each character and joins neighbouring letters; the width functions then
 * add up the measured tokens and the gaps between them.
 */
#include "faces/core/rolling_token.h"

#include "faces/core/clock_face_rolling_characters_p.h"
#include "faces/core/clock_face_rolling_host_view.h"

#include <algorithm>

namespace {

RollingTokenKind characterKind(const QString &character)
{
    // Going through UCS-4 keeps surrogate pairs whole, so characters beyond the 16-bit range are
    // classed correctly. An empty string yields 0 and counts as other.
    const char32_t codePoint = character.isEmpty() ? 0 : character.toUcs4().front();
    if (QChar::isNumber(codePoint))
        return RollingTokenKind::digit;
    if (QChar::isLetter(codePoint))
        return RollingTokenKind::letter;
    return RollingTokenKind::other;
}

} // namespace

QString rollingTokenKindName(RollingTokenKind kind)
{
    switch (kind) {
    case RollingTokenKind::digit:
        return QStringLiteral("digit");
    case RollingTokenKind::letter:
        return QStringLiteral("letter");
    case RollingTokenKind::other:
        break;
    }
    return QStringLiteral("other");
}

QList<RollingToken> rollingTokens(const QString &text)
{
    QList<RollingToken> tokens;
    for (const QString &character : clockFaceRollingCharacters(text)) {
        const RollingTokenKind kind = characterKind(character);
        // Only letters merge: in "PM" the M joins the P's token, while the digits of "12" stay two
        // tokens.
        if (kind == RollingTokenKind::letter && !tokens.isEmpty()
            && tokens.back().kind == RollingTokenKind::letter)
            tokens.back().text += character;
        else
            tokens.append({ kind, character });
    }
    return tokens;
}

bool haveSameRollingStructure(const QList<RollingToken> &a, const QList<RollingToken> &b)
{
    // The four-iterator form also compares lengths: "9:41" matches "8:05" but not "10:41". Texts
    // are ignored, so "AM" matches "PM".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
        [](const RollingToken &x, const RollingToken &y) { return x.kind == y.kind; });
}

qreal rollingTokenRowWidth(const QList<RollingToken> &tokens, const kit::Font &font, qreal kern)
{
    if (tokens.isEmpty())
        return 0;
    // Four tokens have three gaps, so a kern of 2 adds 6 here. A negative kern adds no gap but
    // still reaches each token's measurement.
    qreal width = std::max<qreal>(kern, 0) * qreal(tokens.size() - 1);
    for (const RollingToken &token : tokens)
        width += rollingMeasuredWidth(token.text, font, kern);
    return width;
}

qreal rollingTokenTextWidth(const QString &text, const kit::Font &font, qreal kern)
{
    return rollingTokenRowWidth(rollingTokens(text), font, kern);
}
