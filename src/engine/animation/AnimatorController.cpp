/*
 * Turns controller JSON into an AnimatorController whose states, transitions and conditions point
 * at each other by index, and answers lookups by name hash. Parse takes whole text and logs each
 * error; OnLoaded takes JSON parts the controller already holds and joins its errors into one
 * string. Both hand a document to the loader's Build, which reads parameters first, then states,
 * then any-state transitions and the default state, since later sections resolve names against
 * earlier ones. Problems are collected instead of stopping at the first, and a controller counts
 * as usable only if Build added no error.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/JsonError.h"

namespace engine {

// The strings match the spellings accepted in the JSON "type" key, so messages can quote them.
// With no default label, a compiler that checks enum switches can flag a missed enumerator.
const char* AnimatorControllerParameterTypeName(AnimatorControllerParameterType type) {
  switch (type) {
    case AnimatorControllerParameterType::Float: return "float";
    case AnimatorControllerParameterType::Int: return "int";
    case AnimatorControllerParameterType::Bool: return "bool";
    case AnimatorControllerParameterType::Trigger: return "trigger";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

// Linear scan, -1 when nothing matches. The index is what conditions and speedParameter store, so
// parameters must not be reordered once states are read. While loading, it sees just the
// parameters added so far, which ReadParameters uses to detect clashes.
int AnimatorController::FindParameter(int nameHash) const {
  for (size_t i = 0; i < _parameters.size(); ++i)
    if (_parameters[i].nameHash == nameHash) return static_cast<int>(i);
  return -1;
}

// Accepts either hash of a state: for "Run", the hashes of "Run" and of "Base Layer.Run" give the
// same index. Returns -1 when no state matches.
int AnimatorController::FindState(int hash) const {
  for (size_t i = 0; i < _states.size(); ++i)
    if (_states[i].nameHash == hash || _states[i].fullPathHash == hash) return static_cast<int>(i);
  return -1;
}

// ---------------------------------------------------------------- loading

using nlohmann::json;

// Does one build at a time, writing straight into the controller's fields. Helpers report through
// Fail and carry on where they can, so one load can list several mistakes; success is judged by
// whether the error list grew.
class AnimatorControllerLoader {
 public:
  // `source` names the file in messages; empty when the asset loader names it itself (then
  // messages start with the JSON location and are not logged here).
  AnimatorControllerLoader(std::string source, std::vector<std::string>& errors, bool log)
      : _source(std::move(source)), _errors(errors), _log(log) {}

  // Static because Parse needs the text parsed before it creates a loader.
  static bool ParseText(std::string_view text, const std::string& source, json& out, std::string& error) {
    return JsonError::Parse(text, source, out, error);
  }

  // Fills `into` from the document; false (with errors) on any problem.
  bool Build(const json& root, AnimatorController& into, const std::string& defaultName) {
    // The caller's list may already hold errors from an earlier load. If it starts with 2 entries,
    // success means it still has 2 at the end, not that it is empty.
    const size_t errorsAtStart = _errors.size();
    // Must come before any helper runs: they reach the controller through _c without checking it
    // for null.
    _c = &into;
    // Starting from empty lists lets the same controller be built again. A failed build leaves it
    // partly filled, so the caller has to discard it or treat it as unusable.
    into._parameters.clear();
    into._states.clear();
    into._anyStateTransitions.clear();
    into._defaultState = 0;
    // Stops here because WarnUnknown reads it.key(), which nlohmann::json allows only on iterators
    // of an object.
    if (!root.is_object()) {
      Fail("", "expected an object {\"type\": \"AnimatorController\", ...}, got " + Describe(root));
      return false;
    }
    // Set before the first WarnUnknown, which prints this name when there is no source. OnLoaded
    // passes the controller's own _name, so this may be a self-assignment, which std::string
    // permits.
    into._name = defaultName;
    WarnUnknown(root, "", {"type", "name", "parameters", "defaultState", "states", "anyStateTransitions"});
    if (const json* type = Member(root, "type")) {
      if (!type->is_string() || type->get_ref<const std::string&>() != "AnimatorController")
        Fail("/type", "expected \"AnimatorController\", got " + Describe(*type));
    }
    if (const json* n = Member(root, "name")) {
      if (n->is_string())
        into._name = n->get<std::string>();
      else
        Fail("/name", "expected a string, got " + Describe(*n));
    }
    // The order matters: speedParameter and conditions resolve to parameter indices, while
    // any-state transitions and the default state resolve to state indices.
    ReadParameters(root);
    ReadStates(root);
    if (const json* any = Member(root, "anyStateTransitions")) {
      if (!any->is_array()) {
        Fail("/anyStateTransitions", "expected an array, got " + Describe(*any));
      } else {
        for (size_t i = 0; i < any->size(); ++i) {
          AnimatorStateTransition t;
          // A rejected transition is left out, so positions in the list can differ from the
          // document, but by then the build has already failed.
          if (ReadTransition((*any)[i], "/anyStateTransitions/" + std::to_string(i),
                             AnimatorStateTransition::kAnyState, t))
            into._anyStateTransitions.push_back(std::move(t));
        }
      }
    }
    ReadDefaultState(root);
    return _errors.size() == errorsAtStart;
  }

 private:
  // With no source the message is the path and text, as in "/parameters/0/name: expected ...", or
  // the text alone at the top level. With a source, JsonError::Format builds it. The entry in
  // _errors is what fails the build, whether or not it is logged.
  void Fail(const std::string& path, const std::string& what) {
    std::string msg =
        _source.empty() ? (path.empty() ? what : path + ": " + what) : JsonError::Format(_source, path, what);
    // Logged before the push, because the push moves the string away.
    if (_log) Log::Error(msg);
    _errors.push_back(std::move(msg));
  }

  // Keeps messages short when the wrong value is a large object: up to 40 bytes are shown whole,
  // while 41 or more become the first 37 plus three dots.
  static std::string Describe(const json& v) {
    std::string d = v.dump();
    if (d.size() > 40) d = d.substr(0, 37) + "...";
    return d;
  }

  // The pointer refers into the document and is valid only while that stays alive and unchanged. A
  // key holding an explicit JSON null counts as present, so readers report it as a wrong type
  // instead of treating it as absent.
  static const json* Member(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
  }

  // Goes to the log even when _log is false and is not added to _errors, so a misspelt optional
  // key does not fail the load; its value just keeps the default.
  void WarnUnknown(const json& obj, const std::string& path, std::initializer_list<const char*> known) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      bool ok = false;
      for (const char* k : known) ok = ok || it.key() == k;
      if (!ok) {
        std::string msg = "Animator controller warning: ";
        msg += _source.empty() ? _c->_name : _source;
        msg += " at ";
        msg += path.empty() ? std::string("the top level") : path;
        msg += ": unknown key \"" + it.key() + "\" (ignored)";
        Log::Warning(msg);
      }
    }
  }

  // False covers both an absent key and a bad value, and `out` is then untouched. An absent key is
  // an error only when `required`; an empty string is refused either way.
  bool ReadString(const json& obj, const char* key, const std::string& path, std::string& out,
                  bool required) {
    const json* v = Member(obj, key);
    if (!v) {
      if (required) Fail(path + "/" + key, "expected a string, but the key is missing");
      return false;
    }
    if (!v->is_string() || v->get_ref<const std::string&>().empty()) {
      Fail(path + "/" + key, "expected a non-empty string, got " + Describe(*v));
      return false;
    }
    out = v->get<std::string>();
    return true;
  }

  // True only if the key was there and `out` was written, so callers can chain a range check with
  // && and leave defaults unchecked. An absent key is not an error.
  bool ReadNumber(const json& obj, const char* key, const std::string& path, float& out) {
    const json* v = Member(obj, key);
    if (!v) return false;
    if (!v->is_number()) {
      Fail(path + "/" + key, "expected a number, got " + Describe(*v));
      return false;
    }
    double d = v->get<double>();
    if (!std::isfinite(d)) {
      Fail(path + "/" + key, "expected a finite number, got " + Describe(*v));
      return false;
    }
    out = static_cast<float>(d);
    return true;
  }

  // Accepts only JSON true and false; 0 and 1 are reported. Callers ignore the result, because
  // `out` keeps its default whenever nothing valid was read.
  bool ReadBool(const json& obj, const char* key, const std::string& path, bool& out) {
    const json* v = Member(obj, key);
    if (!v) return false;
    if (!v->is_boolean()) {
      Fail(path + "/" + key, "expected true or false, got " + Describe(*v));
      return false;
    }
    out = v->get<bool>();
    return true;
  }

  void ReadParameters(const json& root) {
    const json* params = Member(root, "parameters");
    // Parameters are optional. Without them the list stays empty, and a condition or
    // speedParameter that names one fails later.
    if (!params) return;
    if (!params->is_array()) {
      Fail("/parameters", "expected an array, got " + Describe(*params));
      return;
    }
    for (size_t i = 0; i < params->size(); ++i) {
      const json& p = (*params)[i];
      std::string path = "/parameters/" + std::to_string(i);
      if (!p.is_object()) {
        Fail(path, "expected an object, got " + Describe(p));
        continue;
      }
      WarnUnknown(p, path, {"name", "type", "default"});
      AnimatorControllerParameter param;
      if (!ReadString(p, "name", path, param.name, true)) continue;
      param.nameHash = Animator::StringToHash(param.name);
      std::string type;
      if (!ReadString(p, "type", path, type, true)) continue;
      if (type == "float") {
        param.type = AnimatorControllerParameterType::Float;
      } else if (type == "int") {
        param.type = AnimatorControllerParameterType::Int;
      } else if (type == "bool") {
        param.type = AnimatorControllerParameterType::Bool;
      } else if (type == "trigger") {
        param.type = AnimatorControllerParameterType::Trigger;
      } else {
        Fail(path + "/type", "expected \"float\", \"int\", \"bool\" or \"trigger\", got \"" + type + "\"");
        continue;
      }
      // A bad default is reported but the parameter is still added, so conditions that use it do
      // not raise misleading "expected the name of a parameter" errors as well.
      if (const json* d = Member(p, "default")) {
        std::string dpath = path + "/default";
        // Only the field for the declared type is written. A float parameter accepts the integer
        // 1, but an int parameter refuses 1.0, since nlohmann::json stores that as a
        // floating-point number.
        switch (param.type) {
          case AnimatorControllerParameterType::Float:
            if (d->is_number() && std::isfinite(d->get<double>()))
              param.defaultFloat = d->get<float>();
            else
              Fail(dpath, "expected a number for a float parameter, got " + Describe(*d));
            break;
          case AnimatorControllerParameterType::Int:
            if (d->is_number_integer())
              param.defaultInt = d->get<int>();
            else
              Fail(dpath, "expected an integer for an int parameter, got " + Describe(*d));
            break;
          case AnimatorControllerParameterType::Bool:
          case AnimatorControllerParameterType::Trigger:
            if (d->is_boolean())
              param.defaultBool = d->get<bool>();
            else
              Fail(dpath, std::string("expected true or false for a ") +
                              AnimatorControllerParameterTypeName(param.type) + " parameter, got " +
                              Describe(*d));
            break;
        }
      }
      // Compares hashes, not text, so it catches repeated names and also two different names with
      // the same hash, which lookups by id could not tell apart. The check runs before the push,
      // or the parameter would clash with itself.
      int clash = _c->FindParameter(param.nameHash);
      if (clash >= 0) {
        Fail(path + "/name", "expected a unique parameter name, \"" + param.name + "\" clashes with \"" +
                                 _c->_parameters[static_cast<size_t>(clash)].name + "\"");
        continue;
      }
      _c->_parameters.push_back(std::move(param));
    }
  }

  // Unlike parameters, states are required and must not be empty. The first pass creates one entry
  // per array element, and the second fills them in once every name is known.
  void ReadStates(const json& root) {
    const json* states = Member(root, "states");
    if (!states) {
      Fail("/states", "expected an array of states, but the key is missing");
      return;
    }
    if (!states->is_array() || states->empty()) {
      Fail("/states", "expected a non-empty array of states, got " + Describe(*states));
      return;
    }
    // First the names, so transitions may point at states defined further down.
    for (size_t i = 0; i < states->size(); ++i) {
      const json& s = (*states)[i];
      std::string path = "/states/" + std::to_string(i);
      AnimatorState state;
      if (!s.is_object()) {
        Fail(path, "expected an object, got " + Describe(s));
      } else if (ReadString(s, "name", path, state.name, true)) {
        state.nameHash = Animator::StringToHash(state.name);
        state.fullPathHash = Animator::StringToHash("Base Layer." + state.name);
        for (const AnimatorState& other : _c->_states) {
          // Also catches a name that spells out another state's full path: with "Run" already
          // listed, a later "Base Layer.Run" hashes to Run's fullPathHash, and a lookup could not
          // separate the two.
          if (!other.name.empty() &&
              (other.nameHash == state.nameHash || other.fullPathHash == state.nameHash)) {
            Fail(path + "/name",
                 "expected a unique state name, \"" + state.name + "\" clashes with \"" + other.name + "\"");
            // A nameless entry keeps its slot, but ResolveState and later clash checks pass over
            // it.
            state.name.clear();
            break;
          }
        }
      }
      _c->_states.push_back(std::move(state));  // keeps indices aligned with the array
    }
    // No state is added in this pass, so the reference given to ReadState stays valid. Entries
    // without a usable name are still read, so their other mistakes show up in the same load.
    for (size_t i = 0; i < states->size(); ++i) {
      const json& s = (*states)[i];
      if (!s.is_object()) continue;
      ReadState(s, "/states/" + std::to_string(i), _c->_states[i], static_cast<int>(i));
    }
  }

  // Length must be read before events, which convert between seconds and normalized time with it,
  // and parameters must already be loaded for speedParameter.
  void ReadState(const json& s, const std::string& path, AnimatorState& state, int index) {
    WarnUnknown(s, path,
                {"name", "tag", "length", "speed", "speedParameter", "loop", "events", "transitions"});
    if (Member(s, "tag") && ReadString(s, "tag", path, state.tag, false))
      state.tagHash = Animator::StringToHash(state.tag);
    if (ReadNumber(s, "length", path, state.length) && state.length <= 0.0f) {
      Fail(path + "/length",
           "expected a clip length in seconds greater than 0, got " + Describe(s["length"]));
      state.length = 1.0f;
    }
    ReadNumber(s, "speed", path, state.speed);
    ReadBool(s, "loop", path, state.loop);
    std::string speedParam;
    if (Member(s, "speedParameter") && ReadString(s, "speedParameter", path, speedParam, false)) {
      // Resolved to an index once here. Only a float parameter qualifies; an int is refused with
      // the same message as an unknown name.
      int p = _c->FindParameter(Animator::StringToHash(speedParam));
      if (p < 0 || _c->_parameters[static_cast<size_t>(p)].type != AnimatorControllerParameterType::Float)
        Fail(path + "/speedParameter", "expected the name of a float parameter, got \"" + speedParam + "\"");
      else
        state.speedParameter = p;
    }
    if (const json* events = Member(s, "events")) {
      if (!events->is_array()) {
        Fail(path + "/events", "expected an array, got " + Describe(*events));
      } else {
        for (size_t i = 0; i < events->size(); ++i)
          ReadEvent((*events)[i], path + "/events/" + std::to_string(i), state);
        // Puts events in time order whatever their order in the document. The sort is stable, so
        // events at the same time keep their authored order.
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const AnimatorStateEvent& a, const AnimatorStateEvent& b) {
                           return a.normalizedTime < b.normalizedTime;
                         });
      }
    }
    if (const json* transitions = Member(s, "transitions")) {
      if (!transitions->is_array()) {
        Fail(path + "/transitions", "expected an array, got " + Describe(*transitions));
      } else {
        // Pushed in document order, which is the order in which a state's transitions take
        // priority. `index` becomes each transition's source.
        for (size_t i = 0; i < transitions->size(); ++i) {
          AnimatorStateTransition t;
          if (ReadTransition((*transitions)[i], path + "/transitions/" + std::to_string(i), index, t))
            state.transitions.push_back(std::move(t));
        }
      }
    }
  }

  // Fills both time fields whichever one is authored. Nothing is added to the state unless the
  // whole event is valid.
  void ReadEvent(const json& e, const std::string& path, AnimatorState& state) {
    if (!e.is_object()) {
      Fail(path, "expected an object, got " + Describe(e));
      return;
    }
    WarnUnknown(e, path, {"name", "normalizedTime", "time"});
    AnimatorStateEvent ev;
    if (!ReadString(e, "name", path, ev.name, true)) return;
    bool hasNormalized = Member(e, "normalizedTime") != nullptr;
    bool hasTime = Member(e, "time") != nullptr;
    // Equal flags mean both keys are present or both are absent; either way the time would be
    // ambiguous or unknown.
    if (hasNormalized == hasTime) {
      Fail(path, "expected exactly one of \"normalizedTime\" (0..1) or \"time\" (seconds into the clip)");
      return;
    }
    if (hasNormalized) {
      if (!ReadNumber(e, "normalizedTime", path, ev.normalizedTime)) return;
      if (ev.normalizedTime < 0.0f || ev.normalizedTime > 1.0f) {
        Fail(path + "/normalizedTime",
             "expected a normalized time from 0 to 1, got " + Describe(e["normalizedTime"]));
        return;
      }
      // In a 2 second clip, normalizedTime 0.25 gives 0.5 seconds; the branch below turns 0.5
      // seconds back into 0.25.
      ev.time = ev.normalizedTime * state.length;
    } else {
      if (!ReadNumber(e, "time", path, ev.time)) return;
      if (ev.time < 0.0f || ev.time > state.length) {
        Fail(path + "/time", "expected seconds from 0 to the clip length " + std::to_string(state.length) +
                                 ", got " + Describe(e["time"]));
        return;
      }
      ev.normalizedTime = ev.time / state.length;
    }
    state.events.push_back(std::move(ev));
  }

  // Matches short or full path names like FindState, but skips nameless entries. A state rejected
  // for a clash still holds its hashes, and must not become a destination.
  int ResolveState(const std::string& name) const {
    int hash = Animator::StringToHash(name);
    for (size_t i = 0; i < _c->_states.size(); ++i)
      if (!_c->_states[i].name.empty() &&
          (_c->_states[i].nameHash == hash || _c->_states[i].fullPathHash == hash))
        return static_cast<int>(i);
    return -1;
  }

  // Reads every key before giving a verdict, so one pass reports all the mistakes in a transition.
  // `source` is a state index or kAnyState.
  bool ReadTransition(const json& t, const std::string& path, int source, AnimatorStateTransition& out) {
    if (!t.is_object()) {
      Fail(path, "expected an object, got " + Describe(t));
      return false;
    }
    WarnUnknown(t, path, {"to", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf"});
    size_t errorsAtStart = _errors.size();
    out.source = source;
    std::string to;
    if (ReadString(t, "to", path, to, true)) {
      out.destination = ResolveState(to);
      if (out.destination < 0) Fail(path + "/to", "expected the name of a state, got \"" + to + "\"");
    }
    if (Member(t, "exitTime")) {
      if (source == AnimatorStateTransition::kAnyState) {
        Fail(path + "/exitTime", "expected no exit time on an any-state transition (it has no source clip)");
      } else if (ReadNumber(t, "exitTime", path, out.exitTime)) {
        // There is no upper limit, so an exit time of 1.5 is accepted.
        if (out.exitTime < 0.0f)
          Fail(path + "/exitTime",
               "expected a normalized exit time of 0 or more, got " + Describe(t["exitTime"]));
        // Set even after a negative value was reported; the error count check below then rejects
        // the transition.
        out.hasExitTime = true;
      }
    }
    if (ReadNumber(t, "duration", path, out.duration) && out.duration < 0.0f)
      Fail(path + "/duration", "expected a duration in seconds of 0 or more, got " + Describe(t["duration"]));
    if (ReadNumber(t, "offset", path, out.offset) && (out.offset < 0.0f || out.offset > 1.0f))
      Fail(path + "/offset", "expected a normalized offset from 0 to 1, got " + Describe(t["offset"]));
    ReadBool(t, "canTransitionToSelf", path, out.canTransitionToSelf);
    if (const json* conds = Member(t, "conditions")) {
      if (!conds->is_array()) {
        Fail(path + "/conditions", "expected an array, got " + Describe(*conds));
      } else {
        for (size_t i = 0; i < conds->size(); ++i) {
          AnimatorCondition c;
          if (ReadCondition((*conds)[i], path + "/conditions/" + std::to_string(i), c))
            out.conditions.push_back(c);
        }
      }
    }
    // Comes before the next check so that a transition whose only condition was bad is not also
    // reported as having no condition.
    if (_errors.size() != errorsAtStart) return false;
    if (out.conditions.empty() && !out.hasExitTime) {
      Fail(path, "expected at least one condition or an exitTime (it would fire on every frame)");
      return false;
    }
    return true;
  }

  // Checks the mode against the parameter's type here, so that a bad pairing is reported with its
  // location. `out` may be half filled when this returns false, and the caller drops it.
  bool ReadCondition(const json& c, const std::string& path, AnimatorCondition& out) {
    if (!c.is_object()) {
      Fail(path, "expected an object, got " + Describe(c));
      return false;
    }
    WarnUnknown(c, path, {"parameter", "mode", "threshold"});
    std::string name;
    if (!ReadString(c, "parameter", path, name, true)) return false;
    out.parameter = _c->FindParameter(Animator::StringToHash(name));
    if (out.parameter < 0) {
      Fail(path + "/parameter", "expected the name of a parameter, got \"" + name + "\"");
      return false;
    }
    // The reference holds because the parameter list no longer grows once states are being read.
    const AnimatorControllerParameter& p = _c->_parameters[static_cast<size_t>(out.parameter)];
    std::string mode;
    if (Member(c, "mode")) {
      if (!ReadString(c, "mode", path, mode, false)) return false;
    } else if (p.type == AnimatorControllerParameterType::Trigger) {
      mode = "trigger";
    } else {
      Fail(path + "/mode", "expected a condition mode for the " +
                               std::string(AnimatorControllerParameterTypeName(p.type)) + " parameter \"" +
                               name + "\", but the key is missing");
      return false;
    }
    using T = AnimatorControllerParameterType;
    using M = AnimatorConditionMode;
    bool needsThreshold = false;
    bool ok = true;
    // "trigger" and "true" both become If, so the stored mode alone does not tell a trigger from a
    // bool; the parameter's type does.
    if (mode == "trigger") {
      ok = p.type == T::Trigger;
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
      // Equality is offered for ints only. A float parameter with "equals" gets the message
      // listing "greater" and "less".
      ok = p.type == T::Int;
      out.mode = mode == "equals" ? M::Equals : M::NotEquals;
      needsThreshold = true;
    } else {
      Fail(path + "/mode",
           "expected \"greater\", \"less\", \"equals\", \"notEquals\", \"true\", \"false\" or \"trigger\", "
           "got \"" +
               mode + "\"");
      return false;
    }
    if (!ok) {
      const char* allowed = p.type == T::Float  ? "\"greater\" or \"less\""
                            : p.type == T::Int  ? "\"equals\", \"notEquals\", \"greater\" or \"less\""
                            : p.type == T::Bool ? "\"true\" or \"false\""
                                                : "\"trigger\"";
      Fail(path + "/mode", std::string("expected ") + allowed + " for the " +
                               AnimatorControllerParameterTypeName(p.type) + " parameter \"" + name +
                               "\", got \"" + mode + "\"");
      return false;
    }
    const json* th = Member(c, "threshold");
    if (needsThreshold) {
      if (!th) {
        Fail(path + "/threshold", "expected a threshold, but the key is missing");
        return false;
      }
      if (p.type == T::Int) {
        if (!th->is_number_integer()) {
          Fail(path + "/threshold",
               "expected an integer threshold for an int parameter, got " + Describe(*th));
          return false;
        }
        // Both fields are filled for an int parameter: a threshold of 5 is stored as 5 and as 5.0.
        out.intThreshold = th->get<int>();
        out.threshold = static_cast<float>(out.intThreshold);
      } else if (!ReadNumber(c, "threshold", path, out.threshold)) {
        return false;
      }
    } else if (th) {
      // An unused threshold is an error, not a warning, so a condition such as mode "true" with
      // threshold 1 fails the load.
      Fail(path + "/threshold", "expected no threshold for mode \"" + mode + "\"");
      return false;
    }
    return true;
  }

  void ReadDefaultState(const json& root) {
    // ReadStates has already reported the missing states; going on would add a second error about
    // the default state.
    if (_c->_states.empty()) return;
    std::string name;
    if (Member(root, "defaultState")) {
      // On a bad or unknown name the index stays at the 0 that Build set, and the error fails the
      // build.
      if (ReadString(root, "defaultState", "", name, false)) {
        int index = ResolveState(name);
        if (index < 0)
          Fail("/defaultState", "expected the name of a state, got \"" + name + "\"");
        else
          _c->_defaultState = index;
      }
    } else {
      _c->_defaultState = 0;  // the first state
    }
  }

  std::string _source;
  // A reference to the caller's list, which must outlive the loader.
  std::vector<std::string>& _errors;
  bool _log;
  // Not owned. Null until Build sets it.
  AnimatorController* _c = nullptr;
};

// Returns null on any error. Messages are appended to `errors` without clearing it; passing null
// is fine, as they then go to a local list and are still logged.
std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view jsonText,
                                                              const std::string& sourceName,
                                                              std::vector<std::string>* errors) {
  std::vector<std::string> local;
  std::vector<std::string>& sink = errors ? *errors : local;
  json root;
  std::string syntax;
  if (!AnimatorControllerLoader::ParseText(jsonText, sourceName, root, syntax)) {
    // Logged and recorded by hand because the loader, which otherwise does both, does not exist
    // yet.
    Log::Error(syntax);
    sink.push_back(syntax);
    return nullptr;
  }
  // The fallback name is the file name without folders or ".json": "data/anims/Hero.json" gives
  // "Hero". Both slash styles are split. A file called just ".json" keeps its name, since cutting
  // it would leave nothing.
  size_t slash = sourceName.find_last_of("/\\");
  std::string base = slash == std::string::npos ? sourceName : sourceName.substr(slash + 1);
  if (base.size() > 5 && base.compare(base.size() - 5, 5, ".json") == 0) base.resize(base.size() - 5);
  auto controller = std::make_shared<AnimatorController>();
  AnimatorControllerLoader loader(sourceName, sink, true);
  if (!loader.Build(root, *controller, base)) return nullptr;
  return controller;
}

// Reassembles one document from the separately held parts so that it passes through the same
// checks as Parse. "type" is left out, which Build accepts because it checks that key only when
// present.
bool AnimatorController::OnLoaded(std::string& error) {
  json root = json::object();
  if (!_name.empty()) root["name"] = _name;
  const std::pair<const char*, const AnimatorControllerJson*> parts[] = {
      {"parameters", &_parametersJson},
      {"defaultState", &_defaultStateJson},
      {"states", &_statesJson},
      {"anyStateTransitions", &_anyStateJson}};
  for (const auto& [key, part] : parts)
    if (!part->value.is_null()) root[key] = part->value;
  std::vector<std::string> errors;
  AnimatorControllerLoader loader("", errors, false);
  if (loader.Build(root, *this, _name)) return true;
  // front() is valid here: the list started empty, and Build returns false only after adding at
  // least one error.
  error = errors.front();
  for (size_t i = 1; i < errors.size(); ++i) error += "; " + errors[i];
  return false;
}

// Passes the path on as the source name, so it appears in messages and supplies the fallback
// controller name.
std::shared_ptr<AnimatorController> AnimatorController::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  // Catches files that fail to open. An empty file gets past this, because inserting nothing marks
  // `text` as failed and not `in`; its empty text goes on to Parse.
  if (!in || in.bad()) {
    Log::Error(JsonError::Format(path, "", "expected a readable file (it is missing or unreadable)"));
    return nullptr;
  }
  return Parse(text.str(), path);
}

}  // namespace engine
