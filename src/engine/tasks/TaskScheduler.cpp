/*
 * Steps coroutine tasks frame by frame, keeping one root for each started task. Start runs a task
 * to its first wait, whose await_suspend calls Suspend to store the innermost coroutine and the
 * wait condition in the root; ResumeReady continues it on a later frame once Ready holds. Tasks
 * end through Kill, whether they finish, are stopped or lose their owner. While _passDepth is
 * above zero, dead roots stay in the list, because callers up the stack still use pointers and
 * indexes into it.
 */
#include "engine/tasks/TaskScheduler.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Game time is accumulated in doubles; a wait that is due within this margin counts as due,
// so WaitForSeconds(0.5) at 60 fps resumes after exactly 30 frames.
constexpr double kTimeEpsilon = 1e-7;

// How a task that threw is named in the log; the task ends.
constexpr const char* kTaskLabel = "a task (it ends)";

TaskRoot* RootOf(Task::Handle h) { return h.promise().root; }
}  // namespace

TaskScheduler::~TaskScheduler() { StopAll(); }

void TaskScheduler::ReportTaskException(std::exception_ptr e) {
  GuardedCall(kTaskLabel, [&] { std::rethrow_exception(e); });
}

TaskHandle TaskScheduler::Start(Task task, ObjectId owner, ObjectId ownerComponent) {
  if (!task.IsValid() || task.IsDone()) return {};
  auto root = std::make_unique<TaskRoot>();
  TaskRoot* r = root.get();
  r->id = _nextId++;
  r->scheduler = this;
  r->owner = owner;
  r->ownerComponent = ownerComponent;
  r->task = std::move(task);
  r->task.handle().promise().root = r;
  r->leaf = r->task.handle();
  r->awaitFrame = _time->frameCount;
  _roots.push_back(std::move(root));
  _byId[r->id] = r;
  if (!owner.IsNull()) {
    if (auto* go = dynamic_cast<GameObject*>(ObjectRegistry::Resolve(owner))) ++go->_boundTasks;
  }
  // Made before Resume because r may be freed there: a task that ends in its first segment is
  // killed and, outside a pass, compacted away.
  TaskHandle handle{_anchor.handle(), r->id};
  Resume(r);
  return handle;
}

void TaskScheduler::Resume(TaskRoot* r) {
  // While this is set, Kill only records the request, since a coroutine frame must not be
  // destroyed while it executes. A task that stops itself runs on to its next suspension and is
  // destroyed below.
  r->running = true;
  r->wait = TaskWait{};
  coro::coroutine_handle<> leaf = r->leaf;
  ++_passDepth;
  // One call can run several coroutines of the chain: when a child ends, FinalAwaiter passes
  // control straight to its parent.
  leaf.resume();
  --_passDepth;
  r->running = false;
  if (r->task.IsDone()) {
    Finish(r);
  } else if (r->cancelRequested) {
    Kill(r);
  }
}

void TaskScheduler::Finish(TaskRoot* r) {
  auto& promise = r->task.handle().promise();
  // Holds only what the root coroutine let escape; a child's exception is first rethrown into its
  // parent by Task::await_resume.
  if (promise.exception) ReportTaskException(promise.exception);
  Kill(r);
}

void TaskScheduler::Kill(TaskRoot* r) {
  if (r->dead) return;
  if (r->running) {
    r->cancelRequested = true;
    return;
  }
  // Marked dead and unlisted before the frames go, so destructors of the task's locals that call
  // the scheduler find this task already ended.
  r->dead = true;
  _byId.erase(r->id);
  if (!r->owner.IsNull()) {
    if (auto* go = dynamic_cast<GameObject*>(ObjectRegistry::Resolve(r->owner))) --go->_boundTasks;
  }
  // Destroys the whole chain of frames; their locals run their destructors.
  Task dying = std::move(r->task);
  r->wait = TaskWait{};
  _needsCompact = true;
  // r is not used after this: a destructor run here may kill another task and compact r away.
  dying = Task{};
  if (_passDepth == 0) Compact();
}

void TaskScheduler::Stop(uint64_t id) {
  auto it = _byId.find(id);
  if (it != _byId.end()) Kill(it->second);
}

bool TaskScheduler::IsRunning(uint64_t id) const {
  auto it = _byId.find(id);
  // A task asked to stop while running already counts as ended, though it has yet to reach its
  // next suspension.
  return it != _byId.end() && !it->second->dead && !it->second->cancelRequested;
}

int TaskScheduler::StopBoundTo(ObjectId owner) {
  int n = 0;
  for (size_t i = 0; i < _roots.size(); ++i) {
    TaskRoot* r = _roots[i].get();
    if (!r->dead && r->owner == owner) {
      Kill(r);
      ++n;
    }
  }
  return n;
}

