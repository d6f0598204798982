/*
 * Writes a session's inputs as JSON lines, reads them back, and hashes game data and end states so
 * that two runs can be compared. Both parsers check their lines through one shared reader, which
 * leaves a message in the caller's string, and the parser puts the line number in front. During a
 * run a driver's BeforeFrame supplies inputs, AfterFrame sees which of them landed, and Finish
 * hashes the world with the current store. The recording driver passes these calls on to an
 * optional inner driver; its file is complete only when Open came first and Finish last.
 */
#include "app/Replay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/data/StateDump.h"
#include "engine/store/KeyValueStore.h"

namespace app {

namespace {

using json = nlohmann::json;
using Kind = PlayerInputEvent::Kind;

// The start value and multiplier of 64-bit FNV-1a. Recordings hold hashes made with them, so
// changing either makes existing recordings stop matching.
constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

// Continues a running hash: "ab" and then "c" gives the same result as "abc". Callers that need
// pieces kept apart add a separator, as DataFingerprint does.
void Fnv(uint64_t& hash, const char* bytes, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    // Where char is signed, a byte of 0x80 or more would be sign-extended without the cast and
    // flip the upper 56 bits too. The product wraps modulo 2^64.
    hash ^= static_cast<unsigned char>(bytes[i]);
    hash *= kFnvPrime;
  }
}
void Fnv(uint64_t& hash, const std::string& text) { Fnv(hash, text.data(), text.size()); }

// Pads to 16 digits, so 0xab becomes "fnv1a64:00000000000000ab". Hashes are compared as whole
// strings, which makes the padding part of the format.
std::string HashText(uint64_t hash) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "fnv1a64:%016llx", static_cast<unsigned long long>(hash));
  return buffer;
}

// Floats as the shortest text of the same value as a double ("0.7071067690849304"): the reader
// takes numbers as doubles, and that double turns back into the very same float. Numbers that
// are not finite (an input storm's stick) are written as null and read back as NaN: the game
// treats every one of them alike (the input reaches nothing).
void AppendNumber(std::string& out, float value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buffer[32];
  // The shortest form of a double takes at most 24 characters, so the buffer suffices, and
  // to_chars ignores the locale. A whole value such as 1.0f comes out as "1", so the reader has to
  // accept integers where it expects a float.
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value));
  out.append(buffer, ec == std::errc() ? end : buffer);
}

// One input as its JSON array, written by hand: recording runs on every frame that has inputs.
void AppendEvent(std::string& out, const PlayerInputEvent& e) {
  out += "[\"";
  out += ToString(e.kind);
  out += '"';
  switch (e.kind) {
    case Kind::Stick:
    case Kind::PointerDown:
    case Kind::PointerMove:
    case Kind::PointerUp:
      out += ',';
      AppendNumber(out, e.value.x);
      out += ',';
      AppendNumber(out, e.value.y);
      if (e.kind != Kind::Stick) out += ',' + std::to_string(e.pointerId);
      break;
    case Kind::Tap:
      // Going through json escapes quotes and backslashes in the path, which would otherwise break
      // the line. Pointer 0 is left out because the reader assumes 0 when the id is absent.
      out += ',' + json(e.path).dump();
      if (e.pointerId != 0) out += ',' + std::to_string(e.pointerId);
      break;
    case Kind::Back: break;
    case Kind::Pause:
    case Kind::Focus: out += e.on ? ",true" : ",false"; break;
  }
  out += ']';
}

std::string EventText(const PlayerInputEvent& e) {
  std::string text;
  AppendEvent(text, e);
  return text;
}

// Reads one line's JSON; the error says what is wrong without the line number (the caller adds it).
class LineReader {
 public:
  // Keeps a reference, so the string must outlive the reader.
  explicit LineReader(std::string& error) : _error(error) {}

  bool Fail(const std::string& what) {
    _error = what;
    return false;
  }

  // The counterpart of AppendNumber: null becomes NaN, so an infinity that was recorded does not
  // come back as an infinity.
  bool Float(const json& v, const char* what, float& out) {
    if (v.is_null()) {
      out = std::numeric_limits<float>::quiet_NaN();
      return true;
    }
    if (!v.is_number()) return Fail(std::string(what) + " is not a number");
    out = v.get<float>();
    return true;
  }

