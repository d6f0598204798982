/*
 * Runs an AnimatorController's state machine: a current state, a next state while a cross-fade
 * lasts, and one value per controller parameter. Evaluate moves the playing states on, collects
 * the clip events they passed, finishes a fade or fires at most one transition, and delivers the
 * events last. Parameter setters only store values, which the transitions read at the next
 * evaluation, whereas Play and CrossFade change the state at once. The values are matched to the
 * controller's parameters by index, so a change of controller has to go through SetController,
 * which rebuilds them.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Clip times are compared with this tolerance (seconds), so that 30 steps of 1/60 s reach 0.5 s
// even when the sum comes out a hair short of it.
constexpr double kTimeEpsilon = 1e-6;
// A pathological clip (tiny length, huge speed) could wrap thousands of times in one frame.
constexpr double kMaxLoopsPerEvaluation = 64.0;

const std::string& ObjectName(const Component* c) {
  static const std::string unknown = "?";
  return c->gameObject() ? c->gameObject()->name() : unknown;
}

// Walks depth first, an object's own components before its children's, and an inactive object cuts
// off its whole subtree. The component is kept beside the receiver because the receiver interface
// cannot tell whether its object still lives.
void CollectReceivers(GameObject* go, std::vector<std::pair<Component*, AnimationEventReceiver*>>& out) {
  if (!go->activeInHierarchy()) return;
  for (const auto& c : go->components()) {
    if (c->IsDestroyed()) continue;
    if (auto* r = dynamic_cast<AnimationEventReceiver*>(c.get())) out.emplace_back(c.get(), r);
  }
  for (Transform* child : go->transform()->children()) CollectReceivers(child->gameObject(), out);
}

}  // namespace

// This is 32-bit FNV-1a, with unsigned arithmetic that wraps on overflow. The cast to uint8_t
// keeps characters above 127 from being sign-extended. Results can be negative: "a" gives
// 0xE40C292C, which is -468965076 as an int, so the sign must not be used to mark a missing name.
int Animator::StringToHash(const std::string& name) {
  uint32_t h = 2166136261u;
  for (char ch : name) {
    h ^= static_cast<uint8_t>(ch);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

// The name may be the short one or the full path. An info that is not valid matches nothing.
bool AnimatorStateInfo::IsName(const std::string& stateName) const {
  int h = Animator::StringToHash(stateName);
  return valid() && (h == shortNameHash || h == fullPathHash);
}

bool AnimatorStateInfo::IsTag(const std::string& tag) const {
  return valid() && Animator::StringToHash(tag) == tagHash;
}

// ---------------------------------------------------------------- controller and reset

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  // The path is read first, because the next line moves the pointer away.
  std::string path = controller ? controller->assetPath() : std::string();
  SetController(AssetRef<AnimatorController>(std::move(path), std::move(controller)));
}

void Animator::SetController(AssetRef<AnimatorController> controller) {
  runtimeAnimatorController = std::move(controller);
  // This copy is what the parameter values are laid out for, and AdoptAuthoredController compares
  // against it to notice a field that was assigned directly. Warnings start afresh, as the same
  // ids may exist in the new controller.
  _controller = runtimeAnimatorController.shared();
  _warned.clear();
  Rebind();
}

void Animator::AdoptAuthoredController() {
  // Everything else reads _controller, whose parameter layout matches _values.
  if (runtimeAnimatorController.shared() != _controller) SetController(runtimeAnimatorController);
}

// Puts parameters and playback back to the controller's defaults and drops any fade. Without a
// controller it leaves no values and no state entered.
void Animator::Rebind() {
  _values.clear();
  _inTransition = false;
  _transitionElapsed = _transitionDuration = 0.0;
  _current = Playing{};
  _next = Playing{};
  _bound = true;
  if (!_controller) return;
  // Values are pushed in the controller's parameter order, since every lookup uses the parameter's
  // index for both lists.
  for (const AnimatorControllerParameter& p : _controller->parameters()) {
    ParameterValue v;
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    v.b = p.defaultBool;
    _values.push_back(v);
  }
  if (!_controller->states().empty()) Enter(_current, _controller->defaultState(), 0.0f);
}

// A changed controller is adopted, which rebinds as well. Otherwise the animator rebinds on its
// first enable, and on later ones unless keepAnimatorStateOnDisable asks for the old state to go
// on.
void Animator::OnEnable() {
  if (runtimeAnimatorController.shared() != _controller)
    AdoptAuthoredController();
  else if (!_bound || !keepAnimatorStateOnDisable)
    Rebind();
  if (World* w = world()) w->EnsureService<AnimationSystem>().Add(this);
}

void Animator::OnDisable() {
  // Service is used here instead of EnsureService, so that disabling does not make a system just
  // to leave it.
  if (World* w = world())
    if (AnimationSystem* system = w->Service<AnimationSystem>()) system->Remove(this);
}

// ---------------------------------------------------------------- parameters

std::string Animator::DescribeId(int id, const std::string* name) const {
  // Gives the name in quotes when the caller passed it or the controller knows the id, else the
  // bare number after a "#".
  const std::string* known = name;
  if (!known && _controller) {
    int index = _controller->FindParameter(id);
    if (index >= 0) known = &_controller->parameters()[static_cast<size_t>(index)].name;
  }
  // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) about "'" + string.
  std::string out(known ? "'" : "#");
  out += known ? *known : std::to_string(id);
  if (known) out += '\'';
  return out;
}

// Keeps a parameter that is set every frame from flooding the log. Only the id is remembered, so a
// second kind of problem with the same id stays silent until the controller is set again.
void Animator::WarnOnce(int id, const std::string& message) const {
  if (std::find(_warned.begin(), _warned.end(), id) != _warned.end()) return;
  _warned.push_back(id);
  Log::Warning(message);
}

// Shared by all typed getters and setters. Null means that there is no controller, no such
// parameter or a wrong type; setters then do nothing and getters return zero or false. The pointer
// leads into _values and must not be kept across a Rebind.
const Animator::ParameterValue* Animator::FindValue(int id, const std::string* name,
                                                    AnimatorControllerParameterType wanted,
                                                    const char* what) const {
  if (!_controller) {
    WarnOnce(id, "Animator has no controller: parameter " + DescribeId(id, name) + " on '" +
                     ObjectName(this) + "' is ignored");
    return nullptr;
  }
  int index = _controller->FindParameter(id);
  if (index < 0) {
    WarnOnce(id, "Animator parameter not found: " + DescribeId(id, name) + " on '" + ObjectName(this) + "'");
    return nullptr;
  }
  auto type = _controller->parameters()[static_cast<size_t>(index)].type;
  // Bool access also works on a trigger, but trigger access does not work on a bool.
  bool ok = type == wanted || (wanted == AnimatorControllerParameterType::Bool &&
                               type == AnimatorControllerParameterType::Trigger);
  if (!ok) {
    WarnOnce(id, "Animator parameter type mismatch: " + DescribeId(id, name) + " on '" + ObjectName(this) +
                     "' is a " + AnimatorControllerParameterTypeName(type) + ", not a " + what);
    return nullptr;
  }
  return &_values[static_cast<size_t>(index)];
}

Animator::ParameterValue* Animator::FindValue(int id, const std::string* name,
                                              AnimatorControllerParameterType wanted, const char* what) {
  // The as_const picks the const overload; without it this would call itself forever. Casting the
  // result back is allowed because this object is not const here.
  return const_cast<ParameterValue*>(std::as_const(*this).FindValue(id, name, wanted, what));
}

bool Animator::HasParameter(int id) const { return _controller && _controller->FindParameter(id) >= 0; }

void Animator::SetFloat(int id, float value, const std::string* name) {
  if (ParameterValue* v = FindValue(id, name, AnimatorControllerParameterType::Float, "float")) v->f = value;
}
float Animator::GetFloat(int id, const std::string* name) const {
  const ParameterValue* v = FindValue(id, name, AnimatorControllerParameterType::Float, "float");
  return v ? v->f : 0.0f;
}
void Animator::SetInt(int id, int value, const std::string* name) {
  if (ParameterValue* v = FindValue(id, name, AnimatorControllerParameterType::Int, "int")) v->i = value;
}
int Animator::GetInt(int id, const std::string* name) const {
  const ParameterValue* v = FindValue(id, name, AnimatorControllerParameterType::Int, "int");
  return v ? v->i : 0;
}
void Animator::SetBool(int id, bool value, const std::string* name) {
  if (ParameterValue* v = FindValue(id, name, AnimatorControllerParameterType::Bool, "bool")) v->b = value;
}
bool Animator::GetBool(int id, const std::string* name) const {
  const ParameterValue* v = FindValue(id, name, AnimatorControllerParameterType::Bool, "bool");
  return v && v->b;
}
// A trigger set to true stays so until a transition with a condition on it fires, or until it is
// set to false.
void Animator::SetTriggerValue(int id, bool value, const std::string* name) {
  if (ParameterValue* v = FindValue(id, name, AnimatorControllerParameterType::Trigger, "trigger"))
    v->b = value;
}

// ---------------------------------------------------------------- state

bool Animator::HasState(int hash) const { return _controller && _controller->FindState(hash) >= 0; }

AnimatorStateInfo Animator::MakeInfo(const Playing& playing) const {
  AnimatorStateInfo info;
  if (!_controller || playing.state < 0) return info;
  const AnimatorState& s = _controller->states()[static_cast<size_t>(playing.state)];
  info.name = s.name;
  info.shortNameHash = s.nameHash;
  info.fullPathHash = s.fullPathHash;
  info.tagHash = s.tagHash;
  info.length = s.length;
  // Time is not wrapped at the end of a clip, so this counts loops as well: 5 s into a 2 s state
  // gives 2.5.
  info.normalizedTime = static_cast<float>(playing.time / s.length);
  info.speed = s.speed;
  info.speedMultiplier = s.speedParameter >= 0 ? _values[static_cast<size_t>(s.speedParameter)].f : 1.0f;
  info.loop = s.loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const { return MakeInfo(_current); }

AnimatorStateInfo Animator::GetNextAnimatorStateInfo() const {
  return _inTransition ? MakeInfo(_next) : AnimatorStateInfo{};
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo() const {
  AnimatorTransitionInfo info;
  if (!_inTransition) return info;
  info.duration = static_cast<float>(_transitionDuration);
  // The duration is above zero whenever a fade is on, because both CrossFade and Fire start one
  // only then.
  info.normalizedTime = static_cast<float>(std::clamp(_transitionElapsed / _transitionDuration, 0.0, 1.0));
  return info;
}

// The start is a fraction of the state's length, so 0.5 in a 2 s state begins at 1 s, and a
// negative one begins at 0. The entered flag makes the next Advance include events lying exactly
// on the start time.
void Animator::Enter(Playing& playing, int state, float normalizedTime) {
  const AnimatorState& s = _controller->states()[static_cast<size_t>(state)];
  playing.state = state;
  playing.time = std::max(0.0, static_cast<double>(normalizedTime) * s.length);
  playing.entered = true;
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
  CrossFade(stateName, 0.0f, normalizedTime);
}

void Animator::Play(int stateHash, float normalizedTime) { CrossFade(stateHash, 0.0f, normalizedTime); }

void Animator::CrossFade(const std::string& stateName, float durationSeconds, float normalizedTime) {
  // Tested here although the hash overload tests too, so that the warning can show the name
  // instead of a number.
  if (!HasState(stateName)) {
    Log::Warning("Animator state not found: '" + stateName + "' on '" + ObjectName(this) + "'");
    return;
  }
  CrossFade(StringToHash(stateName), durationSeconds, normalizedTime);
}

void Animator::CrossFade(int stateHash, float durationSeconds, float normalizedTime) {
  int index = _controller ? _controller->FindState(stateHash) : -1;
  if (index < 0) {
    Log::Warning("Animator state not found: #" + std::to_string(stateHash) + " on '" + ObjectName(this) +
                 "'");
    return;
  }
  // A fade needs a state to come from. If one is already running, its target is replaced and the
  // current state stays.
  if (durationSeconds > 0.0f && _current.state >= 0) {
    Enter(_next, index, normalizedTime);
    _inTransition = true;
    _transitionElapsed = 0.0;
    _transitionDuration = durationSeconds;
  } else {
    // An immediate switch drops a running fade, and it restarts the state even if that is the one
    // already playing.
    Enter(_current, index, normalizedTime);
    _inTransition = false;
  }
}

// ---------------------------------------------------------------- evaluation

double Animator::StateRate(const AnimatorState& s) const {
  // A speed parameter multiplies the state's own speed: zero holds the state still, and a negative
  // product plays it backwards.
  double rate = s.speed;
  if (s.speedParameter >= 0) rate *= _values[static_cast<size_t>(s.speedParameter)].f;
  return rate;
}

// Moves one playing state by the scaled delta and, when collecting, adds the events passed on the
// way to _pending. The time is stored before the early returns, so it moves on even when there is
// nothing to collect.
void Animator::Advance(Playing& playing, double animatorDelta, bool collect) {
  const AnimatorState& s = _controller->states()[static_cast<size_t>(playing.state)];
  const double previous = playing.time;
  double current = previous + animatorDelta * StateRate(s);
  if (!(current >= 0.0)) current = 0.0;  // playing backwards stops at the start; NaN speeds stop too
  playing.time = current;
  const bool inclusive = playing.entered;
  playing.entered = false;
  // Backward play moves the time but sends no events.
  if (!collect || s.events.empty() || current < previous) return;
  // A step that goes nowhere sends nothing, except just after entering, when events at the start
  // are still due.
  if (current == previous && !inclusive) return;

  // Events with clip time t in (low, high]; the first evaluation after entering includes the start.
  const double low = inclusive ? previous - kTimeEpsilon : previous + kTimeEpsilon;
  // The next step's lower bound is this same value, so an event near the border is sent by one of
  // the two steps and not by both.
  const double high = current + kTimeEpsilon;
  const double span = current - previous;
  // Stores where in the step the event fell, from about 0 to 1, so that events of two fading
  // states can be merged in order. A step without length uses 0.
  auto push = [&](double t, const AnimatorStateEvent& e) {
    if (t > low && t <= high) _pending.push_back({span > 0.0 ? (t - previous) / span : 0.0, &e.name});
  };
  const double length = s.length;
  if (!s.loop) {
    for (const AnimatorStateEvent& e : s.events) push(static_cast<double>(e.normalizedTime) * length, e);
    return;
  }
  // Just after entering at 0 the lower bound is slightly negative and would floor to loop -1,
  // hence the max. For a 1 s loop moving from 0.9 to 2.3, loops 0 to 2 are tried: an event at 0.25
  // gives 0.25, 1.25 and 2.25, and the first is dropped as already past.
  double firstLoop = std::max(0.0, std::floor(low / length));
  const double lastLoop = std::floor(high / length);
  // Beyond the limit the oldest loops are given up: with loops 0 to 1000 due, only 936 to 1000 are
  // tried.
  if (lastLoop - firstLoop > kMaxLoopsPerEvaluation) firstLoop = lastLoop - kMaxLoopsPerEvaluation;
  for (double k = firstLoop; k <= lastLoop; k += 1.0)
    for (const AnimatorStateEvent& e : s.events)
      push((k + static_cast<double>(e.normalizedTime)) * length, e);
}

// All conditions must hold, so a transition without any passes.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
  const auto& params = _controller->parameters();
  for (const AnimatorCondition& c : t.conditions) {
    const size_t p = static_cast<size_t>(c.parameter);
    const ParameterValue& v = _values[p];
    const bool isFloat = params[p].type == AnimatorControllerParameterType::Float;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        if (!v.b) return false;
        break;
      case AnimatorConditionMode::IfNot:
        if (v.b) return false;
        break;
      case AnimatorConditionMode::Greater:
        // Both comparisons are strict, so a value equal to the threshold satisfies neither Greater
        // nor Less. They are written negated so that a NaN fails the condition.
        if (isFloat ? !(v.f > c.threshold) : !(v.i > c.intThreshold)) return false;
        break;
      case AnimatorConditionMode::Less:
        if (isFloat ? !(v.f < c.threshold) : !(v.i < c.intThreshold)) return false;
        break;
      case AnimatorConditionMode::Equals:
        if (v.i != c.intThreshold) return false;
        break;
      case AnimatorConditionMode::NotEquals:
        if (v.i == c.intThreshold) return false;
        break;
    }
  }
  return true;
}

bool Animator::ExitTimeReached(const AnimatorStateTransition& t, double previousTime,
                               double currentTime) const {
  const double length = _controller->states()[static_cast<size_t>(t.source)].length;
  // The tolerance is in seconds and the comparisons below are in clip lengths, so it is scaled the
  // same way.
  const double eps = kTimeEpsilon / length;
  const double previous = previousTime / length;
  const double current = currentTime / length;
  const double exit = t.exitTime;
  // From 1 up the exit time counts total loops, and the gate stays open once it is passed: 2.5
  // opens midway through the third loop.
  if (exit >= 1.0) return current + eps >= exit;
  // Below 1: the gate opens on each loop when the normalized time passes k + exitTime.
  const double k = std::floor(current + eps - exit);
  // With exit 0.75, a step from 1.6 to 1.8 gives k = 1, and 1.75 lies past 1.6, so the gate opens.
  // The next step from 1.8 to 2.0 still gives k = 1 and finds it shut. A negative k means the
  // first pass has not come yet. Conditions that turn true between passes therefore wait for the
  // next one.
  return k >= 0.0 && exit + k > previous + eps;
}

void Animator::Fire(const AnimatorStateTransition& t) {
  const auto& params = _controller->parameters();
  // Firing uses up the triggers named in the conditions, so one trigger does not fire again later;
  // bools keep their value.
  for (const AnimatorCondition& c : t.conditions)
    if (params[static_cast<size_t>(c.parameter)].type == AnimatorControllerParameterType::Trigger)
      _values[static_cast<size_t>(c.parameter)].b = false;
  // Starts a fade or switches at once, in the same way as CrossFade.
  if (t.duration > 0.0f) {
    Enter(_next, t.destination, t.offset);
    _inTransition = true;
    _transitionElapsed = 0.0;
    _transitionDuration = t.duration;
  } else {
    Enter(_current, t.destination, t.offset);
    _inTransition = false;
  }
}

void Animator::Evaluate(double deltaTime) {
  // A receiver that calls back into this method would clear the event list while it is being
  // walked.
  if (_evaluating) {
    Log::Warning("Animator evaluation refused: '" + ObjectName(this) + "' is delivering its events");
    return;
  }
  AdoptAuthoredController();
  if (!_controller || _current.state < 0) return;
  // Receivers may replace the controller; the pending event names point into this one.
  const std::shared_ptr<const AnimatorController> keep = _controller;
  _evaluating = true;
  _pending.clear();

  const double delta = deltaTime * static_cast<double>(speed);
  // The exit-time test below needs the time from before this step.
  const double previous = _current.time;
  Advance(_current, delta, true);
  // While a fade runs both states move on and no transition is tested, so a trigger set meanwhile
  // waits until the fade has ended.
  if (_inTransition) {
    const size_t fromCurrent = _pending.size();
    Advance(_next, delta, true);
    // Sorting is needed only when both states added events. It is stable, so on a tie the outgoing
    // state's events come first.
    if (fromCurrent > 0 && _pending.size() > fromCurrent)
      std::stable_sort(_pending.begin(), _pending.end(), [](const PendingEvent& a, const PendingEvent& b) {
        return a.framePosition < b.framePosition;
      });
    // The fade runs on the animator's scaled time: a speed of 0 freezes it, and a negative one
    // holds it without undoing it.
    _transitionElapsed += std::max(0.0, delta);
    if (_transitionElapsed + kTimeEpsilon >= _transitionDuration) {
      // The next state has been playing since the fade began and keeps its time as it becomes the
      // current one.
      _current = _next;
      _next = Playing{};
      _inTransition = false;
    }
  } else {
    bool fired = false;
    // These come before the state's own transitions, and in both lists the first match wins. A
    // transition fired here starts its target without moving it; its time begins to run at the
    // next evaluation.
    for (const AnimatorStateTransition& t : keep->anyStateTransitions()) {
      // Without this, a condition that stays true would restart the state at every evaluation.
      if (!t.canTransitionToSelf && t.destination == _current.state) continue;
      if (ConditionsHold(t)) {
        Fire(t);
        fired = true;
        break;
      }
    }
    if (!fired) {
      const AnimatorState& s = keep->states()[static_cast<size_t>(_current.state)];
      for (const AnimatorStateTransition& t : s.transitions) {
        if (t.hasExitTime && !ExitTimeReached(t, previous, _current.time)) continue;
        if (ConditionsHold(t)) {
          Fire(t);
          break;
        }
      }
    }
  }

  // Delivered after the state has settled, so receivers see the result of this step and may call
  // Play, CrossFade or SetController without the code above undoing it.
  DeliverPendingEvents();
  _pending.clear();
  _evaluating = false;
}

void Animator::DeliverPendingEvents() {
  if (_pending.empty() || !gameObject()) return;
  // Tells after each event whether a receiver has destroyed this animator.
  const Ref<Animator> self(this);
  std::vector<std::pair<Component*, AnimationEventReceiver*>> receivers;
  // Gathered once for the whole batch, so components added by a receiver wait for the next
  // evaluation.
  CollectReceivers(gameObject(), receivers);
  for (const PendingEvent& e : _pending) {
    // A receiver may have destroyed, deactivated or disabled the animator: the rest is dropped.
    if (!self || !isActiveAndEnabled()) return;
    for (const auto& entry : receivers) {
      Component* component = entry.first;
      AnimationEventReceiver* receiver = entry.second;
      // Checked again for each event, as an earlier receiver may have destroyed or deactivated
      // this one since the list was made.
      if (component->IsDestroyed() || !component->gameObject()->activeInHierarchy()) continue;
      GuardedCall("OnAnimationEvent", component->gameObject(), [&] { receiver->OnAnimationEvent(*e.name); });
    }
  }
}

}  // namespace engine
