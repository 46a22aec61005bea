#pragma once

#include <algorithm>
#include <cstddef>

// The name of a data file as a template argument: KeyedConfig<EnemyData, "Enemy.json">.
template <std::size_t N>
struct TableFileName {
    constexpr TableFileName(const char (&name)[N]) { std::copy_n(name, N, text); }
    char text[N];
};
