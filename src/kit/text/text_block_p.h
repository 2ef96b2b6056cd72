#pragma once

#include "kit/text/text_block.h"

#include <QHashFunctions>

namespace kit {

// What a block's layout is cached under: the string, the width (0 when unbounded) and the options as
// the layout applies them.
struct BlockKey
{
    AttributedString string;
    qreal width = 0.0;
    TextBlockOptions options;

    friend bool operator==(const BlockKey &, const BlockKey &) = default;
};

size_t qHash(const BlockKey &key, size_t seed = 0) noexcept;

BlockKey blockKey(const AttributedString &string, qreal width, const TextBlockOptions &options);

} // namespace kit
