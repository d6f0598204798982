/*
 * Turns the exception being handled into log text for the GuardedCall templates, rethrowing it to
 * recover its type.
 */
#include "engine/core/Guarded.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

std::string CurrentExceptionMessage() {
  try {
    // With no exception in flight a bare throw calls std::terminate, hence the catch-block rule.
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

void LogCurrentException(std::string_view what) {
  Log::Error("Exception in " + std::string(what) + ": " + CurrentExceptionMessage());
}

std::string CallbackLabel(const char* callback, const GameObject* object) {
  return std::string(callback) + " of '" + (object ? object->name() : std::string("?")) + "'";
}

}  // namespace engine
