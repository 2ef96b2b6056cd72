// Every text the sources hand to kit::tr has a translation in every language file: the keys are read from
// the source tree itself, so a text added without its translations fails here, naming the text and the
// languages that lack it.

#include "kit/localization.h"
#include "kit/localization_p.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

struct Token
{
    enum class Kind { word, literal, symbol };
    Kind kind;
    QByteArray text; // a word, a symbol, or a literal's value (UTF-8, escapes resolved)
    bool plainLiteral = true; // a literal without encoding prefix (other than u8) or user-defined suffix
};

void appendCodePoint(QByteArray &out, char32_t codePoint)
{
    out += QString::fromUcs4(&codePoint, 1).toUtf8();
}

// The C++ tokens of `source` that matter here: words, string literals and symbols; comments, character
// literals and preprocessor lines are left out.
std::vector<Token> tokenize(const QByteArray &source)
{
    std::vector<Token> tokens;
    const qsizetype size = source.size();
    const auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    bool lineStart = true;
    qsizetype literalEnd = -1; // where the last literal closed: a word right there is its suffix
    qsizetype i = 0;
    while (i < size) {
        const char c = source[i];
        if (c == '\n') {
            lineStart = true;
            ++i;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '#' && lineStart) {
            while (i < size && source[i] != '\n')
                i += (source[i] == '\\' && i + 1 < size) ? 2 : 1;
            continue;
        }
        lineStart = false;
        if (source.mid(i, 2) == "//") {
            i = source.indexOf('\n', i);
            i = i < 0 ? size : i;
            continue;
        }
        if (source.mid(i, 2) == "/*") {
            const qsizetype end = source.indexOf("*/", i + 2);
            i = end < 0 ? size : end + 2;
            continue;
        }
        if (c == '\'') {
            ++i;
            while (i < size && source[i] != '\'')
                i += source[i] == '\\' ? 2 : 1;
            ++i;
            continue;
        }
        QByteArray prefix;
        if (isWordChar(c)) {
            // A number may hold digit separators (1'000'000).
            const bool number = std::isdigit(static_cast<unsigned char>(c));
            qsizetype end = i;
            while (end < size
                && (isWordChar(source[end])
                    || (number && source[end] == '\'' && end + 1 < size && isWordChar(source[end + 1]))))
                ++end;
            const QByteArray word = source.mid(i, end - i);
            static const QSet<QByteArray> prefixes { "u8", "u", "U", "L", "R", "u8R", "uR", "UR", "LR" };
            if (end < size && source[end] == '"' && prefixes.contains(word)) {
                prefix = word;
                i = end;
            } else {
                if (i == literalEnd)
                    tokens.back().plainLiteral = false; // "…"_s, "…"_L1
                tokens.push_back({ Token::Kind::word, word });
                i = end;
                continue;
            }
        }
        if (source[i] == '"') {
            Token literal { Token::Kind::literal, {}, prefix.isEmpty() || prefix == "u8" };
            if (prefix.endsWith('R')) {
                const qsizetype open = source.indexOf('(', i);
                const QByteArray close = ')' + source.mid(i + 1, open - i - 1) + '"';
                const qsizetype end = source.indexOf(close, open);
                literal.text = source.mid(open + 1, end - open - 1);
                i = end + close.size();
            } else {
                ++i;
                while (i < size && source[i] != '"') {
                    if (source[i] != '\\') {
                        literal.text += source[i++];
                        continue;
                    }
                    const char escape = source[i + 1];
                    i += 2;
                    switch (escape) {
                    case 'n': literal.text += '\n'; break;
                    case 't': literal.text += '\t'; break;
                    case 'u':
                    case 'U': {
                        const int digits = escape == 'u' ? 4 : 8;
                        appendCodePoint(literal.text, source.mid(i, digits).toUInt(nullptr, 16));
                        i += digits;
                        break;
                    }
                    case 'x': {
                        qsizetype end = i;
                        while (end < size && std::isxdigit(static_cast<unsigned char>(source[end])))
                            ++end;
                        literal.text += char(source.mid(i, end - i).toUInt(nullptr, 16));
                        i = end;
                        break;
                    }
                    default: literal.text += escape; break; // \" \\ \' \?
                    }
                }
                ++i;
            }
            tokens.push_back(literal);
            literalEnd = i;
            continue;
        }
        tokens.push_back({ Token::Kind::symbol, QByteArray(1, c) });
        ++i;
    }
    return tokens;
}

