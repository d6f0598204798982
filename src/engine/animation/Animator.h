#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Reflection.h"

namespace engine {

// What a state is doing now. normalizedTime counts whole loops in its integer part (1.5 = half
// way through the second loop) and keeps growing past 1 on clips that do not loop.
struct AnimatorStateInfo {
  std::string name;
  int shortNameHash = 0;  // StringToHash(name)
  int fullPathHash = 0;   // StringToHash("Base Layer." + name)
  int tagHash = 0;
  float normalizedTime = 0.0f;
  float length = 0.0f;           // clip length in seconds
  float speed = 1.0f;            // the state's authored speed
  float speedMultiplier = 1.0f;  // the speed parameter's value (1 without one)
  bool loop = false;

  bool IsName(const std::string& stateName) const;  // "Run" or "Base Layer.Run"
  bool IsTag(const std::string& tag) const;
  bool valid() const { return shortNameHash != 0 || !name.empty(); }
};

struct AnimatorTransitionInfo {
  float normalizedTime = 0.0f;  // 0..1 through the cross-fade
  float duration = 0.0f;        // seconds
};

enum class AnimatorUpdateMode {
  Normal,        // scaled game time
  UnscaledTime,  // keeps playing while timeScale is 0 (menus)
};

// Plays an AnimatorController on its object: parameters, the current state and its clock,
// transitions, clip events.
//
// Evaluation: once per frame in FramePhase::AfterUpdate by the world's AnimationSystem, so that
// parameters set in any Update are seen the same frame. One evaluation advances the current
// state by deltaTime × speed × state speed × the state's speed parameter, delivers the clip
// events whose time fell within (previous time, new time] (on loops, once per loop), then takes at
// most one transition (any-state transitions first, then the state's own, in authored order).
// Events are delivered after the transition decision, to every AnimationEventReceiver on the
// object and its children; a receiver may deactivate or destroy the object safely.
//
// Triggers stay set until a transition that tests them fires (which resets them) or ResetTrigger.
// A cross-fade (duration > 0) is bookkeeping: while it runs the current state info is still the
// source, GetNextAnimatorStateInfo is the destination, both advance and fire events, and no other
// transition is taken until it ends. Parameters and state are reset to the controller's defaults
// when the animator is enabled, unless keepAnimatorStateOnDisable.
class Animator : public Behaviour {
 public:
  ENGINE_COMPONENT(Animator, Behaviour)
  static void Reflect(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::runtimeAnimatorController)
        .Field("speed", &Animator::speed)
        .Field("updateMode", &Animator::updateMode)
        .Field("keepAnimatorStateOnDisable", &Animator::keepAnimatorStateOnDisable);
  }

  // 32-bit FNV-1a of the UTF-8 bytes, as a signed int: the same value on every run and platform.
  static int StringToHash(const std::string& name);

  // ---- authored fields
  // The controller as authored (a path in data files). Set it in code with SetController; an
  // animator that finds this field changed (by a scene load) adopts it when enabled or evaluated.
  AssetRef<AnimatorController> runtimeAnimatorController;
  float speed = 1.0f;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  bool keepAnimatorStateOnDisable = false;

  const std::shared_ptr<const AnimatorController>& controller() const { return _controller; }
  // Sets the controller and rebinds (parameters and state to defaults).
  void SetController(std::shared_ptr<const AnimatorController> controller);
  void SetController(AssetRef<AnimatorController> controller);

  // ---- parameters (by name or by StringToHash id). An unknown name or a wrong type is
  // reported once per name as a warning and ignored; getters then return 0/false.
  void SetFloat(const std::string& name, float value) { SetFloat(StringToHash(name), value, &name); }
  void SetFloat(int id, float value) { SetFloat(id, value, nullptr); }
  float GetFloat(const std::string& name) const { return GetFloat(StringToHash(name), &name); }
  float GetFloat(int id) const { return GetFloat(id, nullptr); }
  void SetInt(const std::string& name, int value) { SetInt(StringToHash(name), value, &name); }
  void SetInt(int id, int value) { SetInt(id, value, nullptr); }
  int GetInt(const std::string& name) const { return GetInt(StringToHash(name), &name); }
  int GetInt(int id) const { return GetInt(id, nullptr); }
  void SetInteger(const std::string& name, int value) { SetInt(name, value); }
  void SetInteger(int id, int value) { SetInt(id, value); }
  int GetInteger(const std::string& name) const { return GetInt(name); }
  int GetInteger(int id) const { return GetInt(id); }
  // Bools; on a trigger parameter these set/reset and read the trigger.
  void SetBool(const std::string& name, bool value) { SetBool(StringToHash(name), value, &name); }
  void SetBool(int id, bool value) { SetBool(id, value, nullptr); }
  bool GetBool(const std::string& name) const { return GetBool(StringToHash(name), &name); }
  bool GetBool(int id) const { return GetBool(id, nullptr); }
  void SetTrigger(const std::string& name) { SetTriggerValue(StringToHash(name), true, &name); }
  void SetTrigger(int id) { SetTriggerValue(id, true, nullptr); }
  void ResetTrigger(const std::string& name) { SetTriggerValue(StringToHash(name), false, &name); }
  void ResetTrigger(int id) { SetTriggerValue(id, false, nullptr); }
  bool HasParameter(const std::string& name) const { return HasParameter(StringToHash(name)); }
  bool HasParameter(int id) const;

