#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/DataAsset.h"
#include "engine/data/Reflection.h"

namespace engine {

// A parameter's "default" as authored: its JSON type follows the parameter's "type", so the
// controller reads it once it knows that (AnimatorController::OnLoaded).
struct AnimatorDefaultValue {
  nlohmann::json value;
};

template <>
struct FieldTraits<AnimatorDefaultValue> {
  static bool Read(AnimatorDefaultValue& out, const nlohmann::json& in, JsonReader&) {
    out.value = in;
    return true;
  }
  static nlohmann::json Write(const AnimatorDefaultValue& v, JsonWriter&) { return v.value; }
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

// The controller file as authored, read by the data loader. Names are resolved and the values
// checked against each other in AnimatorController::OnLoaded.
struct AnimatorParameterData {
  ENGINE_STRUCT(AnimatorParameterData)
  static void Reflect(TypeBuilder<AnimatorParameterData>& t) {
    t.Field("name", &AnimatorParameterData::name)
        .Field("type", &AnimatorParameterData::type)
        .Field("default", &AnimatorParameterData::defaultValue);
  }
  std::string name;
  std::string type;  // "float", "int", "bool" or "trigger"
  AnimatorDefaultValue defaultValue;
};

struct AnimatorConditionData {
  ENGINE_STRUCT(AnimatorConditionData)
  static void Reflect(TypeBuilder<AnimatorConditionData>& t) {
    t.Field("parameter", &AnimatorConditionData::parameter)
        .Field("mode", &AnimatorConditionData::mode)
        .Field("threshold", &AnimatorConditionData::threshold);
  }
  std::string parameter;
  std::optional<std::string> mode;  // left out: "trigger" for a trigger parameter
  std::optional<double> threshold;
};

struct AnimatorTransitionData {
  ENGINE_STRUCT(AnimatorTransitionData)
  static void Reflect(TypeBuilder<AnimatorTransitionData>& t) {
    t.Field("to", &AnimatorTransitionData::to)
        .Field("conditions", &AnimatorTransitionData::conditions)
        .Field("exitTime", &AnimatorTransitionData::exitTime)
        .Field("duration", &AnimatorTransitionData::duration)
        .Field("offset", &AnimatorTransitionData::offset)
        .Field("canTransitionToSelf", &AnimatorTransitionData::canTransitionToSelf);
  }
  std::string to;
  std::vector<AnimatorConditionData> conditions;
  std::optional<float> exitTime;
  float duration = 0.0f;
  float offset = 0.0f;
  bool canTransitionToSelf = true;
};

struct AnimatorEventData {
  ENGINE_STRUCT(AnimatorEventData)
  static void Reflect(TypeBuilder<AnimatorEventData>& t) {
    t.Field("name", &AnimatorEventData::name)
        .Field("normalizedTime", &AnimatorEventData::normalizedTime)
        .Field("time", &AnimatorEventData::time);
  }
  std::string name;
  std::optional<float> normalizedTime;  // exactly one of the two
  std::optional<float> time;
};

struct AnimatorStateData {
  ENGINE_STRUCT(AnimatorStateData)
  static void Reflect(TypeBuilder<AnimatorStateData>& t) {
    t.Field("name", &AnimatorStateData::name)
        .Field("tag", &AnimatorStateData::tag)
        .Field("length", &AnimatorStateData::length)
        .Field("speed", &AnimatorStateData::speed)
        .Field("speedParameter", &AnimatorStateData::speedParameter)
        .Field("loop", &AnimatorStateData::loop)
        .Field("events", &AnimatorStateData::events)
        .Field("transitions", &AnimatorStateData::transitions);
  }
  std::string name;
  std::string tag;
  float length = 1.0f;
  float speed = 1.0f;
  std::string speedParameter;
  bool loop = false;
  std::vector<AnimatorEventData> events;
  std::vector<AnimatorTransitionData> transitions;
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
// The fields are read like every other asset's (an unknown key refuses the file); the checks
// between fields (names that must resolve, modes that must suit the parameter, ranges) refuse it
// too, with a message naming the file, the JSON location and what was expected.
class AnimatorController : public DataAsset {
 public:
  ENGINE_ASSET(AnimatorController, DataAsset)
  static void Reflect(TypeBuilder<AnimatorController>& t) {
    t.Field("name", &AnimatorController::_name)
        .Field("parameters", &AnimatorController::_parameterData)
        .Field("defaultState", &AnimatorController::_defaultStateName)
        .Field("states", &AnimatorController::_stateData)
        .Field("anyStateTransitions", &AnimatorController::_anyStateData);
  }

  // Loads a controller file from any path, outside the asset cache (tools, tests). On any
  // problem logs it and returns null. The "type" key may be left out.
  static std::shared_ptr<AnimatorController> LoadFile(const std::string& path);
  // The same from text; `sourceName` names it in messages (its base name is the default name).
  // The error is also appended to `errors`.
  static std::shared_ptr<AnimatorController> Parse(std::string_view jsonText, const std::string& sourceName,
                                                   std::vector<std::string>* errors = nullptr);

  // Checks the authored fields against each other and builds the state machine.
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
  friend class AnimatorControllerBuilder;

  // As authored.
  std::string _name;
  std::vector<AnimatorParameterData> _parameterData;
  std::optional<std::string> _defaultStateName;  // left out: the first state
  std::vector<AnimatorStateData> _stateData;
  std::vector<AnimatorTransitionData> _anyStateData;

  std::vector<AnimatorControllerParameter> _parameters;
  std::vector<AnimatorState> _states;
  std::vector<AnimatorStateTransition> _anyStateTransitions;
  int _defaultState = 0;
};

}  // namespace engine
