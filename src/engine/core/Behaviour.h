#pragma once

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

namespace engine {

// A component that can be switched on and off and that runs tasks bound to its object.
class Behaviour : public Component {
 public:
  Behaviour() { MarkAsBehaviour(); }

  void SetEnabled(bool value) { SetEnabledInternal(value); }

  // Runs the task's first segment at once, then resumes it frame by frame. The task is bound to
  // this component's object: deactivating or destroying the object ends it (its frame is
  // destroyed and its locals run their destructors). Disabling the component does not.
  TaskHandle StartCoroutine(Task task);
  void StopCoroutine(TaskHandle handle);
  void StopAllCoroutines();
};

}  // namespace engine
