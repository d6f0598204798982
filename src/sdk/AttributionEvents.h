#pragma once

#include <map>
#include <string>

namespace sdk {

// The second attribution service: named events with text values.
class AttributionEvents {
 public:
  virtual ~AttributionEvents() = default;
  virtual void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
};

}  // namespace sdk
