#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/data/Reflection.h"

namespace demo {

// A trigger zone of the demo scene that counts who passes through it.
class DemoGate : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(DemoGate, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<DemoGate>& t) { t.Field("label", &DemoGate::label); }

  std::string label = "Gate";

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  int entered() const { return _entered; }
  int exited() const { return _exited; }
  int inside() const { return _entered - _exited; }

 private:
  int _entered = 0;
  int _exited = 0;
};

}  // namespace demo
