/*
 * Reads an animator controller from JSON and compiles its authored data into the state machine
 * that lookups run on. LoadFile reads the text and hands it to Parse, which has the asset reader
 * produce the object and names it after its source if it has no name. OnLoaded is the separate
 * step that turns the raw authored fields into parameters, states and transitions, through a
 * builder that writes straight into the controller. Names are resolved to list indices there, so
 * the order of those lists must not change afterwards. A load failure ends as one logged message
 * and a null pointer.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/JsonError.h"

namespace engine {

// The words match the "type" strings that AddParameter accepts, so error messages speak the same
// vocabulary as the data files.
const char* AnimatorControllerParameterTypeName(AnimatorControllerParameterType type) {
  switch (type) {
    case AnimatorControllerParameterType::Float: return "float";
    case AnimatorControllerParameterType::Int: return "int";
    case AnimatorControllerParameterType::Bool: return "bool";
    case AnimatorControllerParameterType::Trigger: return "trigger";
  }
  // Reached only by a value that is none of the four enumerators.
  return "?";
}

// Linear search returning an index into _parameters, or -1. Conditions and speed parameters store
// this index rather than the name.
int AnimatorController::FindParameter(int nameHash) const {
  for (size_t i = 0; i < _parameters.size(); ++i)
    if (_parameters[i].nameHash == nameHash) return static_cast<int>(i);
  return -1;
}

// Accepts either hash, so "Run" and "Base Layer.Run" find the same state. The first match in
// authored order wins; -1 means there is none.
int AnimatorController::FindState(int hash) const {
  for (size_t i = 0; i < _states.size(); ++i)
    if (_states[i].nameHash == hash || _states[i].fullPathHash == hash) return static_cast<int>(i);
  return -1;
}

// ---------------------------------------------------------------- loading

using nlohmann::json;

// Turns the authored data into the state machine, checking what the field readers cannot: names
// that must resolve, values whose meaning depends on another field, ranges. Stops at the first
// problem, kept as "<JSON pointer>: <what was expected>".
class AnimatorControllerBuilder {
 public:
  // Keeps references only, so the controller and the error string must outlive the builder.
  AnimatorControllerBuilder(AnimatorController& c, std::string& error) : _c(c), _error(error) {}

  // The order of the passes matters: states and conditions look parameters up, transitions look
  // state names up, and the default state needs the finished state list. Results go directly into
  // the controller, so after a false return the lists hold whatever was built before the problem.
  bool Build() {
    _c._parameters.clear();
    _c._states.clear();
    _c._anyStateTransitions.clear();
    // Index 0, the first authored state, stays the default when the data names none.
    _c._defaultState = 0;
    for (size_t i = 0; i < _c._parameterData.size(); ++i)
      if (!AddParameter(_c._parameterData[i], "/parameters/" + std::to_string(i))) return false;
    // Also what makes the default index 0 valid.
    if (_c._stateData.empty()) return Fail("/states", "expected a non-empty array of states");
    // First the names, so transitions may point at states defined further down.
    for (size_t i = 0; i < _c._stateData.size(); ++i)
      if (!AddStateName(_c._stateData[i].name, "/states/" + std::to_string(i))) return false;
    // _states[i] belongs to _stateData[i] because the name pass appended exactly one state per
    // entry. Nothing is appended during this pass, so the reference given to ReadState stays
    // valid.
    for (size_t i = 0; i < _c._stateData.size(); ++i)
      if (!ReadState(_c._stateData[i], "/states/" + std::to_string(i), _c._states[i], static_cast<int>(i)))
        return false;
    for (size_t i = 0; i < _c._anyStateData.size(); ++i) {
      AnimatorStateTransition t;
      if (!ReadTransition(_c._anyStateData[i], "/anyStateTransitions/" + std::to_string(i),
                          AnimatorStateTransition::kAnyState, t))
        return false;
      _c._anyStateTransitions.push_back(std::move(t));
    }
    if (_c._defaultStateName) {
      const std::string& name = *_c._defaultStateName;
      // The name may be the short or the full path form, since FindState compares both hashes.
      _c._defaultState = _c.FindState(Animator::StringToHash(name));
      if (name.empty() || _c._defaultState < 0)
        return Fail("/defaultState", "expected the name of a state, got \"" + name + "\"");
    }
    return true;
  }

 private:
  // Returning false lets a caller both record the problem and leave in one expression, as in
  // "return Fail(...)" or "check || Fail(...)".
  bool Fail(const std::string& path, const std::string& what) {
    _error = path + ": " + what;
    return false;
  }

  // Default stream formatting gives six significant digits, so a float 0.1 widened to double
  // prints as 0.1 and not 0.10000000149.
  static std::string Describe(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
  }

  // The number readers take "NaN" and "Infinity"; no timing value here means anything with them.
  bool Finite(double v, const std::string& path) {
    return std::isfinite(v) || Fail(path, "expected a finite number, got " + Describe(v));
  }

  bool NonEmpty(const std::string& value, const std::string& path) {
    return !value.empty() || Fail(path, "expected a non-empty string");
  }

  // Validates one parameter completely before appending it, so a rejected one never enters the
  // list.
  bool AddParameter(const AnimatorParameterData& data, const std::string& path) {
    if (!NonEmpty(data.name, path + "/name")) return false;
    AnimatorControllerParameter param;
    param.name = data.name;
    param.nameHash = Animator::StringToHash(param.name);
    using T = AnimatorControllerParameterType;
    if (data.type == "float")
      param.type = T::Float;
    else if (data.type == "int")
      param.type = T::Int;
    else if (data.type == "bool")
      param.type = T::Bool;
    else if (data.type == "trigger")
      param.type = T::Trigger;
    else
      return Fail(path + "/type",
                  "expected \"float\", \"int\", \"bool\" or \"trigger\", got \"" + data.type + "\"");
    // A null value counts as no authored default, and the parameter keeps the initial values of
    // its type.
    const json& d = data.defaultValue.value;
    if (!d.is_null()) {
      const std::string dpath = path + "/default";
      switch (param.type) {
        case T::Float:
          // Whole numbers pass too: a default of 3 becomes 3.0.
          if (!d.is_number() || !std::isfinite(d.get<double>()))
            return Fail(dpath, "expected a number for a float parameter, got " + d.dump());
          param.defaultFloat = d.get<float>();
          break;
        case T::Int:
          // The JSON type must be integer, so 3.0 is refused here although a condition threshold
          // of 3.0 is accepted. Comparing as 64-bit catches 2147483648 before it is narrowed to
          // int.
          if (!d.is_number_integer() || d.get<int64_t>() < std::numeric_limits<int>::min() ||
              d.get<int64_t>() > std::numeric_limits<int>::max())
            return Fail(dpath, "expected an integer for an int parameter, got " + d.dump());
          param.defaultInt = d.get<int>();
          break;
        case T::Bool:
        case T::Trigger:
          if (!d.is_boolean())
            return Fail(dpath, std::string("expected true or false for a ") +
                                   AnimatorControllerParameterTypeName(param.type) + " parameter, got " +
                                   d.dump());
          param.defaultBool = d.get<bool>();
          break;
      }
    }
    // Compares hashes, not text, because parameters are looked up by hash: two different names
    // with the same hash would hide one another. It must run before the push_back, or the
    // parameter would clash with itself.
    int clash = _c.FindParameter(param.nameHash);
    if (clash >= 0)
      return Fail(path + "/name", "expected a unique parameter name, \"" + param.name + "\" clashes with \"" +
                                      _c._parameters[static_cast<size_t>(clash)].name + "\"");
    _c._parameters.push_back(std::move(param));
    return true;
  }

  // Appends a state that has only its name and hashes; ReadState fills in the rest once every name
  // is known.
  bool AddStateName(const std::string& name, const std::string& path) {
    if (!NonEmpty(name, path + "/name")) return false;
    AnimatorState state;
    state.name = name;
    state.nameHash = Animator::StringToHash(name);
    state.fullPathHash = Animator::StringToHash("Base Layer." + name);
    // The new short name is tested against both hashes of the earlier states. With "Run" present,
    // a state called "Base Layer.Run" is refused, because that text already finds "Run".
    for (const AnimatorState& other : _c._states)
      if (other.nameHash == state.nameHash || other.fullPathHash == state.nameHash)
        return Fail(path + "/name",
                    "expected a unique state name, \"" + name + "\" clashes with \"" + other.name + "\"");
    _c._states.push_back(std::move(state));
    return true;
  }

  bool ReadState(const AnimatorStateData& data, const std::string& path, AnimatorState& state, int index) {
    state.tag = data.tag;
    // 0 stands for no tag, the same default that AnimatorStateInfo uses.
    state.tagHash = data.tag.empty() ? 0 : Animator::StringToHash(data.tag);
    if (!Finite(data.length, path + "/length")) return false;
    // ReadEvent divides by the length, so zero must not get through.
    if (data.length <= 0.0f)
      return Fail(path + "/length",
                  "expected a clip length in seconds greater than 0, got " + Describe(data.length));
    // Must be stored before the events are read, since they convert between seconds and normalized
    // time with it.
    state.length = data.length;
    // Only finiteness is required; zero and negative speeds are accepted.
    if (!Finite(data.speed, path + "/speed")) return false;
    state.speed = data.speed;
    state.loop = data.loop;
    if (!data.speedParameter.empty()) {
      // Stored as an index, and only a float parameter qualifies. An empty name skips this block
      // and leaves the field at its default.
      int p = _c.FindParameter(Animator::StringToHash(data.speedParameter));
      if (p < 0 || _c._parameters[static_cast<size_t>(p)].type != AnimatorControllerParameterType::Float)
        return Fail(path + "/speedParameter",
                    "expected the name of a float parameter, got \"" + data.speedParameter + "\"");
      state.speedParameter = p;
    }
    for (size_t i = 0; i < data.events.size(); ++i)
      if (!ReadEvent(data.events[i], path + "/events/" + std::to_string(i), state)) return false;
    // Events may be authored in any order but are kept sorted by time. The stable sort leaves
    // events at the same time in their authored order.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const AnimatorStateEvent& a, const AnimatorStateEvent& b) {
                       return a.normalizedTime < b.normalizedTime;
                     });
    for (size_t i = 0; i < data.transitions.size(); ++i) {
      AnimatorStateTransition t;
      if (!ReadTransition(data.transitions[i], path + "/transitions/" + std::to_string(i), index, t))
        return false;
      state.transitions.push_back(std::move(t));
    }
    return true;
  }

  // Takes the time in either unit and fills in both. For a 2 second clip, a normalizedTime of 0.25
  // gives time 0.5, and a time of 0.5 gives normalizedTime 0.25.
  bool ReadEvent(const AnimatorEventData& data, const std::string& path, AnimatorState& state) {
    if (!NonEmpty(data.name, path + "/name")) return false;
    // Equal flags mean both keys are present or both are missing, and either case is ambiguous.
    if (data.normalizedTime.has_value() == data.time.has_value())
      return Fail(path,
                  "expected exactly one of \"normalizedTime\" (0..1) or \"time\" (seconds into the clip)");
    AnimatorStateEvent ev;
    ev.name = data.name;
    if (data.normalizedTime) {
      ev.normalizedTime = *data.normalizedTime;
      // Written as a negated range test so that NaN, which fails every comparison, is rejected as
      // well. Both ends of the range are allowed.
      if (!(ev.normalizedTime >= 0.0f && ev.normalizedTime <= 1.0f))
        return Fail(path + "/normalizedTime",
                    "expected a normalized time from 0 to 1, got " + Describe(ev.normalizedTime));
      ev.time = ev.normalizedTime * state.length;
    } else {
      ev.time = *data.time;
      if (!(ev.time >= 0.0f && ev.time <= state.length))
        return Fail(path + "/time", "expected seconds from 0 to the clip length " + Describe(state.length) +
                                        ", got " + Describe(ev.time));
      ev.normalizedTime = ev.time / state.length;
    }
    state.events.push_back(std::move(ev));
    return true;
  }

  // Serves both kinds of transition: source is a state index, or kAnyState for the any-state list.
  // Requires all state names and parameters to be registered already.
  bool ReadTransition(const AnimatorTransitionData& data, const std::string& path, int source,
                      AnimatorStateTransition& out) {
    out.source = source;
    if (!NonEmpty(data.to, path + "/to")) return false;
    out.destination = _c.FindState(Animator::StringToHash(data.to));
    if (out.destination < 0)
      return Fail(path + "/to", "expected the name of a state, got \"" + data.to + "\"");
    if (data.exitTime) {
      if (source == AnimatorStateTransition::kAnyState)
        return Fail(path + "/exitTime",
                    "expected no exit time on an any-state transition (it has no source clip)");
      if (!Finite(*data.exitTime, path + "/exitTime")) return false;
      // There is no upper limit, so an exit time such as 2.5 is valid.
      if (*data.exitTime < 0.0f)
        return Fail(path + "/exitTime",
                    "expected a normalized exit time of 0 or more, got " + Describe(*data.exitTime));
      out.hasExitTime = true;
      out.exitTime = *data.exitTime;
    }
    // The explicit finite test is needed for infinity, which would pass the sign check.
    if (!std::isfinite(data.duration) || data.duration < 0.0f)
      return Fail(path + "/duration",
                  "expected a duration in seconds of 0 or more, got " + Describe(data.duration));
    out.duration = data.duration;
    if (!(data.offset >= 0.0f && data.offset <= 1.0f))
      return Fail(path + "/offset", "expected a normalized offset from 0 to 1, got " + Describe(data.offset));
    out.offset = data.offset;
    out.canTransitionToSelf = data.canTransitionToSelf;
    for (size_t i = 0; i < data.conditions.size(); ++i) {
      AnimatorCondition c;
      if (!ReadCondition(data.conditions[i], path + "/conditions/" + std::to_string(i), c)) return false;
      out.conditions.push_back(c);
    }
    // An exit time alone is enough for a state's own transition. Any-state transitions cannot have
    // one, so they always need at least one condition.
    if (out.conditions.empty() && !out.hasExitTime)
      return Fail(path, "expected at least one condition or an exitTime (it would fire on every frame)");
    return true;
  }

  // Resolves the parameter first, because its type decides which modes are legal and whether the
  // threshold must be whole.
  bool ReadCondition(const AnimatorConditionData& data, const std::string& path, AnimatorCondition& out) {
    if (!NonEmpty(data.parameter, path + "/parameter")) return false;
    out.parameter = _c.FindParameter(Animator::StringToHash(data.parameter));
    if (out.parameter < 0)
      return Fail(path + "/parameter", "expected the name of a parameter, got \"" + data.parameter + "\"");
    const AnimatorControllerParameter& p = _c._parameters[static_cast<size_t>(out.parameter)];
    using T = AnimatorControllerParameterType;
    using M = AnimatorConditionMode;
    if (!data.mode && p.type != T::Trigger)
      return Fail(path + "/mode", "expected a condition mode for the " +
                                      std::string(AnimatorControllerParameterTypeName(p.type)) +
                                      " parameter \"" + p.name + "\", but the key is missing");
    // Only a trigger parameter gets here without a mode, so the fallback cannot hide a missing key
    // on another type.
    const std::string mode = data.mode ? *data.mode : "trigger";
    bool needsThreshold = false;
    bool ok = true;
    if (mode == "trigger") {
      ok = p.type == T::Trigger;
      // Triggers share the If mode with bools tested for true; the parameter's type is what tells
      // them apart.
      out.mode = M::If;
    } else if (mode == "true") {
      ok = p.type == T::Bool;
      out.mode = M::If;
    } else if (mode == "false") {
      ok = p.type == T::Bool;
      out.mode = M::IfNot;
    } else if (mode == "greater" || mode == "less") {
      ok = p.type == T::Float || p.type == T::Int;
      out.mode = mode == "greater" ? M::Greater : M::Less;
      needsThreshold = true;
    } else if (mode == "equals" || mode == "notEquals") {
      // Equality is offered for ints only; a float parameter has just "greater" and "less".
      ok = p.type == T::Int;
      out.mode = mode == "equals" ? M::Equals : M::NotEquals;
      needsThreshold = true;
    } else {
      return Fail(
          path + "/mode",
          "expected \"greater\", \"less\", \"equals\", \"notEquals\", \"true\", \"false\" or \"trigger\", "
          "got \"" +
              mode + "\"");
    }
    // The mode word is known here but does not suit the parameter's type, so the message lists the
    // words that do.
    if (!ok) {
      const char* allowed = p.type == T::Float  ? "\"greater\" or \"less\""
                            : p.type == T::Int  ? "\"equals\", \"notEquals\", \"greater\" or \"less\""
                            : p.type == T::Bool ? "\"true\" or \"false\""
                                                : "\"trigger\"";
      return Fail(path + "/mode", std::string("expected ") + allowed + " for the " +
                                      AnimatorControllerParameterTypeName(p.type) + " parameter \"" + p.name +
                                      "\", got \"" + mode + "\"");
    }
    const std::string tpath = path + "/threshold";
    if (!needsThreshold) {
      // A stray threshold is an error rather than being ignored, so a mistaken mode does not go
      // unnoticed.
      if (data.threshold) return Fail(tpath, "expected no threshold for mode \"" + mode + "\"");
      return true;
    }
    if (!data.threshold) return Fail(tpath, "expected a threshold, but the key is missing");
    // A double holds every int exactly, which keeps the range comparison below precise at the
    // limits.
    const double th = *data.threshold;
    if (!Finite(th, tpath)) return false;
    if (p.type == T::Int) {
      // For an int parameter 3.0 passes and 2.5 does not. The range test has to come before the
      // cast, because converting an out-of-range value to int is undefined.
      if (std::floor(th) != th || th < std::numeric_limits<int>::min() ||
          th > std::numeric_limits<int>::max())
        return Fail(tpath, "expected an integer threshold for an int parameter, got " + Describe(th));
      out.intThreshold = static_cast<int>(th);
      // The float copy can round large values, for example 16777217 to 16777216; intThreshold
      // keeps the exact number.
      out.threshold = static_cast<float>(out.intThreshold);
    } else {
      out.threshold = static_cast<float>(th);
    }
    return true;
  }

  AnimatorController& _c;
  std::string& _error;
};

// Needs the authored data fields to be filled in beforehand. The error is written only on failure
// and carries a JSON pointer without the source name, such as "/states/2/length: ...".
bool AnimatorController::OnLoaded(std::string& error) {
  AnimatorControllerBuilder builder(*this, error);
  return builder.Build();
}

// Every failure takes the same exit: one message is logged, appended to errors if a list was
// given, and null is returned. On success errors is left untouched.
std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view jsonText,
                                                              const std::string& sourceName,
                                                              std::vector<std::string>* errors) {
  RegisterAnimationTypes();  // the reader needs the types; registering again is harmless
  std::string message;
  json document;
  std::shared_ptr<AnimatorController> controller;
  if (JsonError::Parse(jsonText, sourceName, document, message)) {
    // Lets a file omit its type. An explicit type is kept, and a document that is not an object
    // goes to the reader unchanged.
    if (document.is_object() && !document.contains("type")) document["type"] = "AnimatorController";
    // The cast gives null if the reader returns some other kind of asset. The message may then
    // still be empty, which is why a fallback text follows.
    controller = std::dynamic_pointer_cast<AnimatorController>(
        Assets::ReadAsset(document, sourceName, TypeRegistry::Get<AnimatorController>(), message));
    if (!controller && message.empty())
      message = JsonError::Format(sourceName, "", "expected an AnimatorController");
  }
  if (!controller) {
    Log::Error(message);
    if (errors) errors->push_back(message);
    return nullptr;
  }
  // An authored name wins; otherwise "anim/Hero.json" yields "Hero". Both slash styles count as
  // separators.
  if (controller->_name.empty()) {
    size_t slash = sourceName.find_last_of("/\\");
    std::string base = slash == std::string::npos ? sourceName : sourceName.substr(slash + 1);
    // The size test is strict, so a file called just ".json" keeps that name instead of ending up
    // with an empty one.
    if (base.size() > 5 && base.compare(base.size() - 5, 5, ".json") == 0) base.resize(base.size() - 5);
    controller->_name = base;
  }
  return controller;
}

// Passes no error list to Parse, so callers see only null and the details go to the log.
std::shared_ptr<AnimatorController> AnimatorController::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  // Tests the input stream, not the text: an empty file gets past this and reaches Parse as empty
  // text.
  if (!in || in.bad()) {
    Log::Error(JsonError::Format(path, "", "expected a readable file (it is missing or unreadable)"));
    return nullptr;
  }
  return Parse(text.str(), path);
}

}  // namespace engine
