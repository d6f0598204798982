#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace sdk {

// Where every result of an outside service meets the game. A service may hand a result over on
// any thread (Post); the game's main thread runs them, in the order posted, once per frame
// (Drain). Work posted while a drain runs waits for the next one, so a result that asks for more
// work cannot keep a frame from ending.
class MainThreadQueue {
 public:
  using Work = std::function<void()>;

  void Post(Work work);
  // Runs what was posted before this call. Main thread only. Returns how many ran.
  size_t Drain();
  size_t Pending() const;

 private:
  mutable std::mutex _mutex;
  std::vector<Work> _work;
};

}  // namespace sdk
