#pragma once

#include <string>

namespace sdk {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The device's network reachability.
class Reachability {
 public:
  virtual ~Reachability() = default;
  virtual NetworkReachability Status() const = 0;
};

// The local one: whatever it was told (the configuration's "reachability").
class LocalReachability final : public Reachability {
 public:
  explicit LocalReachability(NetworkReachability status = NetworkReachability::ReachableViaLocalAreaNetwork)
      : _status(status) {}
  NetworkReachability Status() const override { return _status; }
  void SetStatus(NetworkReachability status) { _status = status; }
  // "NotReachable", "ReachableViaCarrierDataNetwork", "ReachableViaLocalAreaNetwork"; false when
  // the name is none of them.
  static bool Parse(const std::string& name, NetworkReachability& out);

 private:
  NetworkReachability _status;
};

}  // namespace sdk
