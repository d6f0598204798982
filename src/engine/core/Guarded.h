#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace engine {

class GameObject;

// One way to run code the engine does not own (component callbacks, event listeners, task
// steps, tween callbacks): an exception escaping it is logged as
//   Exception in <what>: <message>
// and goes no further. Each returns false when the code threw, so the caller can drop what failed.

// The message of the exception being handled ("unknown exception" when it is not a
// std::exception). Only inside a catch block.
std::string CurrentExceptionMessage();
// Logs the exception being handled as "Exception in <what>: <message>". Only inside a catch block.
void LogCurrentException(std::string_view what);
// "Update of 'Player'" ('?' for no object).
std::string CallbackLabel(const char* callback, const GameObject* object);

template <class F>
bool GuardedCall(std::string_view what, F&& f) {
  try {
    std::forward<F>(f)();
    return true;
  } catch (...) {
    LogCurrentException(what);
    return false;
  }
}

// A component's callback: "Exception in Update of 'Player': ..." (the label is made only when it
// threw, so the guard costs nothing on the way through).
template <class F>
bool GuardedCall(const char* callback, const GameObject* object, F&& f) {
  try {
    std::forward<F>(f)();
    return true;
  } catch (...) {
    LogCurrentException(CallbackLabel(callback, object));
    return false;
  }
}

}  // namespace engine
