#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/WeakHandle.h"
#include "engine/tasks/Coroutine.h"

namespace engine {

class TaskScheduler;
struct TaskRoot;

// A frame-stepped task: a coroutine returning Task. It does nothing until started
// (Behaviour::StartCoroutine, World::StartTask) or awaited by another task; both run its first
// segment at once. Inside a task, co_await WaitForSeconds(s), WaitForSecondsRealtime(s),
// NextFrame(), WaitUntil(pred) or another Task.
class [[nodiscard]] Task {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    coro::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    TaskRoot* root = nullptr;
    coro::coroutine_handle<> continuation;
    std::exception_ptr exception;

    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };

  Task() = default;
  explicit Task(Handle h) : _h(h) {}
  Task(Task&& other) noexcept : _h(std::exchange(other._h, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Reset();
      _h = std::exchange(other._h, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  bool IsValid() const { return static_cast<bool>(_h); }
  bool IsDone() const { return !_h || _h.done(); }
  Handle handle() const { return _h; }

  // Awaiting a task from another task: the child joins the parent's root and runs at once.
  bool await_ready() const noexcept { return !_h || _h.done(); }
  coro::coroutine_handle<> await_suspend(Handle parent) noexcept {
    _h.promise().root = parent.promise().root;
    _h.promise().continuation = parent;
    return _h;
  }
  void await_resume() {
    if (_h && _h.promise().exception) std::rethrow_exception(_h.promise().exception);
  }

 private:
  void Reset() {
    if (_h) {
      _h.destroy();
      _h = {};
    }
  }
  Handle _h;
};

inline coro::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
  coro::coroutine_handle<> next = h.promise().continuation;
  if (next) return next;
  return coro::noop_coroutine();
}

// Identifies a started task; stays safe to use after the task ended and after its scheduler (its
// world) is gone: it then reads as not running.
struct TaskHandle {
  WeakHandle<TaskScheduler> scheduler;
  uint64_t id = 0;

  bool IsValid() const { return id != 0; }
  bool IsRunning() const;
  void Stop() const;
};

// Resumes on the first frame whose scaled game time has reached the await time plus `seconds`
// (never in the frame it was awaited). At 60 fps WaitForSeconds(0.5) awaited on frame F resumes
// on frame F + 30.
struct WaitForSeconds {
  double seconds;
  explicit WaitForSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

// As WaitForSeconds, on unscaled time (runs while the time scale is 0).
struct WaitForSecondsRealtime {
  double seconds;
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes in the task phase of the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

// Tests the predicate at once; while false, tests it once per frame in the task phase and
// resumes on the first frame it holds.
struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const { return !predicate || predicate(); }
  void await_suspend(Task::Handle h);
  void await_resume() const noexcept {}
};

// Resumes once the given started task has ended (tested like WaitUntil).
WaitUntil WaitForTask(TaskHandle handle);

}  // namespace engine