// The adjacent plain literals from `index` on, joined as the compiler joins them; `index` ends past them.
QByteArray joinedLiteral(const std::vector<Token> &tokens, size_t &index)
{
    QByteArray text;
    while (index < tokens.size() && tokens[index].kind == Token::Kind::literal && tokens[index].plainLiteral)
        text += tokens[index++].text;
    return text;
}

// Calls that translate their first argument.
bool isTranslatingCall(const std::vector<Token> &tokens, size_t index)
{
    if (index + 1 >= tokens.size() || tokens[index + 1].text != "(")
        return false;
    const Token &name = tokens[index];
    if (name.kind != Token::Kind::word)
        return false;
    if (name.text == "localizedClockString")
        return true;
    return name.text == "tr" && index >= 3 && tokens[index - 1].text == ":" && tokens[index - 2].text == ":"
        && tokens[index - 3].text == "kit";
}

// A literal of a table or helper call could be a key: it reads as words, not as a stored value, an icon
// name, a colour or a format.
bool readsAsText(const QByteArray &literal)
{
    static const QRegularExpression notText(QStringLiteral(
        "^([a-z][A-Za-z0-9]*|[a-z0-9]+(\\.[a-z0-9]+)+|#[0-9A-Fa-f]+)$"));
    static const QRegularExpression placeholders(QStringLiteral("%(\\d+|[-+ #0-9.]*(ll|l|h)?[a-zA-Z])"));
    const QString text = QString::fromUtf8(literal);
    if (notText.match(text).hasMatch())
        return false;
    QString words = text;
    words.remove(placeholders);
    return std::any_of(words.cbegin(), words.cend(), [](QChar c) { return c.isLetter(); });
}

// The keys one source file hands to kit::tr (or to localizedClockString, which translates through it).
// A call with literals gives its key. A file that passes a key held elsewhere (a table's member, a helper's
// parameter) gives every literal of it that reads as text and is not made a QString some other way: those
// tables and helper calls are where such keys are written.
QSet<QByteArray> keysOfSource(const QByteArray &source)
{
    const std::vector<Token> tokens = tokenize(source);
    QSet<QByteArray> keys;
    bool passesHeldKeys = false;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (!isTranslatingCall(tokens, i))
            continue;
        size_t argument = i + 2;
        const QByteArray key = joinedLiteral(tokens, argument);
        if (argument == i + 2)
            passesHeldKeys = true;
        else
            keys.insert(key);
    }
    if (!passesHeldKeys)
        return keys;
    static const QSet<QByteArray> otherConversions { "QStringLiteral", "QLatin1String", "QLatin1StringView",
        "QByteArrayLiteral", "QLatin1Char", "fromLatin1", "fromUtf8", "fromLocal8Bit", "setObjectName",
        "asprintf" };
    for (size_t i = 0; i < tokens.size();) {
        if (tokens[i].kind != Token::Kind::literal || !tokens[i].plainLiteral) {
            ++i;
            continue;
        }
        const bool converted = i >= 2 && tokens[i - 1].text == "(" && otherConversions.contains(tokens[i - 2].text);
        size_t end = i;
        const QByteArray literal = joinedLiteral(tokens, end);
        if (!converted && readsAsText(literal))
            keys.insert(literal);
        i = std::max(end, i + 1);
    }
    return keys;
}

// Keys written the same in every language, so no file needs to hold them.
const QMap<QByteArray, const char *> &keysWithoutTranslation()
{
    static const QMap<QByteArray, const char *> keys {
        { "Tovira", "the product's name" },
        { "%1", "a placeholder alone" },
        { "%1%", "a number and a sign" },
        { "%1\u00b0", "a number and a sign" },
        { "+", "a sign" },
        { " ", "a space" },
        { "\u00b7", "a separator" },
        { "  \u203a  ", "a separator" },
        { "xx-xx", "a numeric date's digits" },
        { "xx-xx-xxxx", "a numeric date's digits" },
    };
    return keys;
}

class LocalizationCoverageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kit::localization_detail::setTranslationsFolder(QStringLiteral(TOVIRA_SOURCE_DIR "/resources/translations"));
    }
    void TearDown() override { kit::localization_detail::setTranslationsFolder({}); }
};

struct ExtractionCase
{
    const char *name;
    QByteArray source;
    QSet<QByteArray> expected;
};

