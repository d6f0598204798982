#pragma once

#include <cstddef>
#include <unordered_map>

namespace engine {

class Object;

// Originals and their copies while a subtree is cloned. A reference to an object inside the
// copied subtree is remapped to its copy; a reference to anything else stays as it is.
class CloneMap {
 public:
  void Add(const Object* original, Object* copy) { _map[original] = copy; }
  // The copy of `original` when it was copied, else `original` itself.
  Object* Remap(Object* original) const {
    auto it = _map.find(original);
    return it == _map.end() ? original : it->second;
  }
  // The copy, or nullptr when `original` was not copied.
  Object* CopyOf(const Object* original) const {
    auto it = _map.find(original);
    return it == _map.end() ? nullptr : it->second;
  }
  size_t size() const { return _map.size(); }
  void Reserve(size_t n) { _map.reserve(n); }

 private:
  std::unordered_map<const Object*, Object*> _map;
};

}  // namespace engine
