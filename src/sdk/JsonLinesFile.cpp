/*
 * Keeps a bounded list of JSON lines in memory and mirrors it to a file. Append normally adds to
 * the end of the file; when the limit would be passed, Trim first drops old lines and rewrites it
 * whole.
 */
#include "sdk/JsonLinesFile.h"

#include <fstream>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/AtomicFile.h"

namespace sdk {

// Limits below 256 bytes are raised to 256.
JsonLinesFile::JsonLinesFile(std::filesystem::path file, size_t maxBytes)
    : _file(std::move(file)), _maxBytes(maxBytes < 256 ? 256 : maxBytes) {
  if (_file.empty()) return;
  // Earlier runs' lines stay; the limit counts them too.
  _lines = ReadLines(_file);
  // The extra byte is the line's newline.
  for (const std::string& line : _lines) _bytes += line.size() + 1;
  if (_bytes > _maxBytes) Trim(0);
}

std::vector<std::string> JsonLinesFile::ReadLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// Makes room for `incoming` bytes, which count towards the half. With a limit of 1000, 950 bytes
// in lines of 50 and 100 incoming, 11 lines go and 400 bytes stay.
void JsonLinesFile::Trim(size_t incoming) {
  size_t keep = _maxBytes / 2;
  size_t total = _bytes + incoming;
  size_t drop = 0;
  while (drop < _lines.size() && total > keep) {
    total -= _lines[drop].size() + 1;
    ++drop;
  }
  _lines.erase(_lines.begin(), _lines.begin() + static_cast<std::ptrdiff_t>(drop));
  _bytes = total - incoming;
  if (_file.empty()) return;
  std::string text;
  for (const std::string& line : _lines) text += line + "\n";
  std::string error, warning;
  if (!engine::AtomicFile::Write(_file, text, engine::AtomicFile::Backup::None, error, warning) &&
      !_reportedFailure) {
    _reportedFailure = true;
    engine::Log::Warning("Service record file not written: " + _file.string() + ": " + error);
  }
}

void JsonLinesFile::Append(const nlohmann::json& record) {
  // Without the replace handler, a string with invalid UTF-8 would make dump throw. No indent
  // keeps the record on one line.
  std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (_bytes + line.size() + 1 > _maxBytes) Trim(line.size() + 1);
  _lines.push_back(line);
  _bytes += line.size() + 1;
  if (_file.empty()) return;
  std::error_code ec;
  // The error code only prevents an exception; a missing directory shows up as a failed write
  // below, which is logged once.
  if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ec);
  std::ofstream out(_file, std::ios::app);
  out << line << '\n';
  if (!out && !_reportedFailure) {
    _reportedFailure = true;
    engine::Log::Warning("Service record file not written: " + _file.string());
  }
}

}  // namespace sdk
