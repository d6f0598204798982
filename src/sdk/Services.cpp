/*
 * Holds the process-wide pointer to the current service set, the names of some enum values, and
 * the conversions that read a remote value as the type asked for. The conversions return nothing
 * instead of throwing when the stored JSON does not fit.
 */
#include "sdk/Services.h"

namespace sdk {

namespace {
// Not owned: whoever sets it must clear it before the set is destroyed.
const Services* g_current = nullptr;
}  // namespace

const Services& Services::Current() {
  // Lets callers use the reference without a null check; its service pointers are all null.
  static const Services empty;
  return g_current ? *g_current : empty;
}

void Services::SetCurrent(const Services* services) { g_current = services; }

const char* AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
    case AdKind::Banner: return "banner";
    case AdKind::AppOpen: return "app_open";
  }
  return "unknown";
}

const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "UnavailableOther";
}

// Matches case exactly and leaves out untouched when it returns false.
bool LocalReachability::Parse(const std::string& name, NetworkReachability& out) {
  if (name == "NotReachable")
    out = NetworkReachability::NotReachable;
  else if (name == "ReachableViaCarrierDataNetwork")
    out = NetworkReachability::ReachableViaCarrierDataNetwork;
  else if (name == "ReachableViaLocalAreaNetwork")
    out = NetworkReachability::ReachableViaLocalAreaNetwork;
  else
    return false;
  return true;
}

// Text is compared without regard to ASCII case, so "TRUE" and "1" are true, while "yes" gives
// nothing. An integer is true unless 0; a fractional number such as 1.0 gives nothing.
std::optional<bool> ConfigValue::BooleanValue() const {
  if (_value.is_boolean()) return _value.get<bool>();
  if (_value.is_string()) {
    std::string s = _value.get<std::string>();
    for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0") return false;
  }
  if (_value.is_number_integer()) return _value.get<long long>() != 0;
  return std::nullopt;
}

std::optional<long long> ConfigValue::LongValue() const {
  if (_value.is_number_integer()) return _value.get<long long>();
  // Drops the fraction: 2.9 gives 2 and -2.9 gives -2.
  if (_value.is_number_float()) return static_cast<long long>(_value.get<double>());
  if (_value.is_string()) {
    const std::string s = _value.get<std::string>();
    try {
      size_t used = 0;
      long long v = std::stoll(s, &used);
      // The whole text must be used: "12abc" stops after 2 of 5 characters and gives nothing.
      // Empty or out-of-range text makes stoll throw, which ends the same way.
      if (used == s.size()) return v;
    } catch (...) {
    }
  }
  return std::nullopt;
}

std::optional<double> ConfigValue::DoubleValue() const {
  if (_value.is_number()) return _value.get<double>();
  if (_value.is_string()) {
    const std::string s = _value.get<std::string>();
    try {
      size_t used = 0;
      double v = std::stod(s, &used);
      // As in LongValue, trailing characters reject the text.
      if (used == s.size()) return v;
    } catch (...) {
    }
  }
  return std::nullopt;
}

std::optional<std::string> ConfigValue::StringValue() const {
  if (_value.is_string()) return _value.get<std::string>();
  if (_value.is_null()) return std::nullopt;
  // Other types come back as their JSON text: 5 as "5", true as "true".
  return _value.dump();
}

}  // namespace sdk
