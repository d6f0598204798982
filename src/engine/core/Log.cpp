/*
 * Filters messages by a minimum level and passes them to stderr and registered sinks. Log's
 * functions share one process-wide LogState, so a changed setting affects every caller. LogCapture
 * borrows that state: it saves two settings, adds its own sink, and undoes this when destroyed.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace engine {

namespace {

struct LogState {
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
  LogLevel minLevel = LogLevel::Info;
  bool stderrEnabled = true;
};

LogState& State() {
  // Built on first use, so logging from another file's static initialiser finds it ready.
  static LogState state;
  return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  if (level < s.minLevel) return;
  LogRecord record{level, std::string(message)};
  if (s.stderrEnabled) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), record.message.c_str());
  // Copy so a sink may add or remove sinks while being called.
  auto sinks = s.sinks;
  // A sink removed during this loop still gets the current record; one added misses it.
  for (auto& entry : sinks) entry.second(record);
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  // Ids count up from 1 and are not reused, so a stale id cannot remove a newer sink.
  int id = s.nextId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  auto& sinks = State().sinks;
  for (auto it = sinks.begin(); it != sinks.end(); ++it) {
    if (it->first == id) {
      sinks.erase(it);
      return;
    }
  }
}

void Log::SetMinLevel(LogLevel level) { State().minLevel = level; }
LogLevel Log::MinLevel() { return State().minLevel; }
void Log::SetStderrEnabled(bool enabled) { State().stderrEnabled = enabled; }
bool Log::StderrEnabled() { return State().stderrEnabled; }

LogCapture::LogCapture() {
  _stderrWas = Log::StderrEnabled();
  _minWas = Log::MinLevel();
  Log::SetStderrEnabled(false);
  Log::SetMinLevel(LogLevel::Debug);
  // The sink holds this object's address, so it must be removed before _records goes away.
  _sink = Log::AddSink([this](const LogRecord& r) { _records.push_back(r); });
}

LogCapture::~LogCapture() {
  Log::RemoveSink(_sink);
  // Nested captures must end in reverse order, since each restores the settings it found: for an
  // inner one, stderr off and Debug.
  Log::SetStderrEnabled(_stderrWas);
  Log::SetMinLevel(_minWas);
}

bool LogCapture::Contains(std::string_view text) const {
  for (const auto& r : _records)
    if (r.message.find(text) != std::string::npos) return true;
  return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const auto& r : _records)
    if (r.level == level && r.message.find(text) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (const auto& r : _records)
    if (r.level == level) ++n;
  return n;
}

}  // namespace engine
