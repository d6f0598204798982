/*
 * Starts and stops a component's tasks through the scheduler of its object's world.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

TaskHandle Behaviour::StartCoroutine(Task task) {
  GameObject* go = gameObject();
  if (!go || IsDestroyed() || !go->activeInHierarchy()) {
    Log::Warning("Task not started: its object is inactive or destroyed: " +
                 (go ? go->name() : std::string("?")));
    return {};
  }
  // The object's id goes along with the component's own; the latter is what StopAllCoroutines uses
  // to find the tasks again.
  return go->world()->tasks().Start(std::move(task), go->GetInstanceId(), GetInstanceId());
}

void Behaviour::StopCoroutine(TaskHandle handle) { handle.Stop(); }

void Behaviour::StopAllCoroutines() {
  if (gameObject()) gameObject()->world()->tasks().StopStartedBy(GetInstanceId());
}

}  // namespace engine
