#include "kit/text/text_layout_p.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

const QChar highSurrogate(0xD83D);
const QChar lowSurrogate(0xDE00);

// The index tables of a text agree with its bytes: every UTF-16 index maps to a byte inside them and
// back, and every byte maps to an index inside the text.
void expectConsistentTables(const QString &text, const char *name)
{
    const Utf8Text utf8(text);
    const auto byteCount = int(utf8.bytes.size());
    EXPECT_TRUE(QUtf8StringView(utf8.bytes).isValidUtf8()) << name;
    ASSERT_EQ(utf8.utf16AtByte.size(), size_t(byteCount) + 1) << name;
    ASSERT_EQ(utf8.byteAtUtf16.size(), size_t(text.size()) + 1) << name;
    EXPECT_EQ(utf8.byteOffset(text.size()), byteCount) << name;
    EXPECT_EQ(utf8.utf16Index(byteCount), text.size()) << name;
    int previous = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int byte = utf8.byteOffset(i);
        EXPECT_GE(byte, previous) << name << " at " << i;
        EXPECT_LT(byte, byteCount) << name << " at " << i;
        // The low half of a pair maps to the pair's first byte, and so back to the high half.
        const qsizetype back = utf8.utf16Index(byte);
        EXPECT_TRUE(back == i || (back == i - 1 && text.at(i).isLowSurrogate())) << name << " at " << i;
        previous = byte;
    }
    for (int byte = 0; byte < byteCount; ++byte)
        EXPECT_LT(utf8.utf16Index(byte), text.size()) << name << " at byte " << byte;
}

TEST(Utf8TextTest, IndexTablesMatchTheBytesWrittenForEveryText)
{
    const QString emoji = QStringLiteral("12:30 \U0001F600");
    struct Case
    {
        const char *name;
        QString text;
    };
    const QList<Case> cases {
        { "ASCII", QStringLiteral("12:30") },
        { "two- and three-byte characters", QStringLiteral("Zürich — 東京") },
        { "a surrogate pair", emoji },
        { "cut inside an emoji", emoji.left(emoji.size() - 1) },
        { "a lone high surrogate inside", QStringLiteral("a") + highSurrogate + QStringLiteral("bc") },
        { "a lone low surrogate inside", QStringLiteral("a") + lowSurrogate + QStringLiteral("bc") },
        { "a pair in the wrong order", QString(lowSurrogate) + highSurrogate + QStringLiteral("x") },
        { "many lone surrogates", QString(40, highSurrogate) + QStringLiteral("tail") },
        { "empty", QString() },
    };
    for (const Case &c : cases)
        expectConsistentTables(c.text, c.name);
}

TEST(Utf8TextTest, ALoneSurrogateIsWrittenAsTheReplacementCharacter)
{
    const Utf8Text utf8(QStringLiteral("a") + highSurrogate + QStringLiteral("b"));
    EXPECT_EQ(utf8.bytes, QByteArray("a") + "\xEF\xBF\xBD" + "b");
    EXPECT_EQ(utf8.byteOffset(2), 4);
    EXPECT_EQ(utf8.utf16Index(3), 1);
}

} // namespace
} // namespace kit