int TaskScheduler::StopStartedBy(ObjectId component) {
  int n = 0;
  for (size_t i = 0; i < _roots.size(); ++i) {
    TaskRoot* r = _roots[i].get();
    if (!r->dead && r->ownerComponent == component) {
      Kill(r);
      ++n;
    }
  }
  return n;
}

void TaskScheduler::StopAll() {
  for (size_t i = 0; i < _roots.size(); ++i) Kill(_roots[i].get());
  if (_passDepth == 0) Compact();
}

bool TaskScheduler::Ready(const TaskRoot& r) const {
  const TimeState& t = *_time;
  // Holds back every kind of wait in the frame it began: WaitForSeconds(0) awaited on frame 7
  // resumes on frame 8 at the earliest.
  if (t.frameCount <= r.awaitFrame) return false;
  switch (r.wait.kind) {
    case TaskWait::Kind::None: return true;
    case TaskWait::Kind::Frame: return t.frameCount >= r.wait.frame;
    case TaskWait::Kind::ScaledTime: return t.time + kTimeEpsilon >= r.wait.until;
    case TaskWait::Kind::RealTime: return t.unscaledTime + kTimeEpsilon >= r.wait.until;
    case TaskWait::Kind::Predicate: return !r.wait.predicate || r.wait.predicate();
  }
  return false;
}

void TaskScheduler::ResumeReady() {
  ++_passDepth;
  // Tasks started during this pass awaited in this frame and are not ready; looping to the
  // current size is safe because roots are only appended while the pass runs.
  for (size_t i = 0; i < _roots.size(); ++i) {
    TaskRoot* r = _roots[i].get();
    if (r->dead || r->running) continue;
    // Checked before Ready, so a predicate is not called once the owner it may refer to is gone.
    if (!r->owner.IsNull() && !ObjectRegistry::IsAlive(r->owner)) {
      Kill(r);
      continue;
    }
    bool ready = false;
    // The predicate is caller code and may throw; that ends its task while the pass goes on with
    // the others.
    if (!GuardedCall(kTaskLabel, [&] { ready = Ready(*r); })) {
      Kill(r);
      continue;
    }
    if (ready) Resume(r);
  }
  --_passDepth;
  if (_passDepth == 0) Compact();
}

void TaskScheduler::Compact() {
  if (!_needsCompact) return;
  _needsCompact = false;
  // Kill has already destroyed the frames and cleared the wait, so no task locals or predicate
  // captures are released here.
  _roots.erase(std::remove_if(_roots.begin(), _roots.end(), [](const auto& r) { return r->dead; }),
               _roots.end());
}

void TaskScheduler::Suspend(TaskRoot* root, coro::coroutine_handle<> leaf, TaskWait wait) {
  root->leaf = leaf;
  root->wait = std::move(wait);
  root->awaitFrame = _time->frameCount;
}

bool TaskHandle::IsRunning() const {
  const TaskScheduler* s = scheduler.Get();
  return s && id != 0 && s->IsRunning(id);
}

void TaskHandle::Stop() const {
  if (TaskScheduler* s = scheduler.Get(); s && id != 0) s->Stop(id);
}

void WaitForSeconds::await_suspend(Task::Handle h) const {
  TaskRoot* r = RootOf(h);
  TaskWait w;
  w.kind = TaskWait::Kind::ScaledTime;
  w.until = r->scheduler->time().time + seconds;
  r->scheduler->Suspend(r, h, std::move(w));
}

void WaitForSecondsRealtime::await_suspend(Task::Handle h) const {
  TaskRoot* r = RootOf(h);
  TaskWait w;
  w.kind = TaskWait::Kind::RealTime;
  w.until = r->scheduler->time().unscaledTime + seconds;
  r->scheduler->Suspend(r, h, std::move(w));
}

void NextFrame::await_suspend(Task::Handle h) const {
  TaskRoot* r = RootOf(h);
  TaskWait w;
  w.kind = TaskWait::Kind::Frame;
  w.frame = r->scheduler->time().frameCount + 1;
  r->scheduler->Suspend(r, h, std::move(w));
}

void WaitUntil::await_suspend(Task::Handle h) {
  TaskRoot* r = RootOf(h);
  TaskWait w;
  w.kind = TaskWait::Kind::Predicate;
  w.predicate = std::move(predicate);
  r->scheduler->Suspend(r, h, std::move(w));
}

WaitUntil WaitForTask(TaskHandle handle) {
  // An empty handle reads as not running, so awaiting it passes without suspending.
  return WaitUntil([handle] { return !handle.IsRunning(); });
}

}  // namespace engine