  bool Int(const json& v, const char* what, int64_t min, int64_t max, int64_t& out) {
    if (!v.is_number_integer()) return Fail(std::string(what) + " is not a whole number");
    // The JSON library holds non-negative integers as unsigned 64-bit. The comparison comes before
    // the conversion to int64_t, where 18446744073709551615 would turn into -1 and could pass a
    // negative minimum. This needs a max that is not negative.
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(max))
      return Fail(std::string(what) + " is out of range");
    const int64_t n = v.get<int64_t>();
    if (n < min || n > max) return Fail(std::string(what) + " is out of range");
    out = n;
    return true;
  }

  // Fills only the fields its kind uses, so the caller passes a fresh event. Messages count inputs
  // from 1, whereas the indices in "missed" count from 0.
  bool Event(const json& v, size_t index, PlayerInputEvent& e) {
    const std::string at = "input " + std::to_string(index + 1);
    if (!v.is_array() || v.empty() || !v[0].is_string())
      return Fail(at + ": expected an array starting with the input's kind, e.g. [\"stick\", 0, 1]");
    const std::string name = v[0].get<std::string>();
    if (!ParseKind(name, e.kind))
      return Fail(at + ": unknown kind \"" + name +
                  "\" (expected stick, down, move, up, tap, back, pause or focus)");
    // The kind sits in v[0], so ["tap","Menu/Play",2] has size 3 and 2 values, within the 1 to 2 a
    // tap allows. This must run before v[1] or v[2] is read, as indexing a const array past its
    // end is undefined.
    auto count = [&](size_t min, size_t max) {
      if (v.size() - 1 >= min && v.size() - 1 <= max) return true;
      const std::string n =
          min == max ? std::to_string(min) : std::to_string(min) + " or " + std::to_string(max);
      return Fail(at + ": \"" + name + "\" takes " + n + " values, found " + std::to_string(v.size() - 1));
    };
    int64_t id = 0;
    switch (e.kind) {
      case Kind::Stick:
        return count(2, 2) && Float(v[1], (at + " x").c_str(), e.value.x) &&
               Float(v[2], (at + " y").c_str(), e.value.y);
      case Kind::PointerDown:
      case Kind::PointerMove:
      case Kind::PointerUp:
        if (!count(3, 3) || !Float(v[1], (at + " x").c_str(), e.value.x) ||
            !Float(v[2], (at + " y").c_str(), e.value.y) ||
            !Int(v[3], (at + " pointer id").c_str(), std::numeric_limits<int>::min(),
                 std::numeric_limits<int>::max(), id))
          return false;
        e.pointerId = static_cast<int>(id);
        return true;
      case Kind::Tap:
        if (!count(1, 2)) return false;
        if (!v[1].is_string()) return Fail(at + ": the button's path is not a string");
        e.path = v[1].get<std::string>();
        if (v.size() == 3 && !Int(v[2], (at + " pointer id").c_str(), std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max(), id))
          return false;
        e.pointerId = static_cast<int>(id);
        return true;
      case Kind::Back: return count(0, 0);
      case Kind::Pause:
      case Kind::Focus:
        if (!count(1, 1)) return false;
        if (!v[1].is_boolean()) return Fail(at + ": expected true or false");
        e.on = v[1].get<bool>();
        return true;
    }
    return Fail(at + ": unknown kind");
  }

  // {"frame": N, "inputs": [...], "missed": [...]}; `after` is the previous frame (or -1).
  bool Frame(const json& line, int64_t after, ReplayFrame& frame) {
    if (!line.contains("frame")) return Fail("expected a frame line ({\"frame\": N, \"inputs\": [...]})");
    if (!Int(line["frame"], "\"frame\"", 0, ReplayHeader::kMaxFrames - 1, frame.frame)) return false;
    // FrameFeedDriver walks the frames with a single index, so a repeated or earlier frame would
    // never match and would block everything after it.
    if (frame.frame <= after)
      return Fail("frame " + std::to_string(frame.frame) + " does not come after frame " +
                  std::to_string(after));
    const auto inputs = line.find("inputs");
    if (inputs == line.end() || !inputs->is_array() || inputs->empty())
      return Fail("\"inputs\" is missing or not a non-empty array");
    for (size_t i = 0; i < inputs->size(); ++i) {
      PlayerInputEvent e;
      if (!Event((*inputs)[i], i, e)) return false;
      frame.inputs.push_back(std::move(e));
    }
    if (const auto missed = line.find("missed"); missed != line.end()) {
      if (!missed->is_array()) return Fail("\"missed\" is not an array");
      for (const json& m : *missed) {
        int64_t index = 0;
        // The bound comes from the inputs read above, so "missed" is handled after them wherever
        // it stands in the line. With three inputs, 0 to 2 are valid.
        if (!Int(m, "an index in \"missed\"", 0, static_cast<int64_t>(frame.inputs.size()) - 1, index))
          return false;
        frame.missed.push_back(static_cast<int>(index));
      }
    }
    for (const auto& item : line.items())
      if (item.key() != "frame" && item.key() != "inputs" && item.key() != "missed")
        return Fail("unknown key \"" + item.key() + "\" in a frame line");
    return true;
  }

 private:
  std::string& _error;
};

