#pragma once
#include <limits>

// Counters a player can push as far as they like (coins, bullets, item stocks, kills, totals) add
// with this: at the ends of the int range they stay put instead of wrapping, which would be
// undefined and would turn a hoard of coins into a debt.
inline int SaturatingAdd(int value, int delta) {
    int sum = 0;
    if (!__builtin_add_overflow(value, delta, &sum)) return sum;
    return delta > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}
