#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

const char* LogLevelName(LogLevel level);

struct LogRecord {
  LogLevel level;
  std::string message;
};

// The engine log. Every message starts with a fixed English text; details (a file name, a key)
// follow after a colon. Sinks receive every record at or above the minimum level; the default
// sink writes to stderr and can be switched off (tests do, through LogCapture).
class Log {
 public:
  using Sink = std::function<void(const LogRecord&)>;

  static void Write(LogLevel level, std::string_view message);
  static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }

  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  static void SetMinLevel(LogLevel level);
  static LogLevel MinLevel();
  static void SetStderrEnabled(bool enabled);
  static bool StderrEnabled();
};

// Collects log records for the lifetime of the object and silences stderr meanwhile.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogRecord>& Records() const { return _records; }
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(LogLevel level) const;
  void Clear() { _records.clear(); }

 private:
  std::vector<LogRecord> _records;
  int _sink = -1;
  bool _stderrWas = true;
  LogLevel _minWas = LogLevel::Info;
};

}  // namespace engine

// Debug traces vanish from release builds.
#if defined(SALVAGE_DEBUG_TRACE)
#define ENGINE_TRACE(msg) ::engine::Log::Debug(msg)
#else
#define ENGINE_TRACE(msg) \
  do {                    \
  } while (0)
#endif