bool ParseLine(const std::string& text, json& line, std::string& error) {
  // The last argument turns exceptions off: malformed text yields a discarded value instead of a
  // throw, and the parsers can report it with its line number.
  line = json::parse(text, nullptr, false);
  if (line.is_discarded()) {
    error = "not JSON";
    return false;
  }
  if (!line.is_object()) {
    error = "expected a JSON object";
    return false;
  }
  return true;
}

// Stops at the first bad key and leaves h partly filled. Unknown keys are ignored here, whereas a
// frame line with one is refused.
bool Header(const json& line, ReplayHeader& h, std::string& error) {
  LineReader reader(error);
  const auto format = line.find(ReplayHeader::kFormatKey);
  if (format == line.end())
    return reader.Fail(std::string("not a recording (its first line has no \"") + ReplayHeader::kFormatKey +
                       "\" format version)");
  int64_t version = 0;
  if (!reader.Int(*format, "the format version", 1, std::numeric_limits<int>::max(), version)) return false;
  h.version = static_cast<int>(version);
  // Compared before the other keys are looked at, so a recording in another format gets this
  // message and not a complaint about some key it lacks.
  if (h.version != ReplayHeader::kFormatVersion)
    return reader.Fail("format version " + std::to_string(h.version) + ": this build reads version " +
                       std::to_string(ReplayHeader::kFormatVersion) + " only");
  // Every key must be there with its type: a recording is written by the game, not by hand.
  auto text = [&](const char* key, std::string& out) {
    const auto v = line.find(key);
    if (v == line.end() || !v->is_string())
      return reader.Fail(std::string("\"") + key + "\" is missing or not a string");
    out = v->get<std::string>();
    return true;
  };
  auto flag = [&](const char* key, bool& out) {
    const auto v = line.find(key);
    if (v == line.end() || !v->is_boolean())
      return reader.Fail(std::string("\"") + key + "\" is missing or not true/false");
    out = v->get<bool>();
    return true;
  };
  auto real = [&](const char* key, double min, double max, double& out) {
    const auto v = line.find(key);
    if (v == line.end() || !v->is_number())
      return reader.Fail(std::string("\"") + key + "\" is missing or not a number");
    out = v->get<double>();
    if (!(out >= min && out <= max)) return reader.Fail(std::string("\"") + key + "\" is out of range");
    return true;
  };
  auto whole = [&](const char* key, int64_t min, int64_t max, int64_t& out) {
    const auto v = line.find(key);
    if (v == line.end()) return reader.Fail(std::string("\"") + key + "\" is missing");
    return reader.Int(*v, (std::string("\"") + key + "\"").c_str(), min, max, out);
  };
  int64_t fromNotification = 0, offset = 0;
  const auto seed = line.find("seed");
  // The seed may use the full uint64_t range, which Int cannot return. Negative and fractional
  // numbers are not held as unsigned and are refused.
  if (seed == line.end() || !seed->is_number_unsigned())
    return reader.Fail("\"seed\" is missing or not a whole number");
  h.seed = seed->get<uint64_t>();
  if (!text("data", h.dataFingerprint) || !real("frameTime", 1e-6, 1.0, h.frameTime) ||
      !text("scene", h.scene) || !text("ads", h.ads) ||
      !whole("fromNotification", 0, std::numeric_limits<int>::max(), fromNotification) ||
      !flag("debug", h.debug) || !text("debugRun", h.debugRun) ||
      !real("debugRunAt", 0.0, 1e9, h.debugRunAt) || !flag("emptyProfile", h.emptyProfile) ||
      !whole("startUtcTicks", 0, std::numeric_limits<int64_t>::max(), h.startUtcTicks) ||
      !whole("utcOffsetMinutes", -18 * 60, 18 * 60, offset))
    return false;
  h.fromNotification = static_cast<int>(fromNotification);
  h.utcOffsetMinutes = static_cast<int>(offset);
  // A missing key or null leaves the optional unset: the run had no such file, which differs from
  // a file without text. A "build" that is not a string is ignored rather than refused.
  if (const auto remote = line.find("remoteConfig"); remote != line.end() && !remote->is_null()) {
    if (!remote->is_string()) return reader.Fail("\"remoteConfig\" is not a string or null");
    h.remoteConfig = remote->get<std::string>();
  }
  if (const auto build = line.find("build"); build != line.end() && build->is_string())
    h.build = build->get<std::string>();
  return true;
}

}  // namespace

