#pragma once

#include "engine/data/Reflection.h"
#include "game/characters/ai/AIDecision.h"

namespace game {

// The decisions brains are authored from (data/brains/decisions/). A decision about the target
// answers as if the target were out of reach when the character has none.

// The character's current health equals healthToCheck.
class AIDecisionCheckHeathState : public AIDecision {
 public:
  ENGINE_ASSET(AIDecisionCheckHeathState, AIDecision)
  static void Reflect(engine::TypeBuilder<AIDecisionCheckHeathState>& t) {
    t.Field("healthToCheck", &AIDecisionCheckHeathState::healthToCheck);
  }
  int healthToCheck = 1;
  bool Decide(AIBrain& brain) const override;
};

// The character has a target.
class AIDecisionIsFoundResource : public AIDecision {
 public:
  ENGINE_ASSET(AIDecisionIsFoundResource, AIDecision)
  static void Reflect(engine::TypeBuilder<AIDecisionIsFoundResource>&) {}
  bool Decide(AIBrain& brain) const override;
};

class AIDecisionIsFullHealth : public AIDecision {
 public:
  ENGINE_ASSET(AIDecisionIsFullHealth, AIDecision)
  static void Reflect(engine::TypeBuilder<AIDecisionIsFullHealth>&) {}
  bool Decide(AIBrain& brain) const override;
};

// The backpack's fullness equals isfull; a character without backpack answers isfull.
class AIDecisionIsFullPack : public AIDecision {
 public:
  ENGINE_ASSET(AIDecisionIsFullPack, AIDecision)
  static void Reflect(engine::TypeBuilder<AIDecisionIsFullPack>& t) {
    t.Field("isfull", &AIDecisionIsFullPack::isfull);
  }
  bool isfull = false;
  bool Decide(AIBrain& brain) const override;
};

// The target has a Health at 0.
class AIDecisionIsTargetDie : public AIDecision {
 public:
  ENGINE_ASSET(AIDecisionIsTargetDie, AIDecision)
  static void Reflect(engine::TypeBuilder<AIDecisionIsTargetDie>&) {}
  bool Decide(AIBrain& brain) const override;
};

// No target, or a target whose weapon user is switched off (dead, or the camera shows something).
class AIDecisionIsTargetNotAttackable : public AIDecision {
 public:
  ENGINE_ASSET(AIDecisionIsTargetNotAttackable, AIDecision)
  static void Reflect(engine::TypeBuilder<AIDecisionIsTargetNotAttackable>&) {}
  bool Decide(AIBrain& brain) const override;
};

// The target is farther than range (true without target).
class AIDecisionIsTargetOutOfRange : public AIDecision {
 public:
  ENGINE_ASSET(AIDecisionIsTargetOutOfRange, AIDecision)
  static void Reflect(engine::TypeBuilder<AIDecisionIsTargetOutOfRange>& t) {
    t.Field("range", &AIDecisionIsTargetOutOfRange::range);
  }
  float range = 1.0f;
  bool Decide(AIBrain& brain) const override;
};

// The time in state has reached a random value in [minTime, maxTime], drawn at each question.
class AIDecisionTimeInState : public AIDecision {
 public:
  ENGINE_ASSET(AIDecisionTimeInState, AIDecision)
  static void Reflect(engine::TypeBuilder<AIDecisionTimeInState>& t) {
    t.Field("minTime", &AIDecisionTimeInState::minTime).Field("maxTime", &AIDecisionTimeInState::maxTime);
  }
  float minTime = 0.0f;
  float maxTime = 0.0f;
  bool Decide(AIBrain& brain) const override;
};

// The weapon user's IsAttacking equals isAllow; false without weapon user.
class AIDescionIsAllowAttack : public AIDecision {
 public:
  ENGINE_ASSET(AIDescionIsAllowAttack, AIDecision)
  static void Reflect(engine::TypeBuilder<AIDescionIsAllowAttack>& t) {
    t.Field("isAllow", &AIDescionIsAllowAttack::isAllow);
  }
  bool isAllow = false;
  bool Decide(AIBrain& brain) const override;
};

// The movement has reached its destination; true without movement.
class AIDescionIsReachedTarget : public AIDecision {
 public:
  ENGINE_ASSET(AIDescionIsReachedTarget, AIDecision)
  static void Reflect(engine::TypeBuilder<AIDescionIsReachedTarget>&) {}
  bool Decide(AIBrain& brain) const override;
};

}  // namespace game
