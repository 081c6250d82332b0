#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// Values keyed by a pair of collider keys, kept sorted by key in one vector.
// A step's lookups, inserts and removals reuse its room, so a warm world
// tracks its contacts without allocating.
template <class V>
class PairTable {
public:
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    using Item = std::pair<Key, V>;

    // The value at `key`, made with V{} when new; `fresh` says which.
    V& At(const Key& key, bool* fresh = nullptr) {
        auto it = std::lower_bound(items_.begin(), items_.end(), key,
                                   [](const Item& item, const Key& k) { return item.first < k; });
        const bool made = it == items_.end() || it->first != key;
        if (made) it = items_.insert(it, Item{key, V{}});
        if (fresh) *fresh = made;
        return it->second;
    }

    // Drops every value the test holds for.
    template <class Test>
    void EraseIf(Test test) {
        std::erase_if(items_, [&test](const Item& item) { return test(item.second); });
    }

    std::size_t size() const { return items_.size(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }

private:
    std::vector<Item> items_;
};

}  // namespace engine