// Header requires each key written here except "build" and "remoteConfig", so a field added or
// renamed in one has to change in the other.
std::string HeaderLine(const ReplayHeader& h) {
  json line = {{ReplayHeader::kFormatKey, h.version},
               {"build", h.build},
               {"data", h.dataFingerprint},
               {"seed", h.seed},
               {"frameTime", h.frameTime},
               {"scene", h.scene},
               {"ads", h.ads},
               {"remoteConfig", h.remoteConfig ? json(*h.remoteConfig) : json(nullptr)},
               {"fromNotification", h.fromNotification},
               {"debug", h.debug},
               {"debugRun", h.debugRun},
               {"debugRunAt", h.debugRunAt},
               {"emptyProfile", h.emptyProfile},
               {"startUtcTicks", h.startUtcTicks},
               {"utcOffsetMinutes", h.utcOffsetMinutes}};
  return line.dump();
}

// Two inputs on frame 12, the second of which reached nothing, end in "missed":[1]; when all
// landed, the key is left out.
std::string FrameLine(const ReplayFrame& frame) {
  std::string line = "{\"frame\":" + std::to_string(frame.frame) + ",\"inputs\":[";
  for (size_t i = 0; i < frame.inputs.size(); ++i) {
    if (i > 0) line += ',';
    AppendEvent(line, frame.inputs[i]);
  }
  line += ']';
  if (!frame.missed.empty()) {
    line += ",\"missed\":[";
    for (size_t i = 0; i < frame.missed.size(); ++i)
      line += (i > 0 ? "," : "") + std::to_string(frame.missed[i]);
    line += ']';
  }
  return line + "}";
}

// The number is a count, not an index: a run whose last frame was 41 writes "end":42.
std::string EndLine(const ReplayEnd& end) {
  return json{{"end", end.frames}, {"stateHash", end.stateHash}}.dump();
}

bool ParseReplay(std::istream& in, Replay& replay, std::string& error) {
  replay = Replay{};
  std::string text;
  int64_t number = 0;
  int64_t last = -1;
  auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(number) + ": " + what;
    return false;
  };
  while (std::getline(in, text)) {
    ++number;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    json line;
    std::string problem;
    if (number > 1 && text.empty()) continue;
    // For a line with text, getline sets eof only when it met the end of the stream before a
    // newline. The same damage in a line that has its newline is therefore an error, as is a cut
    // first line, which leaves no header to run with.
    if (!ParseLine(text, line, problem)) {
      // The run was killed while the file was written: its last line stops without a newline.
      if (number > 1 && in.eof() && !replay.end) {
        replay.cutShort = true;
        break;
      }
      return fail(number == 1 ? "not a recording (" + problem + ")" : problem);
    }
    if (number == 1) {
      if (!Header(line, replay.header, problem)) return fail(problem);
      continue;
    }
    if (replay.end) return fail("a line after the end line");
    if (line.contains("end")) {
      ReplayEnd end;
      LineReader reader(problem);
      if (!reader.Int(line["end"], "\"end\"", 0, ReplayHeader::kMaxFrames, end.frames)) return fail(problem);
      // A count has to exceed the last frame's index: after frame 41 the lowest valid end is 42.
      // Without frame lines last is -1, so 0 passes.
      if (end.frames <= last)
        return fail("the end (" + std::to_string(end.frames) + " frames) comes before frame " +
                    std::to_string(last));
      const auto hash = line.find("stateHash");
      if (hash == line.end() || !hash->is_string()) return fail("\"stateHash\" is missing or not a string");
      end.stateHash = hash->get<std::string>();
      replay.end = end;
      continue;
    }
    ReplayFrame frame;
    LineReader reader(problem);
    if (!reader.Frame(line, last, frame)) return fail(problem);
    last = frame.frame;
    replay.frames.push_back(std::move(frame));
  }
  if (number == 0) {
    error = "line 1: not a recording (the file is empty)";
    return false;
  }
  return true;
}

