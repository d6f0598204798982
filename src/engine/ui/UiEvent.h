#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// A list of listeners called in the order they were added (Button::onClick,
// Toggle::onValueChanged). AddListener returns an id for RemoveListener. Listeners added while the
// event runs wait for the next Invoke; listeners removed meanwhile are not called. An exception
// from a listener is logged and the others still run.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // 0 (and a warning) for an empty function.
  int AddListener(Listener listener) {
    if (!listener) {
      Log::Warning("UI event listener refused: the function is empty");
      return 0;
    }
    int id = ++_nextId;
    _listeners.push_back({id, std::move(listener)});
    return id;
  }
  bool RemoveListener(int id) {
    for (auto& entry : _listeners)
      if (entry.id == id && entry.fn) {
        entry.fn = nullptr;
        _removed = true;
        Compact();
        return true;
      }
    return false;
  }
  void RemoveAllListeners() {
    for (auto& entry : _listeners) entry.fn = nullptr;
    _removed = true;
    Compact();
  }
  int listenerCount() const {
    int n = 0;
    for (const auto& entry : _listeners)
      if (entry.fn) ++n;
    return n;
  }

  void Invoke(Args... args) {
    ++_depth;
    const size_t count = _listeners.size();
    for (size_t i = 0; i < count && i < _listeners.size(); ++i) {
      if (!_listeners[i].fn) continue;
      Listener fn = _listeners[i].fn;  // a copy: the listener may remove itself
      try {
        fn(args...);
      } catch (const std::exception& e) {
        Log::Error(std::string("Exception in a UI event listener: ") + e.what());
      } catch (...) {
        Log::Error("Exception in a UI event listener: unknown exception");
      }
    }
    --_depth;
    Compact();
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  void Compact() {
    if (_depth > 0 || !_removed) return;
    std::vector<Entry> kept;
    for (auto& entry : _listeners)
      if (entry.fn) kept.push_back(std::move(entry));
    _listeners = std::move(kept);
    _removed = false;
  }

  std::vector<Entry> _listeners;
  int _nextId = 0;
  int _depth = 0;
  bool _removed = false;
};

}  // namespace engine