TEST_F(LocalizationCoverageTest, KeysAreReadFromCallsTablesAndHelpers)
{
    const std::vector<ExtractionCase> cases = {
        { "a call", R"(label->setText(kit::tr("Favorites"));)", { "Favorites" } },
        { "joined, escaped and on two lines",
            "kit::tr(\n    \"No faces match \\\"%1\\\"\\n\" \"Search\\u2026\");",
            { "No faces match \"%1\"\nSearch\xe2\x80\xa6" } },
        { "the key of a key and default", R"(kit::tr("menuBarHint", "Shown text");)", { "menuBarHint" } },
        { "a clock text", R"(localizedClockString("Sunrise");)", { "Sunrise" } },
        { "comments and includes are not code",
            "#include \"kit/x.h\"\n// kit::tr(\"Old\")\n/* kit::tr(\"Older\") */ kit::tr(\"New\");", { "New" } },
        { "another tr is not kit's", R"(QObject::tr("Elsewhere"); kit::tr("Here");)", { "Here" } },
        { "digit separators and character literals",
            "int n = 1'000; char q = '\"'; QChar c = u'\\''; kit::tr(\"Quoted\");", { "Quoted" } },
        { "a table read by a call: its texts, not its stored values, icons, colours or formats",
            "const Row rows[] = { { \"solid\", \"Solid Color\", \"paintbrush.fill\", \"#FF9500\" },\n"
            "    { \"fluidGradient\", \"Fluid Gradient\", \"drop\", \"#0F9D8A\" } };\n"
            "QString title(int i) { return kit::tr(rows[i].title); }\n"
            "QString time() { return QString::asprintf(\"%02d:%02d\", 1, 2) + u\"HH:mm\"_s + \"PM\"_L1; }\n"
            "QString tag() { return QStringLiteral(\"Not a key\"); }",
            { "Solid Color", "Fluid Gradient" } },
        { "a helper's argument",
            R"(addCommand(menu, "Open Tovira");
               QAction *addCommand(QMenu *m, const char *t) { return m->addAction(kit::tr(t)); })",
            { "Open Tovira" } },
        { "literals of a file without held keys are not keys", R"(log("Could not read %1"); kit::tr("Read");)",
            { "Read" } },
    };
    for (const ExtractionCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keysOfSource(c.source), c.expected);
    }
}

TEST_F(LocalizationCoverageTest, EveryKeyOfTheSourcesIsTranslatedInEveryLanguage)
{
    // Key -> the first file that uses it, for the message.
    QMap<QByteArray, QString> keys;
    const QDir sourceRoot(QStringLiteral(TOVIRA_SOURCE_DIR "/src"));
    QDirIterator it(sourceRoot.path(), { QStringLiteral("*.cpp"), QStringLiteral("*.h") }, QDir::Files,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QString relative = sourceRoot.relativeFilePath(file.fileName());
        for (const QByteArray &key : keysOfSource(file.readAll())) {
            if (!keys.contains(key) || relative < keys.value(key))
                keys.insert(key, relative);
        }
    }
    // The sources were found and read: a wrong folder must not pass as "nothing to translate".
    ASSERT_TRUE(keys.contains("Favorites"));

    const QStringList files = QDir(kit::localization_detail::translationsFolder())
                                  .entryList({ QStringLiteral("tovira_*.ts") }, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &file : files) {
        const QString language = file.mid(7, file.size() - 10);
        QStringList missing;
        for (auto key = keys.cbegin(); key != keys.cend(); ++key) {
            if (keysWithoutTranslation().contains(key.key()))
                continue;
            if (kit::localization_detail::lookup(key.key().constData(), language).isNull())
                missing.append(QStringLiteral("  \"%1\"  (src/%2)")
                                   .arg(QString::fromUtf8(key.key()).replace(u'\n', QLatin1String("\\n")),
                                       key.value()));
        }
        EXPECT_TRUE(missing.isEmpty()) << file.toStdString() << " has no translation of " << missing.size()
                                       << " text(s):\n"
                                       << missing.join(u'\n').toStdString();
    }
}

TEST_F(LocalizationCoverageTest, TextsWithoutTranslationAreStillUsed)
{
    // A key listed as the same in every language that no source uses any more is a stale exception.
    QSet<QByteArray> used;
    QDirIterator it(QStringLiteral(TOVIRA_SOURCE_DIR "/src"), { QStringLiteral("*.cpp"), QStringLiteral("*.h") },
        QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        used.unite(keysOfSource(file.readAll()));
    }
    for (auto key = keysWithoutTranslation().cbegin(); key != keysWithoutTranslation().cend(); ++key)
        EXPECT_TRUE(used.contains(key.key())) << key.key().toStdString() << " (" << key.value() << ")";
}

} // namespace