  // ---- state
  AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
  // The destination of the running cross-fade; invalid (empty) when none runs.
  AnimatorStateInfo GetNextAnimatorStateInfo() const;
  bool IsInTransition() const { return _inTransition; }
  AnimatorTransitionInfo GetAnimatorTransitionInfo() const;
  bool HasState(const std::string& stateName) const { return HasState(StringToHash(stateName)); }
  bool HasState(int hash) const;

  // Switches to the state at once (ending any cross-fade), at the given normalized time. Events
  // at exactly that time fire on the next evaluation. Unknown names: warning, nothing changes.
  void Play(const std::string& stateName, float normalizedTime = 0.0f);
  void Play(int stateHash, float normalizedTime = 0.0f);
  // Starts a cross-fade of `durationSeconds` to the state (0 = Play).
  void CrossFade(const std::string& stateName, float durationSeconds, float normalizedTime = 0.0f);
  void CrossFade(int stateHash, float durationSeconds, float normalizedTime = 0.0f);
  // Parameters to their defaults, the default state from its start, triggers cleared.
  void Rebind();

  // Advances by `deltaTime` seconds of game time (before `speed`). The AnimationSystem calls it
  // once per frame; tests and tools may call it directly. Calls from inside one of this
  // animator's own event receivers are refused with a warning.
  void Evaluate(double deltaTime);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct ParameterValue {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  struct Playing {
    int state = -1;
    double time = 0.0;     // seconds of clip time since the state was entered (plus the offset)
    bool entered = false;  // the first evaluation since entering includes the start time in its events
  };
  struct PendingEvent {
    double framePosition;  // 0..1 through this evaluation
    const std::string* name;
  };

  const ParameterValue* FindValue(int id, const std::string* name, AnimatorControllerParameterType wanted,
                                  const char* what) const;
  ParameterValue* FindValue(int id, const std::string* name, AnimatorControllerParameterType wanted,
                            const char* what);
  void SetFloat(int id, float value, const std::string* name);
  float GetFloat(int id, const std::string* name) const;
  void SetInt(int id, int value, const std::string* name);
  int GetInt(int id, const std::string* name) const;
  void SetBool(int id, bool value, const std::string* name);
  bool GetBool(int id, const std::string* name) const;
  void SetTriggerValue(int id, bool value, const std::string* name);
  void WarnOnce(int id, const std::string& message) const;
  std::string DescribeId(int id, const std::string* name) const;

  AnimatorStateInfo MakeInfo(const Playing& playing) const;
  double StateRate(const AnimatorState& state) const;
  void Advance(Playing& playing, double animatorDelta, bool collect);
  bool ConditionsHold(const AnimatorStateTransition& t) const;
  bool ExitTimeReached(const AnimatorStateTransition& t, double previousTime, double currentTime) const;
  void Fire(const AnimatorStateTransition& t);
  void Enter(Playing& playing, int state, float normalizedTime);
  void DeliverPendingEvents();
  void AdoptAuthoredController();

  std::shared_ptr<const AnimatorController> _controller;
  std::vector<ParameterValue> _values;
  Playing _current;
  Playing _next;
  bool _inTransition = false;
  double _transitionElapsed = 0.0;
  double _transitionDuration = 0.0;
  bool _bound = false;
  bool _evaluating = false;
  std::vector<PendingEvent> _pending;
  mutable std::vector<int> _warned;  // ids already reported as unknown
};

}  // namespace engine
