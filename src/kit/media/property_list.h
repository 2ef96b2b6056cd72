#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

namespace kit {

// Reads property lists in the XML ("<plist>") and binary ("bplist00") formats into a tree of Qt values:
//   dictionary -> QVariantMap (string keys), array -> QVariantList, string -> QString,
//   integer -> qint64, real -> double, Boolean -> bool, data -> QByteArray,
//   date -> QDateTime in UTC (the formats count seconds since 2001-01-01 00:00:00 UTC).
// Input is untrusted: anything malformed, truncated, cyclic, nested deeper than maxDepth or expanding to
// more than maxObjects values is refused as a whole with a message saying why; no partial tree is given.
// Pure functions; any thread.
class PropertyList
{
public:
    enum class Format { Xml, Binary };

    // Nesting of containers beyond this is refused (the top level is depth 1).
    static constexpr int maxDepth = 128;
    // Values in the resulting tree, counting every value a shared binary object expands to.
    static constexpr qint64 maxObjects = 1'000'000;

    struct Result
    {
        // The top-level value; invalid when `error` is set.
        QVariant value;
        std::optional<Format> format;
        // Empty on success; otherwise what was wrong, for logs and tests.
        QString error;

        bool isValid() const { return error.isEmpty(); }
    };

    // Detects the format from the content ("bplist00" or XML).
    static Result read(const QByteArray &bytes);
    static Result readXml(const QByteArray &bytes);
    static Result readBinary(const QByteArray &bytes);
};

} // namespace kit
