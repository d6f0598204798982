#pragma once

#include <functional>
#include <vector>

namespace sdk {

// The stand-ins' sense of time: work due after some seconds, advanced by the front end's frames
// (unscaled time, so a paused game still finishes its ad). Due work runs in the order it is due
// (then in the order added); work added while advancing waits for the next Advance.
class Timeline {
 public:
  void After(double seconds, std::function<void()> work);
  void Advance(double seconds);
  double now() const { return _now; }
  size_t Pending() const { return _items.size(); }

 private:
  struct Item {
    double due;
    unsigned long long order;
    std::function<void()> work;
  };
  std::vector<Item> _items;
  double _now = 0.0;
  unsigned long long _next = 0;
};

}  // namespace sdk
