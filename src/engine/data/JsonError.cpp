/*
 * Reads JSON text or whole files and turns each failure into one finished message. ParseFile
 * checks and loads the file, then hands its bytes to Parse, which catches the library's
 * exceptions, converts a byte offset into line and column, and words the result through Format.
 * Nothing is kept between calls, so the outcome is just the return value, `out` and `error`.
 */
#include "engine/data/JsonError.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

std::string JsonError::Format(std::string_view file, std::string_view pointer, std::string_view what) {
  std::string out = "Bad data file ";
  out += file;
  out += " at ";
  if (pointer.empty())
    out += "the top level";
  else
    out += pointer;
  out += ": ";
  out += what;
  return out;
}

const char* JsonError::Describe(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float: return "a number";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::object: return "an object";
    // Binary and discarded values end up here.
    default: return "an unreadable value";
  }
}

std::string JsonError::PointerToken(std::string_view key) {
  std::string out;
  out.reserve(key.size());
  for (char c : key) {
    // One pass over the input, so the '~' written for a '/' is not escaped again: "a/b~c" becomes
    // "a~1b~0c".
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

namespace {

// Line and column (both from 1) of the byte before `bytes` bytes were read, the way an editor
// counts them (columns in bytes).
void LineAndColumn(std::string_view text, size_t bytes, size_t& line, size_t& column) {
  line = 1;
  column = 1;
  size_t end = bytes == 0 ? 0 : std::min(bytes - 1, text.size());
  for (size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
}

// nlohmann's text is "[json.exception.parse_error.101] parse error at line 1, column 2: <detail>";
// keep <detail>, which says what was found and what was expected.
std::string ParseErrorDetail(const std::string& what) {
  // The first ": " after this phrase ends the position part. Text of another shape is returned
  // whole.
  size_t at = what.find("parse error");
  if (at != std::string::npos) {
    size_t colon = what.find(": ", at);
    if (colon != std::string::npos) return what.substr(colon + 2);
  }
  return what;
}

}  // namespace

bool JsonError::Parse(std::string_view text, std::string_view file, nlohmann::json& out, std::string& error) {
  try {
    out = nlohmann::json::parse(text.begin(), text.end(), nullptr, true, true);
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    size_t line = 0, column = 0;
    LineAndColumn(text, e.byte, line, column);
    error = Format(file, "line " + std::to_string(line) + ", column " + std::to_string(column),
                   ParseErrorDetail(e.what()));
  } catch (const std::exception& e) {
    // Other exceptions carry no position, so the empty pointer places them at the top level.
    error = Format(file, "", e.what());
  }
  // A failed parse leaves null in `out`, not the value it held before the call.
  out = nlohmann::json();
  return false;
}

bool JsonError::ParseFile(const std::filesystem::path& path, nlohmann::json& out, std::string& error) {
  std::error_code ec;
  // The error_code overload does not throw. A directory fails this test too and is reported as not
  // found.
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "Data file not found: " + path.generic_string();
    return false;
  }
  // Binary mode avoids newline translation, so byte offsets match the file.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "Data file cannot be read: " + path.generic_string();
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    error = "Data file cannot be read: " + path.generic_string();
    return false;
  }
  // An empty file gets this far and is rejected by Parse as a syntax error.
  return Parse(text.str(), path.generic_string(), out, error);
}

}  // namespace engine
