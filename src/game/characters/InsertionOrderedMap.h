#pragma once

#include <utility>
#include <vector>

namespace game {

// A small map that walks its entries in the order their keys were first added. Entries are only
// ever removed all at once (Clear).
template <class K, class V>
class InsertionOrderedMap {
 public:
  using Entry = std::pair<K, V>;

  V* Find(const K& key) {
    for (auto& e : _entries)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  const V* Find(const K& key) const {
    for (const auto& e : _entries)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  // The value under `key`, added (default-made) at the end when missing.
  V& operator[](const K& key) {
    if (V* v = Find(key)) return *v;
    _entries.emplace_back(key, V{});
    return _entries.back().second;
  }
  bool Contains(const K& key) const { return Find(key) != nullptr; }
  void Clear() { _entries.clear(); }
  bool empty() const { return _entries.empty(); }
  std::size_t size() const { return _entries.size(); }

  auto begin() { return _entries.begin(); }
  auto end() { return _entries.end(); }
  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }

 private:
  std::vector<Entry> _entries;
};

}  // namespace game
