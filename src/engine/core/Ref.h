#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A reference to an engine object that may be kept across frames. It reads as null once the
// object is destroyed (from the Destroy call on), even though the memory goes only at the end
// of the frame. Never keep a raw pointer to an object across frames; keep a Ref.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* object) {        // NOLINT(google-explicit-constructor)
    if (object) {
      _ptr = object;
      _id = static_cast<const Object*>(object)->GetInstanceId();
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}  // NOLINT(google-explicit-constructor)

  T* Get() const { return ObjectRegistry::IsAlive(_id) ? _ptr : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  ObjectId Id() const { return _id; }
  // The pointer this handle was made from, alive or not. Only for identity comparisons.
  T* Raw() const { return _ptr; }
  void Reset() {
    _ptr = nullptr;
    _id = ObjectId{};
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator!=(const Ref& a, const Ref& b) { return !(a == b); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator!=(const Ref& a, std::nullptr_t) { return a.Get() != nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
  friend bool operator!=(const Ref& a, const T* b) { return a.Get() != b; }

 private:
  T* _ptr = nullptr;
  ObjectId _id;
};

}  // namespace engine
