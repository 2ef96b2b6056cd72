// Cutting texts into rolling tokens, and the width of a token row.
#include "faces/core/rolling_token.h"

#include "kit/text/font.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Kind = RollingTokenKind;

// Turns tokens into one readable string of kind:text parts, so a failed comparison shows the whole
// cut at once. A colon token therefore reads "other::", and a space token is followed by two
// spaces: its own text and the separator.
QString describe(const QList<RollingToken> &tokens)
{
    QStringList parts;
    for (const RollingToken &token : tokens)
        parts.append(rollingTokenKindName(token.kind) + QLatin1Char(':') + token.text);
    return parts.join(QLatin1Char(' '));
}

// Digits are cut one by one so that each can roll alone, while neighbouring letters stay together.
// Anything else becomes a token per character. A combining accent belongs to the letter run before
// it, and numerals outside 0-9, such as "½", count as digits.
TEST(RollingTokenTest, Tokenizer)
{
    struct Case
    {
        const char *name;
        QString text;
        QString tokens;
    };
    const Case cases[] = {
        { "empty", QString(), QString() },
        { "time", QStringLiteral("12:05 PM"),
            QStringLiteral("digit:1 digit:2 other:: digit:0 digit:5 other:  letter:PM") },
        { "digits are single", QStringLiteral("2026"), QStringLiteral("digit:2 digit:0 digit:2 digit:6") },
        { "temperature", QStringLiteral("−3°C"), QStringLiteral("other:− digit:3 other:° letter:C") },
        { "percent", QStringLiteral("85%"), QStringLiteral("digit:8 digit:5 other:%") },
        { "words and punctuation", QStringLiteral("Fri, Jan."),
            QStringLiteral("letter:Fri other:, other:  letter:Jan other:.") },
        { "non-Latin letters run", QStringLiteral("12月3日"),
            QStringLiteral("digit:1 digit:2 letter:月 digit:3 letter:日") },
        { "accented letters stay in the run", QStringLiteral("Mie\u0301r"), QStringLiteral("letter:Mie\u0301r") },
        { "Cyrillic", QStringLiteral("ПН 5"), QStringLiteral("letter:ПН other:  digit:5") },
        { "other numerals are digits", QStringLiteral("٣½"), QStringLiteral("digit:٣ digit:½") },
    };
    for (const Case &c : cases)
        EXPECT_EQ(describe(rollingTokens(c.text)), c.tokens) << c.name;
}

// Structure means the sequence of kinds, not the text. "9:59" and "10:00" differ in length, four
// tokens against five; "−3°" and "12°" both have three, but the first starts with a sign where the
// second has a digit. Two empty lists match.
TEST(RollingTokenTest, Structure)
{
    EXPECT_TRUE(haveSameRollingStructure(rollingTokens("12:05"), rollingTokens("12:06")));
    EXPECT_TRUE(haveSameRollingStructure(rollingTokens("AM"), rollingTokens("PM")));
    EXPECT_FALSE(haveSameRollingStructure(rollingTokens("9:59"), rollingTokens("10:00")));
    EXPECT_FALSE(haveSameRollingStructure(rollingTokens("−3°"), rollingTokens("12°")));
    EXPECT_TRUE(haveSameRollingStructure({}, {}));
}

TEST(RollingTokenTest, RowWidthSumsRoundedTokensAndKernGaps)
{
    const kit::Font font = kit::Font::systemFont(20);
    // An empty text has no tokens and no gaps, so even a kern of 3 adds nothing.
    EXPECT_EQ(rollingTokenTextWidth(QString(), font, 3), 0);
    const QString text = QStringLiteral("9:41");
    qreal expected = 0;
    // Each token is rounded up on its own before summing. Rounding the total instead could give a
    // smaller width than the row needs.
    for (const RollingToken &token : rollingTokens(text))
        expected += std::ceil(rollingTokenTextWidth(token.text, font, 0));
    EXPECT_EQ(rollingTokenTextWidth(text, font, 0), expected);
    // A positive kern both widens every token and spaces them; a negative one only tightens the tokens.
    EXPECT_GT(rollingTokenTextWidth(text, font, 2), expected + 3 * 2);
    // Equality is allowed because rounding each token up can swallow the small tightening.
    EXPECT_LE(rollingTokenTextWidth(text, font, -1), expected);
}

} // namespace
