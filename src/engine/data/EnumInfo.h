#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The names of an enum's values, registered with TypeRegistry::RegisterEnum. A field of that
// enum reads a name or a number and is written as its name (as a number when it has none).
class EnumInfo {
 public:
  std::vector<std::pair<std::string, int64_t>> values;

  // nullptr for a value without a name.
  const char* NameOf(int64_t value) const {
    for (const auto& v : values)
      if (v.second == value) return v.first.c_str();
    return nullptr;
  }
  bool ValueOf(std::string_view name, int64_t& out) const {
    for (const auto& v : values)
      if (v.first == name) {
        out = v.second;
        return true;
      }
    return false;
  }
  std::string Names() const {
    std::string out;
    for (const auto& v : values) {
      if (!out.empty()) out += ", ";
      out += v.first;
    }
    return out;
  }
};

// One name of RegisterEnum's list: {"COIN", 0} or {"COIN", CURRENCY_TYPE::COIN}.
template <class E>
struct EnumName {
  EnumName(const char* n, E v) : name(n), value(static_cast<int64_t>(v)) {}
  EnumName(const char* n, long long v) : name(n), value(static_cast<int64_t>(v)) {}
  const char* name;
  int64_t value;
};

}  // namespace engine
