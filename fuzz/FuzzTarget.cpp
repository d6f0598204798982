/*
 * Keeps the table of registered targets and the one replaceable handler that failed checks go to,
 * and cuts raw input into text. Targets register during static initialization, whose order across
 * source files is unspecified. Both objects are therefore function-local statics, built on first
 * use.
 */
#include "FuzzTarget.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace fuzz {

namespace {

std::vector<Target>& Registry() {
  static std::vector<Target> targets;
  return targets;
}

FailureHandler& Handler() {
  static FailureHandler handler = &AbortOnFailure;
  return handler;
}

}  // namespace

const std::vector<Target>& Targets() { return Registry(); }

bool Register(const char* name, TargetFunction run) {
  Registry().push_back(Target{name, run});
  return true;
}

void SetFailureHandler(FailureHandler handler) { Handler() = handler ? handler : &AbortOnFailure; }

void AbortOnFailure(const std::string& message) {
  std::fprintf(stderr, "fuzz check failed: %s\n", message.c_str());
  std::abort();
}

void Fail(const std::string& message) { Handler()(message); }

void QuietLog() {
  static const bool done = [] {
    engine::Log::SetStderrEnabled(false);
    return true;
  }();
  (void)done;
}

// The view points into the caller's bytes and must not outlive them. The bytes "ab", NUL, "c" give
// "ab", then "c".
std::string_view Input::Piece() {
  const std::size_t start = _pos;
  while (_pos < _size && _data[_pos] != 0) ++_pos;
  const std::string_view piece(reinterpret_cast<const char*>(_data + start), _pos - start);
  if (_pos < _size) ++_pos;  // the NUL
  return piece;
}

std::string_view Input::Rest() {
  const std::string_view rest(reinterpret_cast<const char*>(_data + _pos), _size - _pos);
  _pos = _size;
  return rest;
}

}  // namespace fuzz
