#pragma once

#include <string>
#include <string_view>

namespace testnames {

// A GoogleTest name made from free text (a parameter's description): letters and digits stay,
// every other run of characters becomes one '_', so "at /states/0/length:" reads
// "at_states_0_length" in the test list instead of the parameter's raw bytes.
inline std::string Readable(std::string_view text) {
  std::string name;
  bool gap = false;
  for (char c : text) {
    const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!keep) {
      gap = !name.empty();
      continue;
    }
    if (gap) name += '_';
    gap = false;
    name += c;
  }
  return name.empty() ? "empty" : name;
}

}  // namespace testnames
