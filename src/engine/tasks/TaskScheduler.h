#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tasks/Task.h"

namespace engine {

struct TimeState;

// What a suspended task waits for.
struct TaskWait {
  enum class Kind { None, Frame, ScaledTime, RealTime, Predicate };
  Kind kind = Kind::None;
  int64_t frame = 0;
  double until = 0.0;
  std::function<bool()> predicate;
};

// One started task and the chain of tasks it awaits.
struct TaskRoot {
  Task task;
  uint64_t id = 0;
  TaskScheduler* scheduler = nullptr;
  ObjectId owner;           // bound object, null for unbound tasks
  ObjectId ownerComponent;  // the component that started it, for StopAllCoroutines
  coro::coroutine_handle<> leaf;
  TaskWait wait;
  int64_t awaitFrame = 0;
  bool running = false;
  bool cancelRequested = false;
  bool dead = false;
};

// Runs tasks once per frame, in the frame's task phase (after Update).
class TaskScheduler {
 public:
  explicit TaskScheduler(const TimeState* time) : _time(time) {}
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  // Starts a task and runs its first segment inside this call. owner and ownerComponent may
  // be null (an unbound task runs to its end).
  TaskHandle Start(Task task, ObjectId owner = {}, ObjectId ownerComponent = {});
  void Stop(uint64_t id);
  bool IsRunning(uint64_t id) const;
  // Ends every task bound to the object. Returns how many were ended.
  int StopBoundTo(ObjectId owner);
  int StopStartedBy(ObjectId component);
  void StopAll();

  // The task phase: resumes every task whose wait is over.
  void ResumeReady();

  size_t RunningCount() const { return _byId.size(); }
  const TimeState& time() const { return *_time; }

  // Called by the waits from inside a task.
  void Suspend(TaskRoot* root, coro::coroutine_handle<> leaf, TaskWait wait);

  // Invoked when a task ends by an exception (the task ends, the error is logged).
  static void ReportTaskException(std::exception_ptr e);

 private:
  void Resume(TaskRoot* root);
  void Finish(TaskRoot* root);
  void Kill(TaskRoot* root);
  bool Ready(const TaskRoot& root) const;
  void Compact();

  const TimeState* _time;
  HandleAnchor<TaskScheduler> _anchor{this};
  std::vector<std::unique_ptr<TaskRoot>> _roots;
  std::unordered_map<uint64_t, TaskRoot*> _byId;
  uint64_t _nextId = 1;
  int _passDepth = 0;
  bool _needsCompact = false;
};

}  // namespace engine
