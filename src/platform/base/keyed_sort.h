// Sorting items by a key that lies behind a pointer.
#pragma once

#include <algorithm>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace ledgrove {

/// Sorts by `key`, which is read once for each item: comparing through the pointers would reach into every item again
/// at each step of the sort. Items whose keys are equal end in no particular order.
template <class T, class Key>
void SortByKey(std::vector<T>& items, Key key) {
    using KeyType = std::decay_t<std::invoke_result_t<Key&, const T&>>;
    std::vector<std::pair<KeyType, T>> keyed;
    keyed.reserve(items.size());
    for (const T& item : items)
        keyed.emplace_back(std::invoke(key, item), item);
    std::ranges::sort(keyed);
    std::ranges::transform(keyed, items.begin(), &std::pair<KeyType, T>::second);
}

}  // namespace ledgrove
