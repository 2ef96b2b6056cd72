#pragma once

#include <any>
#include <concepts>

namespace kit {

// A key of the view environment: values set on a view that its descendants read (View::environmentValue).
// A key is a type naming its value type and the value of a view where no ancestor sets it:
//
//     struct ReduceMotionKey
//     {
//         using Value = bool;
//         static Value defaultValue() { return false; }
//     };
//
// Values are compared with == to tell a real change from setting the same value again.
template <typename Key>
concept ViewEnvironmentKey = std::copy_constructible<typename Key::Value> && std::equality_comparable<
    typename Key::Value> && requires
{
    {
        Key::defaultValue()
        } -> std::convertible_to<typename Key::Value>;
};

namespace detail {

// What the view tree needs of a key without knowing its type; one per key type, whose address names
// the key.
struct ViewEnvironmentKeyInfo
{
    std::any (*defaultValue)();
    bool (*equal)(const std::any &, const std::any &);
};

template <ViewEnvironmentKey Key> const ViewEnvironmentKeyInfo &viewEnvironmentKeyInfo()
{
    using Value = typename Key::Value;
    static const ViewEnvironmentKeyInfo info {
        [] { return std::any(Value(Key::defaultValue())); },
        [](const std::any &a, const std::any &b) {
            return std::any_cast<const Value &>(a) == std::any_cast<const Value &>(b);
        },
    };
    return info;
}

} // namespace detail

} // namespace kit