// Takes the same frame lines as a recording, but a cut last line is an error here. After a
// failure, frames holds the lines before the bad one.
bool ParseInputScript(std::istream& in, std::vector<ReplayFrame>& frames, std::string& error) {
  frames.clear();
  std::string text;
  int64_t number = 0;
  int64_t last = -1;
  while (std::getline(in, text)) {
    ++number;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos || text[first] == '#') continue;
    json line;
    std::string problem;
    ReplayFrame frame;
    LineReader reader(problem);
    if (!ParseLine(text, line, problem) || !reader.Frame(line, last, frame)) {
      error = "line " + std::to_string(number) + ": " + problem;
      return false;
    }
    last = frame.frame;
    frames.push_back(std::move(frame));
  }
  return true;
}

// Each file adds its relative path, its bytes and its length. Moving the whole folder leaves the
// result unchanged, while renaming a file inside it does not. Even a folder without files gives a
// hash, so an empty result can only mean failure.
std::string DataFingerprint(const std::filesystem::path& dataDir, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<std::pair<std::string, fs::path>> files;
  for (fs::recursive_directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec))
      files.emplace_back(it->path().lexically_relative(dataDir).generic_string(), it->path());
  }
  if (ec) {
    error = "cannot read the data folder " + dataDir.string() + ": " + ec.message();
    return {};
  }
  // Directory iteration has no fixed order; unsorted, the same data could give different hashes on
  // two machines.
  std::sort(files.begin(), files.end());
  uint64_t hash = kFnvOffset;
  std::vector<char> buffer(1 << 16);
  for (const auto& [name, path] : files) {
    Fnv(hash, name.c_str(), name.size() + 1);  // with its terminator, so names and bytes cannot run together
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      error = "cannot read " + path.string();
      return {};
    }
    uint64_t size = 0;
    // A short last block sets the fail state, yet gcount still tells how many bytes arrived. A
    // file of 70000 bytes is hashed as 65536 and then 4464, and the next read yields 0 and ends
    // the loop.
    while (file.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || file.gcount() > 0) {
      Fnv(hash, buffer.data(), static_cast<size_t>(file.gcount()));
      size += static_cast<uint64_t>(file.gcount());
    }
    // Closes the contents with their length, which separates them from the name of the next file.
    const std::string length = std::to_string(size);
    Fnv(hash, length.c_str(), length.size() + 1);
  }
  return HashText(hash);
}

// Each value is wrapped in its type, so an int 1 and a float 1 give different hashes. JSON objects
// sort their keys, so the order of store.Keys() has no effect. Changing this layout changes the
// hashes, and existing recordings stop matching.
std::string StateText(const engine::World& world, const engine::KeyValueStore& store) {
  json values = json::object();
  for (const std::string& key : store.Keys()) {
    switch (store.TypeOf(key)) {
      case engine::KeyValueStore::ValueType::Int: values[key] = {{"int", store.GetInt(key)}}; break;
      case engine::KeyValueStore::ValueType::Float: values[key] = {{"float", store.GetFloat(key)}}; break;
      case engine::KeyValueStore::ValueType::String: values[key] = {{"string", store.GetString(key)}}; break;
      case engine::KeyValueStore::ValueType::None: break;
    }
  }
  return json{{"world", engine::DumpWorld(world)}, {"store", std::move(values)}}.dump(1) + "\n";
}

std::string StateHash(const std::string& stateText) {
  uint64_t hash = kFnvOffset;
  Fnv(hash, stateText);
  return HashText(hash);
}

std::string StateHash(const engine::World& world, const engine::KeyValueStore& store) {
  return StateHash(StateText(world, store));
}

