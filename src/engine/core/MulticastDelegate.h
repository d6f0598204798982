#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"

namespace engine {

namespace detail {

// What an EventSubscription needs to take its listener back out.
class ListenerOwner {
 public:
  virtual ~ListenerOwner() = default;
  virtual bool Remove(int id) = 0;
};

}  // namespace detail

// Removes its listener when it is destroyed or reset. Move-only; safe to outlive the event (it
// then does nothing). A component keeps one per event it listens to, so the listener goes when the
// component goes; resetting it in OnDestroy stops calls from the moment of destruction:
//
//   _click = button->onClick.Subscribe([self = Ref<Me>(this)] { if (Me* me = self.Get()) me->Go(); });
class EventSubscription {
 public:
  EventSubscription() = default;
  EventSubscription(std::weak_ptr<detail::ListenerOwner> owner, int id) : _owner(std::move(owner)), _id(id) {}
  ~EventSubscription() { Reset(); }
  EventSubscription(const EventSubscription&) = delete;
  EventSubscription& operator=(const EventSubscription&) = delete;
  EventSubscription(EventSubscription&& other) noexcept : _owner(std::move(other._owner)), _id(other._id) {
    other._id = 0;
  }
  EventSubscription& operator=(EventSubscription&& other) noexcept {
    if (this != &other) {
      Reset();
      _owner = std::move(other._owner);
      _id = other._id;
      other._id = 0;
    }
    return *this;
  }

  void Reset() {
    if (_id != 0)
      if (auto owner = _owner.lock()) owner->Remove(_id);
    _owner.reset();
    _id = 0;
  }
  // True while it holds a listener of an event that still exists.
  bool IsActive() const { return _id != 0 && !_owner.expired(); }
  int id() const { return _id; }

 private:
  std::weak_ptr<detail::ListenerOwner> _owner;
  int _id = 0;
};

// An event with any number of listeners, called in the order they were added: the one event type
// of the engine and the game (Button::onClick, World::onApplicationPause, the game's EventManager).
//
// Listeners may add or remove listeners (themselves included) and raise events while being
// called: a listener removed during a raise is not called from then on, one added during a raise
// is called from the next raise on. An exception escaping a listener is logged and the remaining
// listeners still run; Invoke never throws.
template <class... Args>
class MulticastDelegate {
 public:
  using Listener = std::function<void(Args...)>;

  MulticastDelegate() : _core(std::make_shared<Core>()) {}
  MulticastDelegate(const MulticastDelegate&) = delete;
  MulticastDelegate& operator=(const MulticastDelegate&) = delete;

  // Returns the listener's id (never 0), or 0 (and a warning) for an empty function.
  int Add(Listener listener) {
    if (!listener) {
      Log::Warning("Event listener refused: the function is empty");
      return 0;
    }
    const int id = _core->nextId++;
    _core->entries.push_back({id, std::move(listener)});
    return id;
  }
  // The same, with a subscription that removes the listener when it goes.
  [[nodiscard]] EventSubscription Subscribe(Listener listener) {
    const int id = Add(std::move(listener));
    if (id == 0) return {};
    return EventSubscription(std::weak_ptr<detail::ListenerOwner>(_core), id);
  }
  // False when no listener has that id.
  bool Remove(int id) { return _core->Remove(id); }
  void Clear() {
    for (auto& e : _core->entries) e.id = 0;
    _core->Compact();
  }
  std::size_t Count() const {
    std::size_t n = 0;
    for (const auto& e : _core->entries)
      if (e.id != 0) ++n;
    return n;
  }

  void Invoke(Args... args) const {
    // Keep the listener list alive even if a listener destroys the event's owner.
    std::shared_ptr<Core> core = _core;
    const std::size_t count = core->entries.size();
    ++core->raising;
    for (std::size_t i = 0; i < count && i < core->entries.size(); ++i) {
      if (core->entries[i].id == 0) continue;
      // A copy, so a listener that removes itself does not destroy the function it runs in.
      Listener fn = core->entries[i].fn;
      GuardedCall("an event listener", [&] { fn(args...); });
    }
    if (--core->raising == 0) core->Compact();
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  struct Core final : detail::ListenerOwner {
    std::vector<Entry> entries;
    int nextId = 1;
    int raising = 0;

    bool Remove(int id) override {
      if (id == 0) return false;
      for (auto& e : entries) {
        if (e.id != id) continue;
        e.id = 0;
        Compact();
        return true;
      }
      return false;
    }
    // Removed entries are only erased while no raise walks the list.
    void Compact() {
      if (raising != 0) return;
      std::erase_if(entries, [](const Entry& e) { return e.id == 0; });
    }
  };

  std::shared_ptr<Core> _core;
};

}  // namespace engine
