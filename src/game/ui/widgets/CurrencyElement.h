#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/tasks/Task.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widgets/GlobalCurrency.h"

namespace game {

// A flying currency effect (one of GlobalCurrency's pool): a coin or a diamond particle effect that
// travels to a target on the screen and then reports.
//
// The fly task, frame by frame: the effect in use is put at local position (0, 0, 0); next frame
// its particles start; from then on every frame its world position (x, y) moves towards the
// target by at most 0.25 world units (a step per frame, not per second) with z = 0, and once it is
// closer than 0.05 it waits 0.3 s of scaled time and runs onDone.
class CurrencyElement : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(CurrencyElement, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<CurrencyElement>& t) {
    t.Field("systemCoin", &CurrencyElement::systemCoin)
        .Field("systemDiamond", &CurrencyElement::systemDiamond)
        .Field("system", &CurrencyElement::system);
  }

  static constexpr float kStepPerFrame = 0.25f;
  static constexpr float kArriveDistance = 0.05f;
  static constexpr double kReportDelaySeconds = 0.3;

  // ---- authored
  engine::Ref<engine::ParticleEffect> systemCoin;
  engine::Ref<engine::ParticleEffect> systemDiamond;
  engine::Ref<engine::ParticleEffect> system;  // the one in use
  // Taken by Init.
  engine::Ref<engine::RectTransform> rectTransf;

  // Takes its own UI rectangle.
  void Init();
  // DIAMOND: the diamond effect is shown and used, the coin effect hidden; COIN: the reverse.
  void SetTypeCurrency(GlobalCurrency::CurrencyType type);
  // Starts the fly task toward `target` (world x, y); onDone may be empty. A new call ends a flight
  // still running.
  void MoveToTarget(std::function<void()> onDone, glm::vec2 target);
  void SetActive(bool value);

  bool IsFlying() const { return _fly.IsRunning(); }

 private:
  engine::Task Fly(std::function<void()> onDone, glm::vec2 target);
  // The transform the flight moves: the effect in use, else the element itself.
  engine::Transform* Mover() const;

  engine::TaskHandle _fly;
};

}  // namespace game