namespace {

// The end state's hash, and its text written to `dumpFile` when one is given.
std::string FinalHash(engine::World& world, const std::filesystem::path& dumpFile) {
  // Built once, so the dump holds the very text that is hashed. A dump file that cannot be opened
  // brings a message, and the hash is returned all the same.
  const std::string text = StateText(world, engine::KeyValueStore::Current());
  if (!dumpFile.empty()) {
    std::ofstream out(dumpFile, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out)
      std::fprintf(stderr, "salvage-isles: --state-dump: cannot write %s\n", dumpFile.string().c_str());
  }
  return StateHash(text);
}

}  // namespace

// Looks only at the next unused entry, so it must be called for each frame in increasing order;
// skipping a frame that has an entry would block all later ones. _current points into _frames,
// which must not change during the run. Without an entry, inputs stay as they came.
void FrameFeedDriver::BeforeFrame(engine::World&, int64_t frame, std::vector<PlayerInputEvent>& inputs) {
  _current = nullptr;
  if (_next < _frames.size() && _frames[_next].frame == frame) {
    _current = &_frames[_next++];
    inputs = _current->inputs;
  }
}

void FrameFeedDriver::AfterFrame(engine::World&, int64_t frame, const std::vector<PlayerInputEvent>& inputs,
                                 const std::vector<bool>& applied) {
  if (!_compareMissed || !_current || _divergent >= 0) return;
  // With missed = [1] and applied = {true, true}, input 0 agrees, while input 1 reached nothing
  // then and something now, so "input 2" is reported. Only the first difference is kept, as later
  // ones may just follow from it.
  for (size_t i = 0; i < inputs.size() && i < applied.size(); ++i) {
    const bool missedThen = std::find(_current->missed.begin(), _current->missed.end(),
                                      static_cast<int>(i)) != _current->missed.end();
    if (missedThen == !applied[i]) continue;
    _divergent = frame;
    _divergence = "frame " + std::to_string(frame) + ": input " + std::to_string(i + 1) + " (" +
                  EventText(inputs[i]) + ") " +
                  (missedThen ? "reached something here but nothing in the recording"
                              : "reached nothing here but something in the recording");
    return;
  }
}

void FrameFeedDriver::Finish(engine::World& world) { _hash = FinalHash(world, _dumpFile); }

// Empties an existing file and writes the header, which has to precede the frame lines, so it is
// called before the run starts.
bool RecordingDriver::Open(const std::filesystem::path& file, const ReplayHeader& header,
                           std::string& error) {
  _file = file;
  _out.open(file, std::ios::binary | std::ios::trunc);
  if (!_out) {
    error = "--record: cannot write " + file.string();
    return false;
  }
  _out << HeaderLine(header) << '\n';
  return true;
}

void RecordingDriver::BeforeFrame(engine::World& world, int64_t frame,
                                  std::vector<PlayerInputEvent>& inputs) {
  if (_inner) _inner->BeforeFrame(world, frame, inputs);
}

void RecordingDriver::AfterFrame(engine::World& world, int64_t frame,
                                 const std::vector<PlayerInputEvent>& inputs,
                                 const std::vector<bool>& applied) {
  // Set on frames without inputs too. They write no line, so the end line's count is the only
  // trace of quiet frames at the end.
  _frames = frame + 1;
  if (!inputs.empty()) {
    ReplayFrame line;
    line.frame = frame;
    line.inputs = inputs;
    // Turns flags into indices: applied = {true, false, false} becomes missed = [1, 2].
    for (size_t i = 0; i < applied.size(); ++i)
      if (!applied[i]) line.missed.push_back(static_cast<int>(i));
    _out << FrameLine(line) << '\n';
  }
  if (_inner) _inner->AfterFrame(world, frame, inputs, applied);
}

// Until this has run, stateHash() is empty and written() is false; RunRecording takes the empty
// hash to mean that nothing ran.
void RecordingDriver::Finish(engine::World& world) {
  if (_inner) _inner->Finish(world);
  _hash = FinalHash(world, _dumpFile);
  _out << EndLine({_frames, _hash}) << '\n';
  // Buffered text may fail to reach the disk only now, so the stream is checked after the flush
  // and again after the close.
  _out.flush();
  _written = static_cast<bool>(_out);
  _out.close();
  _written = _written && !_out.fail();
}

}  // namespace app
