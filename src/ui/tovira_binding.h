#pragma once

#include <functional>

// A two-way binding to a value the caller owns: read on every evaluation, written on user input. When
// `get` reads observable state (kit::Observable, a settings property), the widget reading it also notices
// changes made elsewhere.
template <typename T> struct ToviraBinding
{
    std::function<T()> get;
    std::function<void(const T &)> set;
};
