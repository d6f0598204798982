#pragma once

#include <memory>

namespace engine {

// For objects that are not engine Objects (a scheduler, an event hub) but are reached from things
// kept across frames: the owner holds a HandleAnchor, the others keep a WeakHandle, which reads
// as null once the owner is gone. (Engine Objects use Ref<T>.)
template <class T>
class WeakHandle {
 public:
  WeakHandle() = default;
  explicit WeakHandle(std::weak_ptr<T* const> target) : _target(std::move(target)) {}

  // The object, or nullptr once it is gone (or for an empty handle).
  T* Get() const {
    std::shared_ptr<T* const> target = _target.lock();
    return target ? *target : nullptr;
  }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { _target.reset(); }
  // True when both handles name the same living object (or both are null).
  friend bool operator==(const WeakHandle& a, const WeakHandle& b) { return a.Get() == b.Get(); }

 private:
  std::weak_ptr<T* const> _target;
};

// Held by the object itself (a member, constructed with `this`); handles from it go null when the
// anchor goes. Neither copied nor moved: a copy of the owner makes its own anchor.
template <class T>
class HandleAnchor {
 public:
  explicit HandleAnchor(T* self) : _self(std::make_shared<T* const>(self)) {}
  HandleAnchor(const HandleAnchor&) = delete;
  HandleAnchor& operator=(const HandleAnchor&) = delete;

  WeakHandle<T> handle() const { return WeakHandle<T>(_self); }

 private:
  std::shared_ptr<T* const> _self;
};

}  // namespace engine
