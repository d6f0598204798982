#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace enginetest {

// Writes "<label>.<Callback>" into a shared journal for every callback it gets.
class Recorder : public engine::Behaviour {
 public:
  std::vector<std::string>* journal = nullptr;
  std::string label = "r";

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

  void Note(const char* what) {
    if (journal) journal->push_back(label + "." + what);
  }
};

// Adds a Recorder while the world builds in a batch so its Awake is journaled too.
inline Recorder* AddRecorder(engine::GameObject* go, std::vector<std::string>* journal, std::string label) {
  auto r = std::make_unique<Recorder>();
  r->journal = journal;
  r->label = std::move(label);
  return static_cast<Recorder*>(go->AddComponentInstance(std::move(r)));
}

}  // namespace enginetest
