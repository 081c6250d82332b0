#pragma once

// Keyed table that content files can store. At run time a map from K to V,
// enumerated in insertion order; in a file, two parallel lists:
//   {"keys": [k0, k1, ...], "values": [v0, v1, ...]}
// where entry i of one belongs to entry i of the other.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"

// Hashing and equality of dictionary keys: std::hash for enums, numbers and
// strings; scene objects by their handle.
template <class K>
struct DictionaryKeyHash : std::hash<K> {};

template <class K>
struct DictionaryKeyEqual : std::equal_to<K> {};

template <class T>
struct DictionaryKeyHash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& ref) const {
        const engine::ObjectId id = ref.id();
        return std::hash<std::uint64_t>{}((static_cast<std::uint64_t>(id.index) << 32) | id.generation);
    }
};

// Two handles to a live object are the same key exactly when they name the same
// target (ids are never reused). Once a target is gone its handle stays its own
// key, so equal keys always hash alike.
template <class T>
struct DictionaryKeyEqual<engine::Ref<T>> {
    bool operator()(const engine::Ref<T>& a, const engine::Ref<T>& b) const { return a.id() == b.id(); }
};

template <class K, class V>
class SerializedDictionary {
    using Entry = std::pair<K, V>;
    using Entries = std::vector<Entry>;

public:
    // Iterates entries in insertion order as {key, value} pairs of references;
    // values can be changed in place, keys cannot.
    template <bool Const>
    class Iterator {
        using Base = std::conditional_t<Const, typename Entries::const_iterator, typename Entries::iterator>;
        using ValueRef = std::conditional_t<Const, const V&, V&>;

    public:
        using iterator_category = std::forward_iterator_tag;
        using difference_type = std::ptrdiff_t;
        using value_type = std::pair<const K&, ValueRef>;
        using reference = value_type;

        Iterator() = default;
        explicit Iterator(Base it) : it_(it) {}

        reference operator*() const { return {it_->first, it_->second}; }
        Iterator& operator++() {
            ++it_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++it_;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.it_ == b.it_; }

    private:
        Base it_{};
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    iterator begin() { return iterator(entries_.begin()); }
    iterator end() { return iterator(entries_.end()); }
    const_iterator begin() const { return const_iterator(entries_.begin()); }
    const_iterator end() const { return const_iterator(entries_.end()); }

    bool Contains(const K& key) const { return index_.contains(key); }

    V* Find(const K& key) {
        const auto found = index_.find(key);
        return found == index_.end() ? nullptr : &entries_[found->second].second;
    }
    const V* Find(const K& key) const {
        const auto found = index_.find(key);
        return found == index_.end() ? nullptr : &entries_[found->second].second;
    }

    bool TryGetValue(const K& key, V& out) const {
        const V* found = Find(key);
        if (!found) return false;
        out = *found;
        return true;
    }

    // Adds the entry or replaces the value of an existing key, keeping its place.
    V& Set(const K& key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
            return *existing;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
        return entries_.back().second;
    }

    // Adds the entry only when the key is new; false when it was already there.
    bool Insert(const K& key, V value) {
        if (Contains(key)) return false;
        Set(key, std::move(value));
        return true;
    }

    // The value of `key`, added as a default value when missing.
    V& operator[](const K& key) {
        if (V* existing = Find(key)) return *existing;
        return Set(key, V{});
    }

    bool Remove(const K& key) {
        const auto found = index_.find(key);
        if (found == index_.end()) return false;
        const std::size_t at = found->second;
        index_.erase(found);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        for (std::size_t i = at; i < entries_.size(); ++i) index_[entries_[i].first] = i;
        return true;
    }

    void Clear() {
        entries_.clear();
        index_.clear();
    }

    // Before saving: both lists emptied, then every key and its value appended
    // in enumeration order.
    void SaveTo(std::vector<K>& keys, std::vector<V>& values) const {
        keys.clear();
        values.clear();
        for (const Entry& e : entries_) {
            keys.push_back(e.first);
            values.push_back(e.second);
        }
    }

    // After loading: the map holds keys[i] -> values[i]; a repeated key keeps its
    // later value. Lists of different lengths are refused and change nothing.
    bool LoadFrom(const std::vector<K>& keys, const std::vector<V>& values) {
        if (keys.size() != values.size()) return false;
        Clear();
        for (std::size_t i = 0; i < keys.size(); ++i) Set(keys[i], values[i]);
        return true;
    }

private:
    Entries entries_;
    std::unordered_map<K, std::size_t, DictionaryKeyHash<K>, DictionaryKeyEqual<K>> index_;
};

namespace engine {

// {"keys": [...], "values": [...]}, each element read with the codec of its type.
// Templates, so that only the files that read and write fields need the whole JSON library.
// A file with errors leaves the dictionary as it was.
template <class K, class V>
struct Codec<SerializedDictionary<K, V>> {
    template <class J, class Context>
    static void Read(const J& j, SerializedDictionary<K, V>& v, Context& c) {
        if (!j.is_object()) {
            c.Error("expected an object with the lists 'keys' and 'values', got " + DescribeJson(j));
            return;
        }
        const std::size_t errorsBefore = c.errorCount();
        for (const auto& [name, item] : j.items()) {
            if (name == kKeys || name == kValues) continue;
            auto at = c.At(name);
            c.Error("unknown key '" + name + "' in a dictionary (expected keys, values)");
        }
        std::vector<K> keys;
        std::vector<V> values;
        ReadList(j, kKeys, keys, c);
        ReadList(j, kValues, values, c);
        if (c.errorCount() != errorsBefore) return;
        if (keys.size() != values.size()) {
            c.Error("'keys' has " + std::to_string(keys.size()) + " entries but 'values' has " +
                    std::to_string(values.size()) + "; the two lists must be the same length");
            return;
        }
        v.LoadFrom(keys, values);
    }

    template <class J = Json>
    static J Write(const SerializedDictionary<K, V>& v, WriteContext& c) {
        J keys = J::array();
        J values = J::array();
        for (const auto& [key, value] : v) {
            keys.push_back(Codec<K>::Write(key, c));
            values.push_back(Codec<V>::Write(value, c));
        }
        J out = J::object();
        out[kKeys] = std::move(keys);
        out[kValues] = std::move(values);
        return out;
    }

private:
    static constexpr const char* kKeys = "keys";
    static constexpr const char* kValues = "values";

    template <class T, class J, class Context>
    static void ReadList(const J& j, const std::string& name, std::vector<T>& out, Context& c) {
        if (!j.contains(name)) {
            c.Error("missing required field '" + name + "'");
            return;
        }
        auto at = c.At(name);
        const J& list = j[name];
        if (!list.is_array()) {
            c.Error("expected a list, got " + DescribeJson(list));
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto item = c.At(i);
            T value{};
            Codec<T>::Read(list[i], value, c);
            out.push_back(std::move(value));
        }
    }
};

}  // namespace engine
