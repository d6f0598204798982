/*
 * Gathers callbacks under a mutex and runs them in batches on the draining thread.
 */
#include "sdk/MainThreadQueue.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace sdk {

void MainThreadQueue::Post(Work work) {
  if (!work) return;
  std::lock_guard<std::mutex> lock(_mutex);
  _work.push_back(std::move(work));
}

size_t MainThreadQueue::Drain() {
  std::vector<Work> batch;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    // The batch runs after the lock is released, so a handler can call Post without deadlocking;
    // the swap leaves _work empty for it.
    batch.swap(_work);
  }
  for (Work& work : batch) {
    // A failing result handler must not take the others of this frame with it.
    try {
      work();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("Service result handler failed: ") + e.what());
    } catch (...) {
      engine::Log::Error("Service result handler failed: unknown exception");
    }
  }
  // Counts handlers that threw as well.
  return batch.size();
}

size_t MainThreadQueue::Pending() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _work.size();
}

}  // namespace sdk
