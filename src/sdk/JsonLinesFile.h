#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sdk {

// A record file of one JSON object per line, for a person to read and for tests. It never grows
// past its limit: when an append would pass it, the oldest lines are dropped until the file holds
// at most half the limit, whole lines only. With an empty path nothing is written, but the last
// lines are still kept in memory (Lines()).
class JsonLinesFile {
 public:
  JsonLinesFile() = default;
  JsonLinesFile(std::filesystem::path file, size_t maxBytes);

  void Append(const nlohmann::json& record);
  // The lines written in this run (all of them, oldest first; bounded like the file).
  const std::vector<std::string>& Lines() const { return _lines; }
  const std::filesystem::path& path() const { return _file; }
  size_t maxBytes() const { return _maxBytes; }

  // The lines of a record file ([] when it is missing).
  static std::vector<std::string> ReadLines(const std::filesystem::path& file);

 private:
  void Trim(size_t incoming);

  std::filesystem::path _file;
  size_t _maxBytes = 1 << 20;
  size_t _bytes = 0;  // size of the file as this writer knows it
  std::vector<std::string> _lines;
  bool _reportedFailure = false;
};

}  // namespace sdk
