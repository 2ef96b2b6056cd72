#pragma once

#include "kit/views/view_environment.h"

#include <any>
#include <memory>
#include <unordered_map>

namespace kit {

// The environment side of one view: the values set on it, and the keys it has read with the value it
// last saw, which tells whether a later change reaches it.
struct ViewEnvironmentStorage
{
    using Key = const detail::ViewEnvironmentKeyInfo *;

    std::unordered_map<Key, std::any> values;
    std::unordered_map<Key, std::any> reads;
    // Expires with the view: lets a notification skip readers that an earlier reader's hook destroyed.
    std::shared_ptr<int> alive = std::make_shared<int>();
};

} // namespace kit
