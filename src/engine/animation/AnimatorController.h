#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/DataAsset.h"
#include "engine/data/Reflection.h"

namespace engine {

// A piece of an animator controller file kept as JSON until the controller checks it as a whole
// (AnimatorController::OnLoaded).
struct AnimatorControllerJson {
  nlohmann::json value;
};

template <>
struct FieldTraits<AnimatorControllerJson> {
  static bool Read(AnimatorControllerJson& out, const nlohmann::json& in, JsonReader&) {
    out.value = in;
    return true;
  }
  static nlohmann::json Write(const AnimatorControllerJson& v, JsonWriter&) { return v.value; }
};

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

const char* AnimatorControllerParameterTypeName(AnimatorControllerParameterType type);

// A parameter the controller's transitions and speed multipliers read, with its default value.
struct AnimatorControllerParameter {
  std::string name;
  int nameHash = 0;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;  // bools and triggers
};

// If: a bool is true or a trigger is set. IfNot: a bool is false. Greater/Less: floats and ints.
// Equals/NotEquals: ints.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEquals };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  int parameter = -1;  // index into AnimatorController::parameters()
  float threshold = 0.0f;
  int intThreshold = 0;
};

// An event authored on a state's clip. Authored either at a normalized time or at seconds into the
// clip; the loader stores both.
struct AnimatorStateEvent {
  std::string name;
  float normalizedTime = 0.0f;  // 0..1 of the clip
  float time = 0.0f;            // seconds into the clip
};

struct AnimatorStateTransition {
  static constexpr int kAnyState = -1;

  int source = kAnyState;                     // state index, or kAnyState
  int destination = 0;                        // state index
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;
  // Normalized time of the source state. Below 1 the transition may leave on every loop when the
  // state's time passes k + exitTime; from 1 up it may leave any time once the state reached it.
  float exitTime = 1.0f;
  float duration = 0.0f;            // cross-fade length in seconds; 0 switches at once
  float offset = 0.0f;              // normalized time the destination starts at
  bool canTransitionToSelf = true;  // any-state transitions only
};

struct AnimatorState {
  std::string name;
  int nameHash = 0;      // Animator::StringToHash(name)
  int fullPathHash = 0;  // Animator::StringToHash("Base Layer." + name)
  std::string tag;
  int tagHash = 0;
  float length = 1.0f;  // clip length in seconds, > 0
  float speed = 1.0f;
  int speedParameter = -1;  // index of a float parameter multiplying the speed, or -1
  bool loop = false;
  std::vector<AnimatorStateEvent> events;            // in time order (stable for equal times)
  std::vector<AnimatorStateTransition> transitions;  // checked in this order
};

// The state machine an Animator plays: parameters, states with their clips' timing and events,
// transitions. One layer. Immutable once loaded; many animators share one controller.
//
// A data asset: Assets::Load<AnimatorController>("animators/Zombie.json"), or an Animator's
// "controller" field in a scene or prefab. JSON form (data/animators/*.json):
//   { "type": "AnimatorController",
//     "parameters": [ {"name": "MoveMultiple", "type": "float", "default": 1}, ... ],
//     "defaultState": "Idle",
//     "states": [ {"name": "Run", "length": 0.8, "speed": 1, "speedParameter": "MoveMultiple",
//                  "loop": true, "tag": "Move",
//                  "events": [ {"name": "Step", "normalizedTime": 0.5}, {"name": "Dust", "time": 0.1} ],
//                  "transitions": [ {"to": "Idle", "conditions": [ {"parameter": "Speed",
//                                    "mode": "less", "threshold": 0.1} ], "exitTime": 0.9,
//                                    "duration": 0.1, "offset": 0} ] } ],
//     "anyStateTransitions": [ {"to": "Die", "conditions": [ {"parameter": "Die"} ],
//                               "canTransitionToSelf": false} ] }
// Parameter types: float, int, bool, trigger. Condition modes: "greater", "less" (float, int),
// "equals", "notEquals" (int), "true", "false" (bool), "trigger" (trigger; the default for one).
// Unknown keys inside states, transitions, ... are warnings; every other problem refuses the
// whole controller with messages naming the file, the JSON location and what was expected.
class AnimatorController : public DataAsset {
 public:
  ENGINE_ASSET(AnimatorController, DataAsset)
  static void Reflect(TypeBuilder<AnimatorController>& t) {
    t.Field("name", &AnimatorController::_name)
        .Field("parameters", &AnimatorController::_parametersJson)
        .Field("defaultState", &AnimatorController::_defaultStateJson)
        .Field("states", &AnimatorController::_statesJson)
        .Field("anyStateTransitions", &AnimatorController::_anyStateJson);
  }

  // Loads a controller file from any path, outside the asset cache (tools, tests). On any
  // problem logs every error and returns null. The "type" key may be left out.
  static std::shared_ptr<AnimatorController> LoadFile(const std::string& path);
  // The same from text; `sourceName` names it in messages. Errors are also appended to `errors`.
  static std::shared_ptr<AnimatorController> Parse(std::string_view jsonText, const std::string& sourceName,
                                                   std::vector<std::string>* errors = nullptr);

  // Checks the fields read by the asset loader and builds the state machine.
  bool OnLoaded(std::string& error) override;

  const std::string& name() const { return _name; }
  const std::vector<AnimatorControllerParameter>& parameters() const { return _parameters; }
  const std::vector<AnimatorState>& states() const { return _states; }
  const std::vector<AnimatorStateTransition>& anyStateTransitions() const { return _anyStateTransitions; }
  int defaultState() const { return _defaultState; }

  // Index by Animator::StringToHash of the name, or -1.
  int FindParameter(int nameHash) const;
  // Index by the hash of the name or of "Base Layer.<name>", or -1.
  int FindState(int hash) const;

 private:
  friend class AnimatorControllerLoader;

  // As authored, for the asset loader.
  std::string _name;
  AnimatorControllerJson _parametersJson, _defaultStateJson, _statesJson, _anyStateJson;

  std::vector<AnimatorControllerParameter> _parameters;
  std::vector<AnimatorState> _states;
  std::vector<AnimatorStateTransition> _anyStateTransitions;
  int _defaultState = 0;
};

}  // namespace engine
