#pragma once

#include <functional>
#include <string>
#include <utility>

namespace engine {

// The state of a load that runs over several frames (SceneManager::LoadSceneAsync). Shared:
// keep the std::shared_ptr while you watch it; a task can `co_await WaitUntil([op] { return op->isDone();
// })`.
class AsyncOperation {
 public:
  // 0 when queued, rising each frame the load advances, 1 when done (also after a failure).
  float progress() const { return _progress; }
  bool isDone() const { return _done; }
  // Empty unless the load failed (then also logged).
  const std::string& error() const { return _error; }
  bool succeeded() const { return _done && _error.empty(); }
  // The loaded scene's handle once it succeeded, else 0.
  int sceneHandle() const { return _sceneHandle; }
  const std::string& sceneName() const { return _sceneName; }

  // Runs once when the operation is done (at once when it already is).
  void SetOnCompleted(std::function<void(const AsyncOperation&)> callback) {
    if (_done) {
      if (callback) callback(*this);
      return;
    }
    _onCompleted = std::move(callback);
  }

  // ---- used by the loader
  explicit AsyncOperation(std::string sceneName) : _sceneName(std::move(sceneName)) {}
  void SetProgress(float value) { _progress = value; }
  void Complete(std::string error, int sceneHandle) {
    if (_done) return;
    _error = std::move(error);
    _sceneHandle = _error.empty() ? sceneHandle : 0;
    _progress = 1.0f;
    _done = true;
    if (auto callback = std::move(_onCompleted)) callback(*this);
  }

 private:
  std::string _sceneName;
  float _progress = 0.0f;
  bool _done = false;
  std::string _error;
  int _sceneHandle = 0;
  std::function<void(const AsyncOperation&)> _onCompleted;
};

}  // namespace engine
